// What the lobby shows as a player acts, headless through the driver: a press on a locked tab
// says so and opens nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "core/FlowDoubles.h"
#include "platform/ui/Selectable.h"
#include "scenario/LobbyScenario.h"
#include "ui/lobby/UI_LobbyPanel.h"

namespace td::scenario {
namespace {

// Counts what a press on a tab could send: the tab's channel, and the press every button takes.
class TabWatch : public flowtest::Listener {
 public:
  int tabs = 0, presses = 0;
  TabWatch() {
    Hear(UI_LobbyPanel::TabSelectedAction, &TabWatch::OnTab);
    Hear(Selectable::PressedAction, &TabWatch::OnPress);
  }

 private:
  void OnTab(TabType) { ++tabs; }
  void OnPress() { ++presses; }
};

// A tap at the middle of a control's rect, as a finger would land.
json TapOn(ScenarioGame& g, const std::string& control) {
  const json r = Control(g, control)["rect"];
  const double x = r[0].get<double>() + r[2].get<double>() / 2, y = r[1].get<double>() + r[3].get<double>() / 2;
  return g.Do("tap " + std::to_string(x) + " " + std::to_string(y));
}

TEST(LobbyFeedbackTest, ALockedTabTappedSaysSoForAMomentAndStaysClosed) {
  for (const bool reduced : {false, true}) {
    SCOPED_TRACE(reduced ? "motion reduced" : "full motion");
    ScenarioGame g({.seed = 3, .bot = kTutorialBot});
    ASSERT_TRUE(ReachLobby(g));
    g.So().SetReduceMotionSwitch(reduced);
    g.Frame();
    auto* watch = g.E().Root()->AddChild("TabWatch")->AddComponent<TabWatch>();
    Node* padlock = g.E().Controls().Find("TabBtn[Store].lockImgObj")->GetNode();
    const float home = padlock->LocalPosition().x;

    json r = TapOn(g, "TabBtn[Store].btn");
    ASSERT_TRUE(r["ok"].get<bool>());
    EXPECT_EQ(r["hit"], "LockedTabHint[Store].area");
    EXPECT_TRUE(g.Active("LockedTabHint[Store].hintTxt"));
    EXPECT_EQ(g.TextOf("LockedTabHint[Store].hintTxt"), "LOCKED");
    EXPECT_FALSE(g.Active("LockedTabHint[Quests].hintTxt")) << "only the tab pressed";
    float swing = 0;
    for (int i = 0; i < 30; ++i) {
      g.Frame();
      swing = std::max(swing, std::fabs(padlock->LocalPosition().x - home));
    }
    if (reduced)
      EXPECT_EQ(swing, 0) << "the padlock shook";
    else
      EXPECT_GT(swing, 5) << "the padlock kept still";
    EXPECT_EQ(padlock->LocalPosition().x, home) << "the padlock is back in its place";
    EXPECT_TRUE(g.Active("LockedTabHint[Store].hintTxt"));
    g.Seconds(1);
    EXPECT_FALSE(g.Active("LockedTabHint[Store].hintTxt"));
    EXPECT_FALSE(g.Active("TabPanel_Store.closeBtn")) << "the tab stays closed";
    EXPECT_TRUE(g.Active("UI_LobbyPanel.startBtn"));
    EXPECT_EQ(watch->tabs, 0) << "the locked tab's button sent its tab";
    EXPECT_EQ(watch->presses, 0) << "a press no button took";
  }
}

// An open tab's button is on top of its hint, which takes nothing while the tab is unlocked.
TEST(LobbyFeedbackTest, AnUnlockedTabTappedOpensAsBefore) {
  ScenarioGame g({.seed = 3, .bot = kTutorialBot});
  ASSERT_TRUE(ReachLobby(g));
  g.Frame();
  json r = TapOn(g, "TabBtn[Fighters].btn");
  EXPECT_EQ(r["hit"], "TabBtn[Fighters].btn");
  EXPECT_TRUE(g.Active("TabPanel_Fighters.closeBtn"));
  EXPECT_FALSE(g.Active("LockedTabHint[Fighters].hintTxt"));
}

}  // namespace
}  // namespace td::scenario
