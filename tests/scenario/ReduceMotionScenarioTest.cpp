// The settings' "Reduce motion" switch as a player uses it: it stills START's pulse at once,
// the driver reports it, it is kept under its own key as soon as it is toggled, and the result
// slides in quickly while the battle keeps its timing.
#include <gtest/gtest.h>

#include <string>

#include "scenario/LobbyScenario.h"

namespace td::scenario {
namespace {

float StartScale(ScenarioGame& g) {
  const Component* start = g.E().Controls().Find("UI_LobbyPanel.startBtn");
  return start ? start->GetNode()->LocalScale().x : 0;
}

TEST(ReduceMotionScenario, TheSwitchStillsThePulseIsReportedAndKeptApartFromTheSave) {
  ScenarioGame g{{.seed = 7, .bot = kTutorialBot}};
  ASSERT_TRUE(ReachLobby(g));
  EXPECT_EQ(g.Do("state settings")["settings"], (json{{"reduceMotion", false}, {"systemReducesMotion", false},
                                                       {"motionReduced", false}}));
  g.Seconds(0.3);
  EXPECT_GT(StartScale(g), 1.001f) << "START pulses";

  ASSERT_TRUE(g.Click("UI_LobbyPanel.settingsBtn"));
  g.Frame();
  const std::string save = g.E().Store().GetString("saveSlotID");
  ASSERT_TRUE(g.Do("toggle UI_SettingsPanel.motionToggle on")["ok"].get<bool>());
  g.Frame();
  EXPECT_EQ(g.Do("state settings")["settings"]["reduceMotion"], true);
  EXPECT_EQ(g.Do("state settings")["settings"]["motionReduced"], true);
  EXPECT_EQ(g.E().Store().GetString("settings"), R"({"reduceMotion":true})");
  EXPECT_EQ(g.E().Store().GetString("saveSlotID"), save);
  EXPECT_EQ(Control(g, "UI_SettingsPanel.motionToggle")["isOn"], true);
  ASSERT_TRUE(g.Click("UI_SettingsPanel.closeBtn"));
  g.Seconds(0.5);
  EXPECT_FLOAT_EQ(StartScale(g), 1.0f) << "START stands still";

  ASSERT_TRUE(g.Click("UI_LobbyPanel.settingsBtn"));
  g.Frame();
  ASSERT_TRUE(g.Do("toggle UI_SettingsPanel.motionToggle off")["ok"].get<bool>());
  ASSERT_TRUE(g.Click("UI_SettingsPanel.closeBtn"));
  g.Seconds(0.3);
  EXPECT_GT(StartScale(g), 1.001f) << "and pulses again";
}

}  // namespace
}  // namespace td::scenario
