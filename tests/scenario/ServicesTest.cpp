// Whole games, headless: the analytics events as the game sends them through the tutorial,
// wins, a loss and a retreat; the one review request; errors on the log stream reaching the
// log panel, and warnings not.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Application.h"
#include "platform/storage/KeyValueStore.h"
#include "platform/services/LocalServices.h"
#include "platform/core/Log.h"
#include "scenario/ScenarioGame.h"

namespace td::scenario {
namespace {

using R = Recorder;
using flowtest::Describe;

// The outer braces hold only pairs led by a string, so they become a JSON object. The inner pair
// holds two plain strings and becomes an array, which gives names[0] and names[1].
json Progression(const char* status, const char* name, const char* second, int score) {
  return {{"service", "progression"}, {"status", status}, {"names", {name, second}}, {"score", score}};
}
json Event(const std::string& name) { return {{"service", "event"}, {"name", name}}; }

// The win totals that have an event of their own: 3 gives "lvl3", while 2 and 4 give none.
bool IsTargetWin(int wins) {
  for (int t : {1, 3, 9, 15, 20, 50})
    if (wins == t) return true;
  return false;
}

class ServicesGame : public ScenarioGame {
 public:
  ServicesGame() : ScenarioGame({.seed = 7, .bot = BotSettings{1.0, 0.3}}) {}

  // Counts how often the lobby was shown. Waiting for this to rise detects a return, where asking
  // whether the lobby is visible could be true before the battle has begun.
  size_t Lobbies() { return recorder->Count(Describe(R::kShow, UIPanelType::Lobby)); }
  size_t Starts() { return recorder->Count(R::kBattleStarted); }
  json Analytics() { return State()["analytics"]; }
  int ReviewRequests() { return State()["reviewRequests"].get<int>(); }

