/*
 * Checks where rectangles land on the 1080x1920 canvas, whose origin is at the bottom left. A
 * rectangle starts from an anchor area in its parent, adds its anchored position and size, and
 * hangs on its pivot; tests set these and compare CanvasRect with numbers worked out by hand. A
 * parent's rectangle, position and scale carry through to its children, except below a nested
 * canvas, which starts again from the whole reference area.
 */
#include <gtest/gtest.h>

#include <string>

#include "UiTestScene.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiFrame.h"

namespace td {
namespace {

void ExpectRect(const UiRect& r, float xMin, float yMin, float xMax, float yMax) {
  EXPECT_NEAR(r.xMin, xMin, 1e-3f);
  EXPECT_NEAR(r.yMin, yMin, 1e-3f);
  EXPECT_NEAR(r.xMax, xMax, 1e-3f);
  EXPECT_NEAR(r.yMax, yMax, 1e-3f);
}

class RectTransformTest : public ::testing::Test {
 protected:
  uitest::UiTestScene ui;
};

TEST_F(RectTransformTest, CentredAnchorsPlaceThePivotAtTheCanvasCentrePlusTheAnchoredPosition) {
  Node* n = ui.Rect("box", {200, 100}, {10, 20});
  // Canvas centre (540, 960) plus (10, 20) puts the pivot at (550, 980); half of 200x100 on each
  // side gives the corners.
  ExpectRect(n->GetComponent<RectTransform>()->CanvasRect(), 450, 930, 650, 1030);
}

TEST_F(RectTransformTest, StretchedAnchorsAreInsetByTheOffsets) {
  auto* rt = ui.Rect("panel", {0, 0})->GetComponent<RectTransform>();
  rt->SetAnchors({0, 0}, {1, 1});
  rt->SetOffsetMin({10, 20});
  rt->SetOffsetMax({-30, -40});
  // Offsets run from the matching corner of the anchor area, so negative maximums go inwards: 1080
  // - 30 = 1050 and 1920 - 40 = 1880.
  ExpectRect(rt->CanvasRect(), 10, 20, 1050, 1880);
  EXPECT_EQ(rt->OffsetMin(), (Vec2{10, 20}));
  EXPECT_EQ(rt->OffsetMax(), (Vec2{-30, -40}));
}

TEST_F(RectTransformTest, TopLeftPivotHangsTheRectangleDownFromItsAnchor) {
  auto* rt = ui.Rect("corner", {100, 100}, {50, -60})->GetComponent<RectTransform>();
  rt->SetAnchors({0, 1}, {0, 1});
  rt->SetPivot({0, 1});
  ExpectRect(rt->CanvasRect(), 50, 1760, 150, 1860);
}

TEST_F(RectTransformTest, NestedRectanglesAnchorInTheirParentsRectangle) {
  auto* bottomHalf = ui.Rect("bottom", {0, 0})->GetComponent<RectTransform>();
  bottomHalf->SetAnchors({0, 0}, {1, 0.5f});
  auto* badge = ui.Rect(bottomHalf->GetNode(), "badge", {100, 50})->GetComponent<RectTransform>();
  badge->SetAnchors({1, 1}, {1, 1});
  badge->SetPivot({1, 1});
  // The parent covers y 0 to 960, so the badge's top right corner sits at (1080, 960).
  ExpectRect(badge->CanvasRect(), 980, 910, 1080, 960);
  // The parent moving carries the child.
  bottomHalf->SetAnchoredPosition({-100, 0});
  ExpectRect(badge->CanvasRect(), 880, 910, 980, 960);
}

TEST_F(RectTransformTest, ScaleGrowsARectangleAboutItsPivotAndCarriesItsChildren) {
  Node* parent = ui.Rect("parent", {200, 200});
  Node* child = ui.Rect(parent, "child", {20, 20}, {50, 0});
  parent->SetLocalScale({2, 2, 1});
  ExpectRect(parent->GetComponent<RectTransform>()->CanvasRect(), 340, 760, 740, 1160);
  // The parent's scale applies to the child's offset as well as its size: centre 540 + 50 * 2 =
  // 640, width 20 * 2 = 40.
  ExpectRect(child->GetComponent<RectTransform>()->CanvasRect(), 620, 940, 660, 980);
}

TEST_F(RectTransformTest, MovingTheNodesLocalPositionMovesTheRectangle) {
  Node* n = ui.Rect("banner", {100, 100}, {0, 30});
  n->SetLocalPosition({1500, n->LocalPosition().y, 5});
  auto* rt = n->GetComponent<RectTransform>();
  EXPECT_EQ(rt->AnchoredPosition(), (Vec2{1500, 30}));
  // The centre is (540 + 1500, 960 + 30) = (2040, 990); the rectangle is not held inside the
  // canvas.
  ExpectRect(rt->CanvasRect(), 1990, 940, 2090, 1040);
  rt->SetAnchoredPosition({0, 0});
  EXPECT_EQ(n->LocalPosition().z, 5);  // depth is the node's own
}

TEST_F(RectTransformTest, ANodeWithoutARectangleFillsItsParent) {
  Node* parent = ui.Rect("parent", {300, 200});
  Node* plain = parent->AddChild("plain");
  Node* inner = ui.Rect(plain, "inner", {10, 10});
  ExpectRect(FrameOf(*plain).CanvasRect(), 390, 860, 690, 1060);
  plain->SetLocalPosition({5, 0, 0});
  // The plain node's shift of 5 moves the rectangle it lends its children, so the inner centre is
  // at x 545, not 540.
  ExpectRect(inner->GetComponent<RectTransform>()->CanvasRect(), 540, 955, 550, 965);
}

// Setting one corner leaves the other where it was, whatever the anchors and pivot.
struct CornerCase {
  const char* name;
  Vec2 anchorMin, anchorMax, pivot;
};

class RectCornerTest : public ::testing::TestWithParam<CornerCase> {};

TEST_P(RectCornerTest, SettingOneCornerKeepsTheOther) {
  uitest::UiTestScene ui;
  auto* rt = ui.Rect("icon", {80, 60}, {7, -9})->GetComponent<RectTransform>();
  rt->SetAnchors(GetParam().anchorMin, GetParam().anchorMax);
  rt->SetPivot(GetParam().pivot);
  const UiRect before = rt->CanvasRect();

  // Growing upwards while the bottom stays means that size and pivot position must change
  // together: with the Uneven pivot at 0.25, 50 more height raises the pivot by 12.5.
  rt->SetOffsetMax({rt->OffsetMax().x, rt->OffsetMax().y + 50});
  UiRect after = rt->CanvasRect();
  ExpectRect(after, before.xMin, before.yMin, before.xMax, before.yMax + 50);

  rt->SetOffsetMin({rt->OffsetMin().x - 20, rt->OffsetMin().y});
  ExpectRect(rt->CanvasRect(), before.xMin - 20, before.yMin, before.xMax, before.yMax + 50);
}

INSTANTIATE_TEST_SUITE_P(AnchorsAndPivots, RectCornerTest,
                         ::testing::Values(CornerCase{"Centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}},
                                           CornerCase{"Stretched", {0, 0}, {1, 1}, {0.5f, 0.5f}},
                                           CornerCase{"TopLeft", {0, 1}, {0, 1}, {0, 1}},
                                           CornerCase{"Uneven", {0.2f, 0}, {0.8f, 0.3f}, {1, 0.25f}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RectTransformTest, ACanvasNestedInAnotherSpansTheWholeReferenceArea) {
  Node* panel = ui.Rect("panel", {100, 100}, {300, 300});
  Node* inner = panel->AddChild("inner canvas");
  inner->AddComponent<Canvas>();
  Node* box = ui.Rect(inner, "box", {100, 100});
  // Centred on (540, 960) again; measured from the panel it would have been centred on (840,
  // 1260).
  ExpectRect(box->GetComponent<RectTransform>()->CanvasRect(), 490, 910, 590, 1010);
}

}  // namespace
}  // namespace td
