/*
 * Checks the UI kit's placing helpers by the canvas rectangles they produce, and which of its
 * graphics count as raycast targets. Each placing runs through the same steps: a helper makes a
 * node under a common parent, the node's RectTransform gives its canvas rectangle, and that is
 * compared with a box written relative to the parent.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiTestScene.h"
#include "scene/UiKit.h"

namespace td {
namespace {

using uitest::UiTestScene;

// Every way of placing comes down to the one anchor model: each lands where its corner or edge
// says, measured from the parent's rectangle wherever that lies on the canvas.
TEST(UiKitTest, EveryPlacementLandsWhereItsCornerSays) {
  UiTestScene scene;
  // The parent is 400 by 300 and pushed off the canvas centre, so a placement measured from the
  // canvas instead of the parent would miss its box.
  Node* parent = kit::Rect(scene.canvasNode, "Parent", {{0.5f, 0.5f}, {100, -50}, {400, 300}});
  const UiRect p = parent->GetComponent<RectTransform>()->CanvasRect();
  struct Case {
    const char* what;
    std::function<Node*(Node*)> place;
    UiRect want;  // relative to the parent's lower-left corner
  };
  // Wanted boxes count y upwards. The top-left case starts 20 below the parent's top of 300, so
  // its top is 280, and its height of 60 puts its bottom at 220.
  const Case cases[] = {
      {"a centre from the lower-left corner", [](Node* n) { return kit::Rect(n, "A", kit::FromLowerLeft({50, 40}, {20, 10})); },
       {40, 35, 60, 45}},
      {"a box from the top-left corner, y down",
       [](Node* n) { return kit::Rect(n, "B", kit::FromTopLeft({30, 20}, {100, 60})); }, {30, 220, 130, 280}},
      {"hung from the top edge by its pivot",
       [](Node* n) { return kit::Rect(n, "C", {{0.5f, 1}, {0, 0}, {100, 50}, {0.5f, 1}}); }, {150, 250, 250, 300}},
      {"the lower half, inset", [](Node* n) { return kit::Span(n, "D", {0, 0}, {1, 0.5f}, 5); }, {5, 5, 395, 145}},
      {"the whole parent", [](Node* n) { return kit::Stretch(n, "E"); }, {0, 0, 400, 300}},
  };
  for (const Case& c : cases) {
    const UiRect got = c.place(parent)->GetComponent<RectTransform>()->CanvasRect();
    EXPECT_EQ(got, (UiRect{p.xMin + c.want.xMin, p.yMin + c.want.yMin, p.xMin + c.want.xMax, p.yMin + c.want.yMax}))
        << c.what << ": got " << got.xMin << "," << got.yMin << " to " << got.xMax << "," << got.yMax;
  }
}

TEST(UiKitTest, PlatesLetPressesThroughWherePaintTakesThem) {
  UiTestScene scene;
  EXPECT_TRUE(kit::Paint(kit::Stretch(scene.canvasNode, "Paint"), kit::kNavy)->raycastTarget);
  EXPECT_FALSE(kit::Plate(kit::Stretch(scene.canvasNode, "Plate"), kit::kNavy)->raycastTarget);
  EXPECT_FALSE(kit::Icon(scene.canvasNode, "Icon", "ui/coin", {})->raycastTarget);
}

}  // namespace
}  // namespace td
