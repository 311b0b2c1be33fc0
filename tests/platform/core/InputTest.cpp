#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/UiTestScene.h"
#include "platform/core/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

namespace td {
namespace {

class InputTest : public ::testing::Test {
 protected:
  // Two buttons of the same place and size; "top" comes later, so it is drawn over "bottom".
  void SetUp() override {
    bottom = MakeButton(ui.canvasNode, "bottom", {300, 200});
    top = MakeButton(ui.canvasNode, "top", {300, 200});
    ui.engine.StartScene();
  }
  Button* MakeButton(Node* parent, const std::string& name, Vec2 size, Vec2 pos = {}) {
    Node* n = ui.Rect(parent, name, size, pos);
    n->AddComponent<Image>();
    auto* b = n->AddComponent<Button>();
    b->onClick.AddListener([this, name] { pressed.push_back(name); });
    return b;
  }
  void Tap(Vec2 canvasPoint) { ui.TapCanvas(canvasPoint); }

  uitest::UiTestScene ui;
  Input& input = ui.engine.GetInput();
  Button* bottom = nullptr;
  Button* top = nullptr;
  std::vector<std::string> pressed;
  const Vec2 centre{540, 960};
};

TEST_F(InputTest, APressReachesTheTopmostButtonOnly) {
  Tap(centre);
  EXPECT_EQ(pressed, (std::vector<std::string>{"top"}));
}

TEST_F(InputTest, HiddenAndNotInteractableButtonsLetThePressThrough) {
  top->GetNode()->SetActive(false);
  Tap(centre);
  top->GetNode()->SetActive(true);
  top->interactable = false;
  Tap(centre);
  EXPECT_EQ(pressed, (std::vector<std::string>{"bottom", "bottom"}));
  // A button switched off is only its picture now, and a picture stops presses.
  top->interactable = true;
  top->SetEnabled(false);
  Tap(centre);
  EXPECT_EQ(pressed.size(), 2u);
}

TEST_F(InputTest, APressOutsideEveryButtonOrInTheLetterboxBarsReachesNothing) {
  Tap({100, 100});
  input.SetScreenSize({1920, 1080});  // landscape: bars left and right of the canvas
  input.Tap({100, 540});
  ui.engine.RunFrame(1.0 / 60);
  EXPECT_TRUE(pressed.empty());
  // The same button through the scaled canvas.
  Tap(centre);
  EXPECT_EQ(pressed, (std::vector<std::string>{"top"}));
}

TEST_F(InputTest, AnImageDrawnOverAButtonStopsThePressUnlessItLetsPressesThrough) {
  Node* overlay = ui.Rect("overlay", {1080, 1920});
  auto* image = overlay->AddComponent<Image>();
  Tap(centre);
  EXPECT_TRUE(pressed.empty());
  image->raycastTarget = false;
  Tap(centre);
  EXPECT_EQ(pressed, (std::vector<std::string>{"top"}));
}

TEST_F(InputTest, PicturesAndLabelsInsideAButtonBelongToIt) {
  Button* wide = MakeButton(ui.canvasNode, "wide", {600, 100}, {0, 500});
  Node* icon = ui.Rect(wide->GetNode(), "icon", {50, 50}, {250, 0});
  icon->AddComponent<Image>();
  Node* label = ui.Rect(wide->GetNode(), "label", {600, 100});
  label->AddComponent<Text>()->raycastTarget = true;
  Tap({540 + 250, 960 + 500});
  EXPECT_EQ(pressed, (std::vector<std::string>{"wide"}));
  // A picture of a button that cannot be pressed does not block what lies under it either.
  wide->interactable = false;
  Button* under = MakeButton(ui.canvasNode, "under", {100, 100}, {250, 500});
  under->GetNode()->SetSiblingIndex(0);
  Tap({540 + 250, 960 + 500});
  EXPECT_EQ(pressed, (std::vector<std::string>{"wide", "under"}));
}

TEST_F(InputTest, AHigherSortOrderCanvasIsOnTopWhereverItSits) {
  Node* early = ui.engine.Root()->AddChild("popup canvas");
  early->SetSiblingIndex(0);
  auto* popupCanvas = early->AddComponent<Canvas>();
  MakeButton(early, "popup", {100, 100});
  Tap(centre);
  popupCanvas->sortOrder = 1;
  Tap(centre);
  EXPECT_EQ(pressed, (std::vector<std::string>{"top", "popup"}));
  early->SetActive(false);
  Tap(centre);
  EXPECT_EQ(pressed.back(), "top");
}

TEST_F(InputTest, APressCountsOnlyWhereItEndsOnTheButtonItBeganOn) {
  input.PointerDown(ui.Screen(centre));
  ui.engine.RunFrame(1.0 / 60);
  EXPECT_TRUE(top->IsHeld());
  EXPECT_TRUE(pressed.empty());  // nothing until it is let go
  input.PointerMove(ui.Screen({100, 100}));
  input.PointerUp(ui.Screen({100, 100}));
  ui.engine.RunFrame(1.0 / 60);
  EXPECT_FALSE(top->IsHeld());
  EXPECT_TRUE(pressed.empty());
}

TEST_F(InputTest, InputWaitsForTheFrameAndWhatHandlersQueueWaitsForTheNext) {
  top->onClick.AddListener([this] { input.Tap(ui.Screen(centre)); });
  input.Tap(ui.Screen(centre));
  EXPECT_TRUE(pressed.empty());
  ui.engine.RunFrame(1.0 / 60);
  EXPECT_EQ(pressed.size(), 1u);
  ui.engine.RunFrame(1.0 / 60);
  EXPECT_EQ(pressed.size(), 2u);
}

TEST_F(InputTest, AButtonDisabledByAnEarlierPressInTheSameFrameIsNotPressed) {
  top->onClick.AddListener([this] { top->interactable = false; });
  input.Tap(ui.Screen(centre));
  input.Tap(ui.Screen(centre));
  ui.engine.RunFrame(1.0 / 60);
  EXPECT_EQ(pressed, (std::vector<std::string>{"top", "bottom"}));
}

TEST_F(InputTest, KeyBindingsRunInTheOrderBoundAndCanBeRemoved) {
  std::vector<int> heard;
  Input::BindingId first = input.Bind(Key::Key1, [&] { heard.push_back(1); });
  input.Bind(Key::Key1, [&] { heard.push_back(2); });
  input.Bind(Key::Escape, [&] { heard.push_back(9); });
  input.KeyDown(Key::Digit1);  // the same key
  ui.engine.RunFrame(1.0 / 60);
  input.Unbind(first);
  input.KeyDown(Key::Key1);
  input.KeyDown(Key::Key2);
  ui.engine.RunFrame(1.0 / 60);
  input.Unbind(Key::Escape);
  input.KeyDown(Key::Escape);
  ui.engine.RunFrame(1.0 / 60);
  EXPECT_EQ(heard, (std::vector<int>{1, 2, 2}));
}

TEST_F(InputTest, AFocusedFieldTakesTheKeyboardFromTheBindings) {
  Node* n = ui.Rect("field", {400, 100}, {0, -600});
  auto* field = n->AddComponent<InputField>();
  field->contentType = ContentType::IntegerNumber;
  std::vector<std::string> submitted, ended;
  field->onSubmit.AddListener([&](const std::string& t) { submitted.push_back(t); });
  field->onEndEdit.AddListener([&](const std::string& t) { ended.push_back(t); });
  int answers = 0;
  input.Bind(Key::Key1, [&] { ++answers; });
  input.Bind(Key::Enter, [&] { answers += 100; });

  Tap({540, 360});
  ASSERT_TRUE(field->IsFocused());
  EXPECT_EQ(input.FocusedField(), field);
  for (char32_t c : std::u32string_view(U"1x2")) {
    input.KeyDown(Key::Digit1);
    input.TypeChar(c);
  }
  input.KeyDown(Key::Backspace);
  input.TypeChar(U'7');
  input.KeyDown(Key::Enter);
  ui.engine.RunFrame(1.0 / 60);
  EXPECT_EQ(answers, 0);
  EXPECT_EQ(submitted, (std::vector<std::string>{"17"}));
  EXPECT_FALSE(field->IsFocused());

  // A press selects what the field shows, so the typing replaces it. Pressing elsewhere leaves
  // the field keeping its text; only onEndEdit hears of it.
  Tap({540, 360});
  input.TypeChar(U'3');
  input.TypeChar(U'5');
  ui.engine.RunFrame(1.0 / 60);
  Tap(centre);
  EXPECT_FALSE(field->IsFocused());
  EXPECT_EQ(field->GetText(), "35");
  EXPECT_EQ(submitted.size(), 1u);
  EXPECT_EQ(ended, (std::vector<std::string>{"17", "35"}));
  EXPECT_EQ(pressed, (std::vector<std::string>{"top"}));
  // With no field focused the keys reach the bindings again.
  input.KeyDown(Key::Key1);
  ui.engine.RunFrame(1.0 / 60);
  EXPECT_EQ(answers, 1);
}

// A small picture still takes a finger: the press area grows about its centre to the minimum,
// and what is drawn later still wins where the areas meet.
TEST_F(InputTest, AMinimumHitSizeGrowsSmallControlsAboutTheirCentre) {
  top->GetNode()->SetActive(false);
  bottom->GetNode()->SetActive(false);
  Button* small = MakeButton(ui.canvasNode, "small", {60, 40}, {-300, 0});
  MakeButton(ui.canvasNode, "beside", {60, 40}, {-200, 0});  // a neighbour the grown area must not take
  Tap({240, 960 + 40});
  Tap({290, 960});
  EXPECT_TRUE(pressed.empty()) << "no minimum: outside the picture is outside";
  input.SetMinimumHitSize({120, 120});
  const UiRect area = input.HitRectOf(*small);
  EXPECT_EQ(area, (UiRect{180, 900, 300, 1020}));
  EXPECT_EQ(input.HitRectOf(*top), (UiRect{390, 860, 690, 1060})) << "a larger picture keeps its own size";
  Tap({240, 960 + 55});
  Tap({240 - 55, 960});
  Tap({290, 960});  // inside both areas: the later one is on top
  EXPECT_EQ(pressed, (std::vector<std::string>{"small", "small", "beside"}));
  EXPECT_EQ(input.HitAt(ui.Screen({240, 960})).node, small->GetNode());
}

// A key of the game's own on-screen keyboard types into the field instead of taking its focus.
TEST_F(InputTest, AControlThatKeepsTheFieldFocusLeavesTheFieldBeingEdited) {
  top->GetNode()->SetActive(false);
  bottom->GetNode()->SetActive(false);
  Node* fieldNode = ui.Rect(ui.canvasNode, "field", {300, 100}, {0, 300});
  auto* field = fieldNode->AddComponent<InputField>();
  Button* ok = MakeButton(ui.canvasNode, "ok", {150, 100}, {0, 150});
  ok->keepsFieldFocus = true;
  ok->onClick.AddListener([field] { field->SubmitKey(); });
  std::vector<std::string> submitted;
  field->onSubmit.AddListener([&](const std::string& t) { submitted.push_back(t); });
  Tap({540, 1260});
  ASSERT_TRUE(field->IsFocused());
  input.TypeChar(U'4');
  Tap({540, 1110});
  EXPECT_EQ(pressed, (std::vector<std::string>{"ok"}));
  EXPECT_EQ(submitted, (std::vector<std::string>{"4"}));
}

TEST_F(InputTest, AFieldHiddenWhileFocusedLetsGoOfTheKeyboard) {
  Node* n = ui.Rect("field", {400, 100}, {0, -600});
  auto* field = n->AddComponent<InputField>();
  ASSERT_TRUE(field->Focus());
  n->SetActive(false);
  EXPECT_FALSE(field->IsFocused());
  EXPECT_EQ(input.FocusedField(), nullptr);
}

TEST_F(InputTest, TheQueueIsBoundedAndDropsWhatDoesNotFit) {
  for (size_t i = 0; i < Input::kMaxQueued + 10; ++i) input.KeyDown(Key::Minus);
  EXPECT_EQ(input.PendingCount(), Input::kMaxQueued);
  ui.engine.RunFrame(1.0 / 60);
  EXPECT_EQ(input.PendingCount(), 0u);
}

}  // namespace
}  // namespace td
