/*
 * Checks how a canvas with a 1080x1920 reference area is fitted to screens of other shapes, and
 * how points map between the two. Each test builds its own UiTestScene; where the screen matters,
 * its size goes in through the engine's Input and the canvas is then asked for its scale, area or
 * mapped points. Sizes that are not positive are covered for both the screen and the reference.
 */
#include <gtest/gtest.h>

#include <limits>

#include "UiTestScene.h"
#include "platform/ui/Canvas.h"

namespace td {
namespace {

struct ScreenCase {
  const char* name;
  Vec2 screen;
  float scale;
  UiRect area;  // screen pixels, top-left origin
};

class CanvasScaleTest : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(CanvasScaleTest, FitsTheWholeReferenceAreaCentredOnTheScreen) {
  uitest::UiTestScene ui;
  ui.engine.GetInput().SetScreenSize(GetParam().screen);
  const UiRect want = GetParam().area;
  EXPECT_NEAR(ui.canvas->ScaleFactor(), GetParam().scale, 1e-4f);
  UiRect area = ui.canvas->ScreenArea();
  EXPECT_NEAR(area.xMin, want.xMin, 1e-2f);
  EXPECT_NEAR(area.yMin, want.yMin, 1e-2f);
  EXPECT_NEAR(area.xMax, want.xMax, 1e-2f);
  EXPECT_NEAR(area.yMax, want.yMax, 1e-2f);

  // The canvas's top-left corner is the area's top-left corner; the mapping goes both ways.
  Vec2 topLeft = ui.canvas->CanvasToScreen({0, 1920});
  EXPECT_NEAR(topLeft.x, want.xMin, 1e-2f);
  EXPECT_NEAR(topLeft.y, want.yMin, 1e-2f);
  for (Vec2 p : {Vec2{0, 0}, Vec2{1080, 1920}, Vec2{333, 777}}) {
    Vec2 back = ui.canvas->ScreenToCanvas(ui.canvas->CanvasToScreen(p));
    EXPECT_NEAR(back.x, p.x, 1e-2f);
    EXPECT_NEAR(back.y, p.y, 1e-2f);
  }
}

// The scale is the smaller of the two ratios: 1920x1080 gives 1080/1920 = 0.5625 against
// 1920/1080, so the area is 607.5 wide and each side bar (1920 - 607.5) / 2 = 656.25. The names
// become test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Screens, CanvasScaleTest,
    ::testing::Values(ScreenCase{"Reference", {1080, 1920}, 1, {0, 0, 1080, 1920}},
                      ScreenCase{"DoubleDensity", {2160, 3840}, 2, {0, 0, 2160, 3840}},
                      // Wider than portrait: matched by height, bars left and right.
                      ScreenCase{"Landscape", {1920, 1080}, 0.5625f, {656.25f, 0, 1263.75f, 1080}},
                      // Taller than portrait: matched by width, bars above and below.
                      ScreenCase{"TallPhone", {540, 1200}, 0.5f, {0, 120, 540, 1080}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CanvasTest, AScreenWithNoSizeMapsOneToOneInsteadOfDividingByZero) {
  uitest::UiTestScene ui;
  // NaN fails every ordered comparison, so a guard written as x <= 0 would let it through.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  for (Vec2 bad : {Vec2{0, 0}, Vec2{-5, 100}, Vec2{nan, 100}}) {
    ui.engine.GetInput().SetScreenSize(bad);
    EXPECT_EQ(ui.canvas->ScaleFactor(), 1);
    EXPECT_EQ(ui.canvas->ScreenToCanvas({10, 20}), (Vec2{10, 1900}));
  }
}

TEST(CanvasTest, ScreenYCountsDownFromTheTopWhileCanvasYCountsUp) {
  uitest::UiTestScene ui;
  EXPECT_EQ(ui.canvas->ScreenToCanvas({0, 0}), (Vec2{0, 1920}));
  EXPECT_EQ(ui.canvas->ScreenToCanvas({1080, 1920}), (Vec2{1080, 0}));
}

TEST(CanvasTest, RefusesAReferenceSizeThatIsNotPositive) {
  uitest::UiTestScene ui;
  ui.canvas->SetReferenceSize({0, 100});
  ui.canvas->SetReferenceSize({-1, -1});
  // One bad component is enough to refuse the pair, and the earlier size stays.
  EXPECT_EQ(ui.canvas->ReferenceSize(), kReferenceCanvasSize);
  ui.canvas->SetReferenceSize({720, 1280});
  EXPECT_EQ(ui.canvas->ReferenceSize(), (Vec2{720, 1280}));
}

}  // namespace
}  // namespace td
