/*
 * Checks when a newly built frame has to be drawn at all, because it would look different from the
 * one already on the screen. Each test changes something in a small scene and calls
 * NextFrameChanges(), which steps the engine, builds the draw list, asks ShownFrame and, on a yes,
 * plays the renderer's part. The record in ShownFrame and the atlas's upload state carry over from
 * call to call, so the order of calls within a test matters.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "RenderTestSupport.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/graphics/PicturePainter.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "render/ShownFrame.h"

namespace td {
namespace {

// A camera on a box, and a canvas with a picture and a label over it: a frame of each kind of
// content, built as the window builds it.
class ShownFrameTest : public ::testing::Test {
 protected:
  ShownFrameTest() {
    scene.AddCamera({0, 0, -5});
    box = scene.engine.Root()->AddChild("Box");
    box->AddComponent<MeshRenderer>(PrimitiveType::Box, Color::Hex(0x3366CC));
    Node* canvasNode = scene.engine.Root()->AddChild("Canvas");
    canvasNode->AddComponent<Canvas>();
    Node* pictureNode = canvasNode->AddChild("Picture");
    pictureNode->AddComponent<RectTransform>()->SetSizeDelta({200, 200});
    image = pictureNode->AddComponent<Image>();
    scene.pictures.Set("flag", Picture::Blank(4, 4, Color::Hex(0xFF0000)));
    image->sprite = "flag";
    Node* labelNode = canvasNode->AddChild("Label");
    labelNode->AddComponent<RectTransform>()->SetSizeDelta({600, 120});
    label = labelNode->AddComponent<Text>();
    label->text = "12 x 3";
    label->fontSize = 60;
  }

  // Builds a frame and says whether it would change the screen; a frame that would is drawn.
  bool NextFrameChanges(int width = 540, int height = 960) {
    scene.engine.RunFrame(1.0 / 60);
    const FrameDrawList& f = scene.Frame(width, height);
    const bool changes = shown.WouldChange(f, scene.builder.Atlas(), scene.pictures);
    // Only a drawn frame is recorded; after a no, the record still describes the last frame that
    // was drawn, which is what the screen holds.
    if (changes) {
      scene.builder.Atlas().MarkUploaded();  // what the GL renderer does on drawing
      shown.Shown(f, scene.pictures);
    }
    return changes;
  }

  rendertest::Scene scene;
  ShownFrame shown;
  Node* box = nullptr;
  Image* image = nullptr;
  Text* label = nullptr;
};

TEST_F(ShownFrameTest, TheFirstFrameIsDrawnAndAStillOneIsNot) {
  EXPECT_TRUE(NextFrameChanges());
  for (int i = 0; i < 5; ++i) EXPECT_FALSE(NextFrameChanges()) << i;
  shown.Forget();
  EXPECT_TRUE(NextFrameChanges()) << "after the screen lost its pixels";
  EXPECT_FALSE(NextFrameChanges());
}

TEST_F(ShownFrameTest, AnythingThatChangesThePixelsIsDrawn) {
  // The changes pile up on one scene and are not undone, so order counts: the mesh is hidden only
  // after the entries that need it in view, and the longer label text comes after the plain edit.
  const std::vector<std::pair<const char*, std::function<void()>>> changes = {
      {"a mesh moved a hair", [&] { box->SetPosition({0.0001f, 0, 0}); }},
      {"a mesh turned", [&] { box->SetRotation(Quat::Euler({0, 1, 0})); }},
      {"a mesh recoloured", [&] { box->GetComponent<MeshRenderer>()->color.g += 0.01f; }},
      {"a mesh hidden", [&] { box->SetActive(false); }},
      {"a label's text", [&] { label->text = "12 x 4"; }},
      {"a label's colour", [&] { label->color.a = 0.5f; }},
      {"a picture's tint", [&] { image->color.r = 0.9f; }},
      {"a picture replaced under the same name", [&] { scene.pictures.Set("flag", Picture::Blank(4, 4, Color::Hex(0x00FF00))); }},
      {"a new glyph baked into the atlas", [&] { label->text = "12 x 4 = Q"; }},
      {"a framebuffer of another size", [] {}},
  };
  int height = 960;
  ASSERT_TRUE(NextFrameChanges(540, height));
  for (const auto& [what, change] : changes) {
    change();
    // The size is no part of the scene, so this entry's function is empty and the height goes from
    // 960 to 961 here instead.
    if (std::string(what) == "a framebuffer of another size") height = 961;
    EXPECT_TRUE(NextFrameChanges(540, height)) << what;
    EXPECT_FALSE(NextFrameChanges(540, height)) << what << ", still afterwards";
  }
}

TEST_F(ShownFrameTest, AGlyphWaitingForTheTextureIsDrawnEvenWhereTheListIsTheSame) {
  ASSERT_TRUE(NextFrameChanges());
  // A glyph baked by something else (a text measured ahead of time) changes no quad, but the
  // texture must still reach the screen's next drawing.
  ASSERT_FALSE(scene.builder.Atlas().NeedsUpload());
  label->text = "Zebra";
  // Builds straight from the scene, past NextFrameChanges(), so the new glyphs are baked but
  // neither marked as uploaded nor recorded as shown.
  scene.Frame(540, 960);
  label->text = "12 x 3";
  ASSERT_TRUE(scene.builder.Atlas().NeedsUpload());
  EXPECT_TRUE(NextFrameChanges());
}

bool ShowsAPicture(const FrameDrawList& f) {
  return std::any_of(f.ui.batches.begin(), f.ui.batches.end(), [](const UiBatch& b) { return b.texture == UiTexture::Picture; });
}

TEST_F(ShownFrameTest, APictureStillBeingPaintedIsLeftOutUntilTheWarmUpHasPaintedItFirstInLine) {
  int bands = 0;
  // Registered first but used by no image, so it would be painted first if the warm-up went by
  // order of registration.
  scene.pictures.SetPainter("older", 8, 8, [](PicturePainter& p) { p.Fill(Color::White()); });
  // The painter runs once for each band of kBandRows rows, so a height of three bands makes the
  // counter reach 3.
  scene.pictures.SetPainter("portrait", 64, PictureRegistry::kBandRows * 3, [&bands](PicturePainter& p) {
    ++bands;
    p.Fill(Color::Hex(0x2E3A5C));
  });
  image->sprite = "portrait";
  scene.builder.DefersPictures();
  EXPECT_TRUE(NextFrameChanges());
  EXPECT_TRUE(scene.builder.LeftOutPictures());
  EXPECT_FALSE(ShowsAPicture(scene.builder.Last())) << "nothing half painted shows";
  EXPECT_EQ(bands, 0) << "no painting in the middle of a frame";
  int frames = 0;
  bool changed = false;
  while (scene.builder.LeftOutPictures()) {
    ASSERT_LT(++frames, 10);
    scene.builder.WarmUp(2);
    changed = NextFrameChanges();
    // Rounds 1 and 2 paint a band but leave the list as it was, so nothing is drawn; round 3
    // finishes the picture and the frame changes.
    EXPECT_EQ(changed, !scene.builder.LeftOutPictures()) << "a frame still without it shows what the last one did";
  }
  EXPECT_EQ(frames, 3);
  EXPECT_EQ(bands, 3);
  EXPECT_TRUE(changed);
  EXPECT_TRUE(ShowsAPicture(scene.builder.Last()));
  EXPECT_TRUE(scene.pictures.Waiting("older")) << "the picture on screen went first";
  EXPECT_FALSE(NextFrameChanges());
}

}  // namespace
}  // namespace td
