/*
 * Checks how a row divides its width among its children. The fixture builds a row 1080 wide with
 * four LayoutElement children; the tests change fields on the layout or its elements and read the
 * resulting rectangles straight back. No rebuild call stands between a change and the read, so a
 * rectangle has to reflect the current settings whenever it is asked for.
 */
#include <gtest/gtest.h>

#include <vector>

#include "UiTestScene.h"
#include "platform/ui/HorizontalLayout.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiFrame.h"

namespace td {
namespace {

class HorizontalLayoutTest : public ::testing::Test {
 protected:
  // A full-width row 200 high at the bottom of the canvas, with four tabs of no width of their own.
  void SetUp() override {
    row = ui.Rect("row", {0, 200});
    auto* rt = row->GetComponent<RectTransform>();
    rt->SetAnchors({0, 0}, {1, 0});
    rt->SetPivot({0.5f, 0});
    layout = row->AddComponent<HorizontalLayout>();
    for (int i = 0; i < 4; ++i) {
      Node* tab = ui.Rect(row, "tab", {0, 50}, {999, 999});  // the layout ignores its own place
      tabs.push_back(tab->AddComponent<LayoutElement>());
    }
  }
  UiRect RectOf(int i) const { return tabs[i]->GetNode()->GetComponent<RectTransform>()->CanvasRect(); }
  std::vector<float> Widths() const {
    std::vector<float> w;
    for (int i = 0; i < 4; ++i) w.push_back(RectOf(i).Width());
    return w;
  }

  uitest::UiTestScene ui;
  Node* row = nullptr;
  HorizontalLayout* layout = nullptr;
  std::vector<LayoutElement*> tabs;
};

TEST_F(HorizontalLayoutTest, EqualTabsShareTheRowLeftToRight) {
  EXPECT_EQ(Widths(), (std::vector<float>{270, 270, 270, 270}));
  for (int i = 0; i < 4; ++i) {
    EXPECT_FLOAT_EQ(RectOf(i).xMin, 270.0f * i);
    EXPECT_FLOAT_EQ(RectOf(i).yMin, 0);
    EXPECT_FLOAT_EQ(RectOf(i).yMax, 200);
  }
}

TEST_F(HorizontalLayoutTest, AMinimumWidthWidensTheSelectedTabAndNarrowsTheOthers) {
  // The minimum is taken first and the rest shared equally: (1080 - 120) / 4 = 240, so this tab
  // gets 120 + 240 = 360.
  tabs[1]->minWidth = 120;
  EXPECT_EQ(Widths(), (std::vector<float>{240, 360, 240, 240}));
  EXPECT_FLOAT_EQ(RectOf(2).xMin, 600);
  tabs[1]->minWidth = 0;
  EXPECT_EQ(Widths(), (std::vector<float>{270, 270, 270, 270}));
}

TEST_F(HorizontalLayoutTest, AHiddenChildTakesNoRoomAndTheFrameWalkAgreesWithEachRect) {
  tabs[0]->GetNode()->SetActive(false);
  EXPECT_FLOAT_EQ(RectOf(1).xMin, 0);
  EXPECT_FLOAT_EQ(RectOf(3).Width(), 360);
  std::vector<UiRect> walked;
  ForEachUiNode(*ui.canvasNode, [&](const Node& n, const UiFrame& f) {
    if (n.Parent() == row) walked.push_back(f.CanvasRect());
  });
  // Stops the test on a mismatch, because the loop below indexes walked. The hidden tab is not
  // visited, so walked[0] pairs with tab 1.
  ASSERT_EQ(walked.size(), 3u);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(walked[i], RectOf(i + 1));
}

TEST_F(HorizontalLayoutTest, PaddingAndSpacingComeOffTheRoomAndHeightsCanStayTheirOwn) {
  layout->paddingLeft = 20;
  layout->paddingRight = 40;
  layout->paddingBottom = 10;
  layout->spacing = 10;
  layout->childControlHeight = false;
  // Taking 20, 40 and three gaps of 10 from 1080 leaves 990, and 990 / 4 = 247.5.
  EXPECT_EQ(Widths(), (std::vector<float>{247.5f, 247.5f, 247.5f, 247.5f}));
  EXPECT_FLOAT_EQ(RectOf(1).xMin, 20 + 247.5f + 10);
  EXPECT_FLOAT_EQ(RectOf(0).Height(), 50);
  // With its height left alone the tab is centred in the 190 above the bottom padding, at 10 + 70
  // = 80.
  EXPECT_FLOAT_EQ(RectOf(0).yMin, 10 + (190 - 50) / 2.0f);
}

TEST_F(HorizontalLayoutTest, WithoutExpandingChildrenGetTheirPreferredWidthsOrShrinkTowardsTheirMinimums) {
  layout->childForceExpandWidth = false;
  for (auto* t : tabs) t->preferredWidth = 200;
  layout->childAlignment = RowAlignment::Center;
  EXPECT_EQ(Widths(), (std::vector<float>{200, 200, 200, 200}));
  EXPECT_FLOAT_EQ(RectOf(0).xMin, 140);
  // Not enough room for 4 x 400: halfway between the minimums (100) and the preferred widths.
  for (auto* t : tabs) t->minWidth = 100, t->preferredWidth = 440;
  // The minimums take 400 and the preferred widths 1760; the 680 left above the minimums is half
  // of the 1360 wanted, so each gets 100 + 340 / 2 = 270.
  EXPECT_EQ(Widths(), (std::vector<float>{270, 270, 270, 270}));
  // Not even the minimums fit: the row overflows rather than squeezing them.
  for (auto* t : tabs) t->minWidth = 300;
  EXPECT_EQ(Widths(), (std::vector<float>{300, 300, 300, 300}));
}

TEST_F(HorizontalLayoutTest, AChildThatIgnoresTheLayoutKeepsItsOwnPlace) {
  tabs[3]->ignoreLayout = true;
  EXPECT_EQ(Widths()[0], 360);
  // Its own place is the row's centre, 540, plus its anchored 999; as it has no width, xMin is
  // that same point.
  EXPECT_FLOAT_EQ(RectOf(3).xMin, 540 + 999);
  layout->SetEnabled(false);
  EXPECT_FLOAT_EQ(RectOf(0).xMin, 540 + 999);
}

}  // namespace
}  // namespace td
