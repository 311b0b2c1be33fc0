/*
 * Checks who hears a UiEvent after its listeners change, after a listening component is destroyed,
 * and after the nodes holding button and listener are cloned. Lambdas and the Panel component
 * append to one global list, g_heard, and the tests compare that list, in order, with what they
 * expect.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestScene.h"
#include "platform/ui/Button.h"

namespace td {
namespace {

std::vector<std::string> g_heard;

struct Panel : ComponentOf<Panel> {
  std::string label;
  void OnClicked() { g_heard.push_back(label); }
};

class UiEventTest : public ::testing::Test {
 protected:
  // The list is global and outlives the fixture, so entries of one test would leak into the next.
  void SetUp() override { g_heard.clear(); }
  uitest::UiTestScene ui;
};

TEST_F(UiEventTest, RemovingEveryListenerThenAddingLeavesOnlyTheNewOne) {
  auto* button = ui.Rect("start", {100, 100})->AddComponent<Button>();
  button->onClick.AddListener([] { g_heard.push_back("editor"); });
  button->onClick.AddListener([] { g_heard.push_back("editor 2"); });
  button->onClick.RemoveAllListeners();
  button->onClick.AddListener([] { g_heard.push_back("game"); });
  ui.engine.StartScene();
  EXPECT_TRUE(button->Press());
  EXPECT_EQ(g_heard, (std::vector<std::string>{"game"}));
  EXPECT_EQ(button->onClick.ListenerCount(), 1u);
}

TEST_F(UiEventTest, ListenersChangedDuringACallTakeEffectOnTheNextCall) {
  UiEvent<int> event;
  event.AddListener([&](int v) {
    g_heard.push_back("first " + std::to_string(v));
    event.RemoveAllListeners();
    event.AddListener([](int w) { g_heard.push_back("late " + std::to_string(w)); });
  });
  event.AddListener([](int v) { g_heard.push_back("second " + std::to_string(v)); });
  // Runs both listeners present when the call began, though the first clears the list midway; the
  // late one is not heard until Invoke(2).
  event.Invoke(1);
  event.Invoke(2);
  EXPECT_EQ(g_heard, (std::vector<std::string>{"first 1", "second 1", "late 2"}));
}

TEST_F(UiEventTest, AComponentsListenerIsSkippedOnceTheComponentIsGone) {
  Node* owner = ui.engine.Root()->AddChild("panel");
  auto* panel = owner->AddComponent<Panel>();
  panel->label = "panel";
  UiEvent<> event;
  event.AddListener(panel, &Panel::OnClicked);
  ui.engine.StartScene();
  event.Invoke();
  ui.engine.Destroy(owner);
  // The second Invoke comes after a full frame, so nothing is claimed here about a call between
  // Destroy and that frame.
  ui.engine.RunFrame(1.0 / 60);
  event.Invoke();
  EXPECT_EQ(g_heard, (std::vector<std::string>{"panel"}));
}

TEST_F(UiEventTest, AClonedButtonCallsTheCloneOfAComponentFromItsTemplate) {
  Node* card = ui.Rect("card", {100, 100});
  auto* own = card->AddComponent<Panel>();
  own->label = "template card";
  auto* outside = ui.engine.Root()->AddChild("lobby")->AddComponent<Panel>();
  outside->label = "lobby";
  auto* button = ui.Rect(card, "btn", {100, 100})->AddComponent<Button>();
  // own lies inside the cloned card and outside does not, so the copy's button must swap the first
  // target for the copy's Panel and keep the second.
  button->onClick.AddListener(own, &Panel::OnClicked);
  button->onClick.AddListener(outside, &Panel::OnClicked);
  ui.engine.StartScene();

  Node* copy = ui.engine.Clone(card, ui.canvasNode);
  // A label of its own tells the copy's Panel from the template's in g_heard.
  copy->GetComponent<Panel>()->label = "copied card";
  copy->FindChild("btn")->GetComponent<Button>()->Press();
  EXPECT_EQ(g_heard, (std::vector<std::string>{"copied card", "lobby"}));
}

}  // namespace
}  // namespace td
