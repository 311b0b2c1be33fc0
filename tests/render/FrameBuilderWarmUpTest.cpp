/*
 * Checks that warming up bakes what the labels need in small steps, so that a later frame bakes
 * nothing itself. The constructor adds two labels but draws no frame, so their glyphs are still to
 * be baked when a test begins. Progress is read from the atlas's glyph count, and WarmUp returns
 * false once nothing is left to do.
 */
#include <gtest/gtest.h>

#include <string>

#include "RenderTestSupport.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace td {
namespace {

// Labels in both faces, showing every printable ASCII character and the signs beyond it.
class FrameBuilderWarmUpTest : public ::testing::Test {
 protected:
  FrameBuilderWarmUpTest() {
    Node* canvasNode = scene.engine.Root()->AddChild("Canvas");
    canvasNode->AddComponent<Canvas>();
    std::string ascii;
    // These are 95 characters; with the ten signs below that makes 105 a face and 210 in all.
    for (char c = ' '; c <= '~'; ++c) ascii += c;
    const std::string text = ascii + "\u00D7\u2212\u2013\u2014\u2018\u2019\u201C\u201D\u2022\u2026";
    for (const char* font : {"Bold", "ExtraBold"}) {
      Node* n = canvasNode->AddChild(font);
      n->AddComponent<RectTransform>()->SetSizeDelta({1000, 1900});
      Text* t = n->AddComponent<Text>();
      t->text = text;
      t->font = font;
      t->fontSize = 30;
      labels.push_back(t);
    }
  }
  GlyphAtlas& Atlas() { return scene.builder.Atlas(); }

  rendertest::Scene scene;
  std::vector<Text*> labels;
};

TEST_F(FrameBuilderWarmUpTest, BakesAFewAtATimeUntilEveryLikelyGlyphIsThereAndTheAtlasNeverGrows) {
  const int size = Atlas().Size();
  int calls = 0;
  // before is read ahead of each call, so the limit of two is checked step by step. About 210
  // glyphs at two a call take some 100 calls, well over 50.
  for (size_t before = Atlas().GlyphCount(); scene.builder.WarmUp(2); before = Atlas().GlyphCount()) {
    EXPECT_LE(Atlas().GlyphCount(), before + 2);
    ASSERT_LT(++calls, 1000) << "the warm-up never ends";
  }
  EXPECT_GT(calls, 50);
  EXPECT_FALSE(scene.builder.WarmUp(2)) << "done stays done";
  const size_t baked = Atlas().GlyphCount();
  scene.Frame();
  EXPECT_EQ(Atlas().GlyphCount(), baked) << "a frame showing those characters had to bake some itself";
  EXPECT_EQ(Atlas().Size(), size);
}

TEST_F(FrameBuilderWarmUpTest, PicturesWaitingForTheirPainterComeFirstOneAtATime) {
  int painted = 0;
  for (const char* name : {"a", "b"})
    scene.pictures.SetPainter(name, [&painted] {
      ++painted;
      return Picture::Blank(4, 4, Color::White());
    });
  const size_t glyphs = Atlas().GlyphCount();
  // Two painters are waiting, so the first two calls paint one picture each and the third moves on
  // to glyphs.
  EXPECT_TRUE(scene.builder.WarmUp(2));
  EXPECT_EQ(painted, 1);
  EXPECT_EQ(Atlas().GlyphCount(), glyphs) << "a picture is the frame's share of warm-up";
  EXPECT_TRUE(scene.builder.WarmUp(2));
  EXPECT_EQ(painted, 2);
  EXPECT_TRUE(scene.builder.WarmUp(2));
  EXPECT_GT(Atlas().GlyphCount(), glyphs);
  EXPECT_EQ(scene.pictures.Unpainted(), 0u);
}

TEST_F(FrameBuilderWarmUpTest, GlyphsAFrameAlreadyBakedAreNotCounted) {
  scene.Frame();
  const size_t shown = Atlas().GlyphCount();
  // Everything likely is on screen already: there is nothing left to bake.
  EXPECT_FALSE(scene.builder.WarmUp(1000));
  EXPECT_EQ(Atlas().GlyphCount(), shown);
}

TEST_F(FrameBuilderWarmUpTest, AWarmUpOutOfTimeStillTakesOneStepAndOneWithTimeEnoughFinishes) {
  const size_t glyphs = Atlas().GlyphCount();
  EXPECT_TRUE(scene.builder.WarmUpFor(0));
  // With no time at all one step of two glyphs is still taken, so the warm-up moves forward even
  // when frames leave no time for it.
  EXPECT_EQ(Atlas().GlyphCount(), glyphs + 2);
  EXPECT_FALSE(scene.builder.WarmUpFor(600));
  const size_t baked = Atlas().GlyphCount();
  scene.Frame();
  EXPECT_EQ(Atlas().GlyphCount(), baked);
}

}  // namespace
}  // namespace td
