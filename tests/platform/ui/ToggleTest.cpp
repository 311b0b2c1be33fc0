/*
 * Drives a toggle by taps and by direct calls, and checks its state, the visibility of its check
 * mark and what its listeners heard. SetUp makes a 100 x 100 toggle on the test canvas with a
 * child node as its graphic, and stores each notified value in heard. The scene starts last, once
 * graphic and listener are in place.
 */
#include <gtest/gtest.h>

#include <vector>

#include "UiTestScene.h"
#include "platform/ui/Toggle.h"

namespace td {
namespace {

class ToggleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Node* n = ui.Rect("music", {100, 100});
    check = ui.Rect(n, "check", {50, 50});
    toggle = n->AddComponent<Toggle>();
    toggle->SetGraphic(check);
    toggle->onValueChanged.AddListener([this](bool v) { heard.push_back(v); });
    ui.engine.StartScene();
  }
  uitest::UiTestScene ui;
  Node* check = nullptr;
  Toggle* toggle = nullptr;
  std::vector<bool> heard;
};

TEST_F(ToggleTest, APlayersPressFlipsItAndTellsTheListeners) {
  // SetUp gives the toggle no position, so it sits on the canvas centre, (540, 960).
  ui.TapCanvas({540, 960});
  EXPECT_TRUE(toggle->IsOn());
  EXPECT_TRUE(check->ActiveSelf());
  ui.TapCanvas({540, 960});
  EXPECT_FALSE(toggle->IsOn());
  EXPECT_FALSE(check->ActiveSelf());
  EXPECT_EQ(heard, (std::vector<bool>{true, false}));
}

TEST_F(ToggleTest, ListenersHearChangesOnlyAndNotSilentSets) {
  toggle->SetIsOn(false);  // already off
  toggle->SetIsOnWithoutNotify(true);
  EXPECT_TRUE(check->ActiveSelf());
  toggle->SetIsOn(true);
  toggle->SetIsOn(false);
  // Only the last call is heard: the first changes nothing, the silent set turns it on, and
  // SetIsOn(true) then finds it on already.
  EXPECT_EQ(heard, (std::vector<bool>{false}));
}

TEST_F(ToggleTest, AListenerSettingTheNewValueAgainIsHeardOnce) {
  // This would call itself without end if SetIsOn notified for a value already held.
  toggle->onValueChanged.AddListener([this](bool v) { toggle->SetIsOn(v); });
  EXPECT_TRUE(toggle->Press());
  EXPECT_EQ(heard, (std::vector<bool>{true}));
}

TEST_F(ToggleTest, AToggleThatIsHiddenOrNotInteractableRefusesAPress) {
  toggle->interactable = false;
  EXPECT_FALSE(toggle->Press());
  toggle->interactable = true;
  toggle->GetNode()->SetActive(false);
  EXPECT_FALSE(toggle->Press());
  EXPECT_FALSE(toggle->IsOn());
  EXPECT_TRUE(heard.empty());
  // The game may still set it while it is hidden.
  toggle->SetIsOn(true);
  EXPECT_EQ(heard, (std::vector<bool>{true}));
}

TEST_F(ToggleTest, ACloneShowsItsOwnCheckMark) {
  Node* copy = ui.engine.Clone(toggle->GetNode(), ui.canvasNode);
  auto* copied = copy->GetComponent<Toggle>();
  ASSERT_NE(copied->Graphic(), nullptr);
  // The clone's graphic must point into the clone, or switching the copy would show the template's
  // mark.
  EXPECT_EQ(copied->Graphic(), copy->FindChild("check"));
  copied->SetIsOn(true);
  EXPECT_TRUE(copy->FindChild("check")->ActiveSelf());
  EXPECT_FALSE(check->ActiveSelf());
}

}  // namespace
}  // namespace td
