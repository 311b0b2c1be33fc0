// What is on top owns the input: with the error report, the settings or the result up, presses,
// taps and keys reach only that panel, never what it covers; the report over a battle holds it
// still, and the result of a battle decided on time is confirmed before the lobby comes back.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/Engine.h"
#include "scenario/LobbyScenario.h"

namespace td::scenario {
namespace {

using flowtest::Recorder;

std::string Error(const json& reply) { return reply.value("error", std::string("<ok>")); }

bool StartsWith(const std::string& s, const std::string& prefix) { return s.rfind(prefix, 0) == 0; }

void Report(ScenarioGame& g) {
  ASSERT_TRUE(g.Do("log Error the disk is full")["ok"].get<bool>());
  g.Frame();
  ASSERT_TRUE(g.PanelShown("Log"));
}

TEST(PanelsOnTopTest, TheErrorReportOverTheLobbyTakesEveryPressAndKey) {
  ScenarioGame g({.seed = 3, .bot = kTutorialBot});
  ASSERT_TRUE(ReachLobby(g));
  const size_t battles = g.recorder->Count(Recorder::kGoToBattle);
  Report(g);
  EXPECT_EQ(Error(g.Do("click UI_LobbyPanel.startBtn")), "covered by UI_LogPanel.closeBtn");
  EXPECT_EQ(Error(g.Do("click UI_LobbyPanel.settingsBtn")), "covered by UI_LogPanel/Container");
  EXPECT_EQ(Error(g.Do("submit UI_LobbyPanel.inputMin 50")), "covered by UI_LogPanel/Container/Card");
  EXPECT_EQ(g.Do(TapAt(g, "UI_LobbyPanel.settingsBtn"))["hit"], "UI_LogPanel/Container");
  EXPECT_FALSE(g.PanelShown("Settings"));
  // Where START lies, the report's own button takes the finger.
  EXPECT_EQ(g.Do(TapAt(g, "UI_LobbyPanel.startBtn"))["hit"], "UI_LogPanel.closeBtn");
  EXPECT_FALSE(g.PanelShown("Log"));

  // Enter closes the report rather than starting a battle; Escape closes it rather than opening
  // the settings under it.
  Report(g);
  ASSERT_TRUE(g.Do("key Enter")["ok"].get<bool>());
  EXPECT_FALSE(g.PanelShown("Log"));
  Report(g);
  ASSERT_TRUE(g.Do("key Escape")["ok"].get<bool>());
  g.Frame();
  EXPECT_FALSE(g.PanelShown("Log"));
  EXPECT_FALSE(g.PanelShown("Settings"));
  EXPECT_EQ(g.recorder->Count(Recorder::kGoToBattle), battles) << "no battle started under the report";
  EXPECT_EQ(g.Save().Min(), 1);

  // With the report gone the keys serve the lobby again.
  ASSERT_TRUE(g.Do("key Escape")["ok"].get<bool>());
  g.Frame();
  EXPECT_TRUE(g.PanelShown("Settings"));
}

TEST(PanelsOnTopTest, TheErrorReportOverATutorialPageKeepsItsConfirmation) {
  ScenarioGame g({.seed = 3});
  ASSERT_TRUE(g.RunUntil([&] { return g.Pressable(Bot::TutorialButtonName(0)); }, 30));
  Report(g);
  EXPECT_EQ(g.E().Clock().timeScale, 0) << "the tutorial is a battle, held while the report is up";
  EXPECT_TRUE(StartsWith(Error(g.Do("click " + Bot::TutorialButtonName(0))), "covered by UI_LogPanel"));
  ASSERT_TRUE(g.Do("key Enter")["ok"].get<bool>());
  g.Seconds(0.5);
  EXPECT_FALSE(g.PanelShown("Log"));
  EXPECT_EQ(g.E().Clock().timeScale, 1);
  EXPECT_TRUE(g.Active(Bot::TutorialButtonName(0))) << "the page under the report was not confirmed";
  ASSERT_TRUE(g.Do("key Enter")["ok"].get<bool>());
  g.Seconds(0.5);
  EXPECT_FALSE(g.Active(Bot::TutorialButtonName(0)));
}

// The report's dimming keeps the answer buttons from the player: the answer clock must not run
// on under it, or the turn is lost to a press that cannot be made.
TEST(PanelsOnTopTest, TheErrorReportPausesARunningBattleUntilItIsClosed) {
  ScenarioGame g({.seed = 3, .bot = kTutorialBot});
  ASSERT_TRUE(ReachLobby(g));
  ASSERT_TRUE(g.Click("UI_LobbyPanel.startBtn"));
  ASSERT_TRUE(g.RunUntil([&] { return g.TaskOpen(); }, 60));
  g.Seconds(0.5);
  Report(g);
  EXPECT_EQ(g.E().Clock().timeScale, 0);
  const double slider = Control(g, "UI_BattlePanel.plHitSlider")["value"].get<double>();
  const size_t answers = g.recorder->Count(Recorder::kAnswerGiven);
  g.Seconds(20);
  EXPECT_EQ(Control(g, "UI_BattlePanel.plHitSlider")["value"].get<double>(), slider);
  const std::string right = Bot::AnswerButtonName(g.So().RightAnswerId());
  EXPECT_TRUE(StartsWith(Error(g.Do("click " + right)), "covered by UI_LogPanel"));
  for (const char* key : {"Digit1", "Digit2", "Digit3", "Digit4"}) ASSERT_TRUE(g.Do(std::string("key ") + key)["ok"].get<bool>());
  g.Frame();
  EXPECT_EQ(g.recorder->Count(Recorder::kAnswerGiven), answers) << "no answer through the report";
  EXPECT_TRUE(g.TaskOpen());

  ASSERT_TRUE(g.Click("UI_LogPanel.closeBtn"));
  EXPECT_EQ(g.E().Clock().timeScale, 1);
  ASSERT_TRUE(g.Click(right));
  EXPECT_EQ(g.recorder->Count(Recorder::kAnswerGiven), answers + 1);
  EXPECT_NE(g.So().PlayerAnswerType(), AnswerType::Fail);
}

// A report that came up on the way into a battle holds the battle once it begins.
TEST(PanelsOnTopTest, ABattleThatBeginsUnderTheErrorReportIsHeldToo) {
  ScenarioGame g({.seed = 3, .bot = kTutorialBot});
  ASSERT_TRUE(ReachLobby(g));
  ASSERT_TRUE(g.Click("UI_LobbyPanel.startBtn"));
  g.Frame();
  ASSERT_FALSE(g.So().BattleMode());
  Report(g);
  EXPECT_EQ(g.E().Clock().timeScale, 1) << "the loading and the opponent's presentation go on";
  ASSERT_TRUE(g.RunUntil([&] { return g.So().BattleMode(); }, 30));
  g.Frame();
  EXPECT_EQ(g.E().Clock().timeScale, 0);
  const size_t tasks = g.recorder->CountPrefix(Recorder::kSetTask);
  g.Seconds(30);
  EXPECT_EQ(g.recorder->CountPrefix(Recorder::kSetTask), tasks) << "no task is set under the report";
  ASSERT_TRUE(g.Click("UI_LogPanel.closeBtn"));
  EXPECT_EQ(g.E().Clock().timeScale, 1);
  EXPECT_TRUE(g.RunUntil([&] { return g.TaskOpen(); }, 30));
}

// A pause already set by the settings is theirs: closing a report over them leaves it on.
TEST(PanelsOnTopTest, AReportOverThePausedSettingsLeavesTheirPause) {
  ScenarioGame g({.seed = 3, .bot = kTutorialBot});
  ASSERT_TRUE(ReachLobby(g));
  ASSERT_TRUE(g.Click("UI_LobbyPanel.startBtn"));
  ASSERT_TRUE(g.RunUntil([&] { return g.TaskOpen(); }, 60));
  ASSERT_TRUE(g.Do("key Escape")["ok"].get<bool>());
  ASSERT_TRUE(g.PanelShown("Settings"));
  EXPECT_EQ(g.E().Clock().timeScale, 0);
  Report(g);
  EXPECT_TRUE(StartsWith(Error(g.Do("click UI_SettingsPanel.goToLobbyBtn")), "covered by UI_LogPanel"));
  ASSERT_TRUE(g.Do("key Escape")["ok"].get<bool>());
  EXPECT_FALSE(g.PanelShown("Log"));
  EXPECT_TRUE(g.PanelShown("Settings"));
  EXPECT_EQ(g.E().Clock().timeScale, 0);
  ASSERT_TRUE(g.Do("key Escape")["ok"].get<bool>());
  EXPECT_FALSE(g.PanelShown("Settings"));
  EXPECT_EQ(g.E().Clock().timeScale, 1);
  EXPECT_EQ(g.recorder->Count(Recorder::kRetreat), 0u);
}

// Rounds of one second end on time after their first turn: the battle is decided on time, the
// HUD stays under the result, and its settings button must not lead out past the confirmation.
TEST(PanelsOnTopTest, TheResultOfABattleDecidedOnTimeOwnsThePressesUntilItIsConfirmed) {
  ScenarioGame g({.seed = 3, .bot = kTutorialBot, .tuning = [](auto& doc) { doc["roundTime_s"] = 1; }});
  ASSERT_TRUE(ReachLobby(g));
  const size_t timeOuts = g.recorder->Count(flowtest::Msg(BattleMsgType::Timeout));
  ASSERT_TRUE(g.Click("UI_LobbyPanel.startBtn"));
  ASSERT_TRUE(g.RunUntil([&] { return g.PanelShown("Result"); }, kBattleLimit_s));
  ASSERT_TRUE(g.PanelShown("Battle")) << "a battle decided on time leaves the HUD up";
  ASSERT_EQ(g.recorder->Count(flowtest::Msg(BattleMsgType::Timeout)), timeOuts + 2);

  EXPECT_TRUE(StartsWith(Error(g.Do("click UI_BattlePanel.settingsBtn")), "covered by UI_ResultPanel"));
  EXPECT_TRUE(StartsWith(g.Do(TapAt(g, "UI_BattlePanel.settingsBtn"))["hit"].get<std::string>(), "UI_ResultPanel"));
  ASSERT_TRUE(g.Do("key Escape")["ok"].get<bool>());
  g.Frame();
  EXPECT_FALSE(g.PanelShown("Settings"));

  ASSERT_TRUE(g.RunUntil([&] { return g.Pressable(Bot::kClaimButton); }, 10));
  Report(g);
  ASSERT_TRUE(g.Do("key Enter")["ok"].get<bool>());
  EXPECT_FALSE(g.PanelShown("Log"));
  EXPECT_EQ(g.recorder->Count(Recorder::kResultConfirmed), 1u) << "only the tutorial's: the report took Enter";
  ASSERT_TRUE(g.Do("key Enter")["ok"].get<bool>());
  EXPECT_EQ(g.recorder->Count(Recorder::kResultConfirmed), 2u);
  ASSERT_TRUE(g.RunUntil([&] { return g.PanelShown("Lobby") && g.Pressable(Bot::kStartButton); }, 10));
  EXPECT_EQ(g.recorder->Count(Recorder::kRetreat), 0u);
  EXPECT_EQ(g.State()["reviewRequests"], 1);
}

}  // namespace
}  // namespace td::scenario
