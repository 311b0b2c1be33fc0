/*
 * Checks a slider's value limits, the fill it drives and its response to a pointer. The fixture
 * wires a bar 1000 wide, spanning x 40 to 1040 on the canvas, to a fill rectangle and records the
 * values the slider announces. Comparing that list shows which calls notify as well as what they
 * set.
 */
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "UiTestScene.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"

namespace td {
namespace {

class SliderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Node* n = ui.Rect("hp", {1000, 40});
    fill = ui.Rect(n, "fill", {0, 0})->GetComponent<RectTransform>();
    fill->StretchToParent();
    slider = n->AddComponent<Slider>();
    slider->SetFillRect(fill);
    slider->onValueChanged.AddListener([this](float v) { heard.push_back(v); });
    ui.engine.StartScene();
  }
  uitest::UiTestScene ui;
  RectTransform* fill = nullptr;
  Slider* slider = nullptr;
  std::vector<float> heard;
};

TEST_F(SliderTest, TheValueStaysWithinItsBoundsAndNotANumberIsIgnored) {
  slider->SetValue(1.7f);
  EXPECT_EQ(slider->Value(), 1);
  slider->SetValue(-3);
  EXPECT_EQ(slider->Value(), 0);
  slider->SetValue(std::numeric_limits<float>::quiet_NaN());
  EXPECT_EQ(slider->Value(), 0);
  slider->SetMaxValue(0.5f);
  slider->SetValue(0.9f);
  EXPECT_EQ(slider->Value(), 0.5f);
  slider->SetMinValue(0.8f);  // past the maximum: both move up
  EXPECT_EQ(slider->MaxValue(), 0.8f);
  EXPECT_EQ(slider->Value(), 0.8f);
  // A minimum of 4 is cut to 1, and the value is pushed up with it.
  slider->SetMinValue(4);
  EXPECT_EQ(slider->MinValue(), 1);
  // The NaN and the lowered maximum left the value as it was, so neither appears here.
  EXPECT_EQ(heard, (std::vector<float>{1, 0, 0.5f, 0.8f, 1}));
}

TEST_F(SliderTest, TheFillShowsTheValueAlongTheBar) {
  slider->SetValue(0.25f);
  EXPECT_EQ(fill->AnchorMax().x, 0.25f);
  UiRect r = fill->CanvasRect();
  EXPECT_NEAR(r.Width(), 250, 1e-3f);
  EXPECT_NEAR(r.xMin, 40, 1e-3f);

  slider->SetDirection(SliderDirection::RightToLeft);
  r = fill->CanvasRect();
  EXPECT_NEAR(r.xMin, 790, 1e-3f);
  EXPECT_NEAR(r.xMax, 1040, 1e-3f);

  slider->SetDirection(SliderDirection::BottomToTop);
  // Both axes are made full again, so that the check shows the value setting y and leaving x at 1.
  fill->SetAnchors({0, 0}, {1, 1});
  slider->SetValueWithoutNotify(0.5f);
  EXPECT_EQ(fill->AnchorMax(), (Vec2{1, 0.5f}));
  EXPECT_EQ(heard, (std::vector<float>{0.25f}));
}

TEST_F(SliderTest, APlayerSetsAnInteractableSliderWhereThePointerIs) {
  Input& input = ui.engine.GetInput();
  input.PointerDown(ui.Screen({40 + 300, 960}));
  input.PointerMove(ui.Screen({40 + 800, 960}));
  input.PointerUp(ui.Screen({40 + 800, 960}));
  ui.engine.RunFrame(1.0 / 60);
  EXPECT_NEAR(slider->Value(), 0.8f, 1e-5f);
  // One value comes from the press at (340 - 40) / 1000 = 0.3 and one from the move to 0.8;
  // releasing at the same point adds none.
  ASSERT_EQ(heard.size(), 2u);
  EXPECT_NEAR(heard[0], 0.3f, 1e-5f);

  // A bar the player only watches does not move.
  slider->interactable = false;
  // This tap would set 0.1 if it were accepted.
  ui.TapCanvas({40 + 100, 960});
  EXPECT_NEAR(slider->Value(), 0.8f, 1e-5f);
}

}  // namespace
}  // namespace td