  // Plays the next battle with that accuracy, the bot confirming everything, back to the lobby.
  bool PlayBattle(double accuracy) {
    GetBot()->SetSettings({accuracy, 0.3});
    // Each baseline is taken just before its wait. The lobby count is read only once the battle
    // has started, so the lobby shown before it cannot pass for the return.
    const size_t starts = Starts();
    if (!RunUntil([&] { return Starts() > starts; }, 60)) return false;
    const size_t lobbies = Lobbies();
    return RunUntil([&] { return Lobbies() > lobbies; }, kBattleLimit_s);
  }
  // Starts the next battle and leaves it through the settings as soon as that can be done.
  bool RetreatFromBattle() {
    const size_t lobbies = Lobbies(), starts = Starts();
    if (!RunUntil([&] { return Starts() > starts && Pressable("UI_BattlePanel.settingsBtn"); }, 60)) return false;
    // The bot is held off so that it presses nothing between these clicks. It is switched on again
    // even when a click failed, because later battles depend on it.
    BotOn(false);
    const bool left = Click("UI_BattlePanel.settingsBtn") && Click("UI_SettingsPanel.goToLobbyBtn") &&
                      Click("UI_SettingsPanel.confirmLeaveBtn");
    BotOn(true);
    return left && RunUntil([&] { return Lobbies() > lobbies; }, 30);
  }
};

TEST(ServicesTest, AnalyticsFollowTheTutorialWinsALossAndARetreat) {
  ServicesGame g;
  ASSERT_EQ(g.Missing(), "") << "the scene is incomplete";
  ASSERT_NE(g.E().Root()->GetComponentInChildren<LocalServices>(), nullptr);

  // What each battle must have sent, worked out from how it ended.
  json expected = json::array({Progression("complete", "game_start", "count", 1)});
  int battles = 0, finished = 0;
  // Call it once after a finished battle, with the win total from before it. It appends in sending
  // order: a won tutorial adds level_start 1, tutorialComplate, lvl1 and level_complete 1.
  auto expectBattle = [&](int winsBefore, bool tutorial) {
    expected.push_back(Progression("start", "level_start", "level", ++battles));
    if (tutorial) expected.push_back(Event("tutorialComplate"));
    const int wins = g.Save().TotalWinCount();
    EXPECT_LE(wins - winsBefore, 1);
    if (wins > winsBefore && IsTargetWin(wins)) expected.push_back(Event("lvl" + std::to_string(wins)));
    expected.push_back(Progression("complete", "level_complete", "level", ++finished));
  };

  // The tutorial battle, then wins until three, one loss and one retreat.
  ASSERT_TRUE(g.PlayBattle(1.0));
  expectBattle(0, true);
  EXPECT_EQ(g.Analytics(), expected) << "after the tutorial battle";
  bool lost = false, retreated = false;
  // With every battle going as the accuracy intends, five rounds do it: a win (2 in all), the
  // retreat, a win (3), the loss, a win (4). The limit of 12 stops a game that never gets there.
  for (int round = 0; round < 12 && (g.Save().TotalWinCount() < 4 || !lost || !retreated); ++round) {
    const int winsBefore = g.Save().TotalWinCount();
    if (g.Save().TotalWinCount() >= 2 && !retreated) {
      ASSERT_TRUE(g.RetreatFromBattle());
      // A retreat sends a start but no completion, so from here battles runs one ahead of
      // finished: if this was battle 3, the next one sends level_start 4 and level_complete 3.
      expected.push_back(Progression("start", "level_start", "level", ++battles));
      retreated = true;
      continue;
    }
    const bool tryToLose = g.Save().TotalWinCount() >= 3 && !lost;
    ASSERT_TRUE(g.PlayBattle(tryToLose ? 0.0 : 1.0)) << "battle " << battles + 1;
    // A loss is read from the unchanged win total rather than from the accuracy asked for, so an
    // unplanned loss counts too.
    lost = lost || g.Save().TotalWinCount() == winsBefore;
    expectBattle(winsBefore, false);
    EXPECT_EQ(g.Analytics(), expected) << "after battle " << battles;
  }
  ASSERT_GE(g.Save().TotalWinCount(), 4);
  ASSERT_TRUE(lost) << "no battle was lost";
  ASSERT_TRUE(retreated);
  EXPECT_EQ(g.Analytics(), expected);

  // The win events by name: the first and third wins only, among four or more.
  std::vector<std::string> wins;
  // Progression entries carry "names" and no "name", so the empty default passes over them. The
  // rfind from position 0 is a prefix test.
  for (const json& e : g.Analytics())
    if (e.value("name", "").rfind("lvl", 0) == 0) wins.push_back(e["name"]);
  EXPECT_EQ(wins, (std::vector<std::string>{"lvl1", "lvl3"}));
  EXPECT_EQ(g.Save().TotalSessionCount(), 1) << "coming back to the lobby is no new opening";
  // The retreat is in the started count but not in the finished one.
  EXPECT_EQ(g.Save().BattleStartedCount(), battles);
  EXPECT_EQ(g.Save().BattleFinishedCount(), finished);
}

TEST(ServicesTest, TheReviewIsRequestedOnceAfterTheFirstConfirmedResult) {
  ServicesGame g;
  ASSERT_EQ(g.Missing(), "");
  const LocalServices* services = g.E().Root()->GetComponentInChildren<LocalServices>();
  ASSERT_NE(services, nullptr);
  // Stops between the battle's end and the bot's confirmation of the result, the only stretch in
  // which the next two checks can tell "not yet" from "never".
  ASSERT_TRUE(g.RunUntil([&] { return g.recorder->Count(R::kBattleCompleted) > 0; }, kBattleLimit_s));
  EXPECT_EQ(g.ReviewRequests(), 0) << "not before the result is confirmed";
  EXPECT_FALSE(g.Save().WasReviewRequested());
  ASSERT_TRUE(g.RunUntil([&] { return g.recorder->Count(R::kResultConfirmed) > 0; }, 60));
  // Half a second, 30 frames, for the request to be answered and the launch to follow.
  g.Seconds(0.5);
  EXPECT_EQ(g.ReviewRequests(), 1);
  EXPECT_TRUE(g.Save().WasReviewRequested());
  EXPECT_EQ(services->Review()->LaunchCount(), 1) << "the ticket went on to the launch";

  // One battle meant to be won and one meant to be lost: neither result may ask again.
  ASSERT_TRUE(g.PlayBattle(1.0));
  ASSERT_TRUE(g.PlayBattle(0.0));
  EXPECT_EQ(g.ReviewRequests(), 1) << "never again in this save";
}

TEST(ServicesTest, AnErrorReachesTheLogPanelWithTheVersionAndAWarningDoesNot) {
  ServicesGame g;
  ASSERT_EQ(g.Missing(), "");
  // With the bot off, nothing presses buttons while the panel is checked.
  g.BotOn(false);
  g.Seconds(0.5);
  ASSERT_TRUE(g.Do("log Warning the disk is nearly full").value("ok", false));
  EXPECT_FALSE(g.PanelShown("Log"));
  EXPECT_EQ(g.TextOf("UI_LogPanel.logTxt"), "");

  ASSERT_TRUE(g.Do("log Error the save could not be written").value("ok", false));
  // No frame runs between the command and this check, so the panel has to open while the error is
  // being logged.
  EXPECT_TRUE(g.PanelShown("Log"));
  EXPECT_EQ(g.TextOf("UI_LogPanel.logTxt"), std::string("Version: ") + Application::Version() +
                                                "\nCondition: the save could not be written\n\nStackTrace: \n\n"
                                                "LogType: Error");
  // It stays up while the game goes on behind it, until the player closes it; the battle that
  // begins under it waits for that.
  g.BotOn(true);
  // The battle does begin under the open panel, but its first tutorial button stays unpressable
  // until the panel is closed.
  ASSERT_TRUE(g.RunUntil([&] { return g.So().BattleMode(); }, 30));
  g.Seconds(5);
  EXPECT_TRUE(g.PanelShown("Log"));
  EXPECT_FALSE(g.Pressable(Bot::TutorialButtonName(0)));
  ASSERT_TRUE(g.Click("UI_LogPanel.closeBtn")) << g.lastClickReply.dump();
  EXPECT_FALSE(g.PanelShown("Log"));
  ASSERT_TRUE(g.RunUntil([&] { return g.Pressable(Bot::TutorialButtonName(0)); }, 30));
  ASSERT_TRUE(g.Do("log Warning still nothing").value("ok", false));
  EXPECT_FALSE(g.PanelShown("Log"));
  EXPECT_EQ(g.TextOf("UI_LogPanel.logTxt").find("still nothing"), std::string::npos);
}

TEST(ServicesTest, AnErrorFromBeforeTheSceneStartedReachesTheLogPanelOnceTheGameIsUp) {
  // The factory is called while the host is being created, so its error is logged before the scene
  // can listen. It still returns a working store, so the game starts normally.
  ScenarioGame g({.store = [](LogStream& log) {
    log.Error("store.json cannot be read");
    return std::make_unique<MemoryStore>();
  }});
  ASSERT_EQ(g.Missing(), "");
  g.Frame();
  EXPECT_TRUE(g.PanelShown("Log"));
  EXPECT_NE(g.TextOf("UI_LogPanel.logTxt").find("Condition: store.json cannot be read"), std::string::npos);
  // The early entries must be gone after that first frame, otherwise a later reader would get the
  // same error again.
  EXPECT_TRUE(g.E().Log().TakeEarlyEntries().empty()) << "handed over once";
}

}  // namespace
}  // namespace td::scenario
