// Many whole battles in one run, with the bot at mixed accuracies and reactions, random retreats
// from the settings panel, the settings panel's pause and the app going to the background, and
// the invariants of every battle checked after every frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/core/Random.h"
#include "platform/time/Scheduler.h"
#include "scenario/BattleInvariants.h"
#include "scenario/ScenarioGame.h"

namespace td::scenario {
namespace {

using R = Recorder;
using flowtest::Describe;

// 200 battles in all, split over four games of their own seeds so that ctest runs them side by
// side (under the sanitizers a battle costs most of a second). TD_SOAK_BATTLES sets another
// number of battles per game.
constexpr int kSoakGames = 4;
constexpr int kBattlesPerGame = 50;

int SoakBattles() {
  if (const char* n = std::getenv("TD_SOAK_BATTLES"); n && std::atoi(n) > 0) return std::atoi(n);
  return kBattlesPerGame;
}

struct Plan {
  bool retreat = false;
  double retreatAt_s = 0;
  bool settingsPause = false;
  double settingsAt_s = 0, settingsFor_s = 0;
  bool appPause = false;
  double appPauseAt_s = 0;
};

class SoakTest : public ::testing::TestWithParam<int> {};

TEST_P(SoakTest, ManyBattlesKeepEveryInvariant) {
  const int game = GetParam();
  ScenarioGame g({.seed = 2024u + static_cast<uint64_t>(game), .bot = BotSettings{0.8, 0.5}});
  ASSERT_EQ(g.Missing(), "") << "the scene is incomplete";
  auto* inv = g.E().Root()->AddChild("Invariants")->AddComponent<BattleInvariants>();
  inv->so = &g.So();
  const int battles = SoakBattles();
  Random chaos(99u + static_cast<uint64_t>(game));  // the soak's own choices, apart from the game's and the bot's draws

  int started = 0, finished = 0, retreats = 0, settingsPauses = 0, appPauses = 0;
  std::vector<size_t> lobbyRoutines;
  double battleStart = 0;
  Plan plan;
  bool inBattle = false, settingsOpen = false, done = false;
  double settingsOpenedAt = 0;
  size_t lastStarted = 0, lastLobby = 0;
  size_t startedHeard = 0, lobbyHeard = 0, completedHeard = 0;
  std::string stuck;
  const std::string lobbyShown = Describe(R::kShow, UIPanelType::Lobby);
  g.recorder->onEvent = [&](const std::string& e) {
    startedHeard += e == R::kBattleStarted;
    lobbyHeard += e == lobbyShown;
    completedHeard += e == R::kBattleCompleted;
  };

  g.everyFrame = [&] {
    const double now = g.Now();
    inv->Check(now);
    // A new battle: new bot settings and a new plan of mischief.
    if (startedHeard > lastStarted) {
      lastStarted = startedHeard;
      ++started;
      inBattle = true;
      battleStart = now;
      g.GetBot()->SetSettings({chaos.Range(0.2f, 1.0f), chaos.Range(0.1f, 2.5f)});
      plan = Plan{};
      plan.retreat = g.Save().IsTutorialDone() && chaos.Range(0, 5) == 0;
      plan.retreatAt_s = chaos.Range(3.0f, 60.0f);
      plan.settingsPause = chaos.Range(0, 4) == 0;
      plan.settingsAt_s = chaos.Range(3.0f, 60.0f);
      plan.settingsFor_s = chaos.Range(0.2f, 3.0f);
      plan.appPause = chaos.Range(0, 4) == 0;
      plan.appPauseAt_s = chaos.Range(3.0f, 60.0f);
    }
    if (inBattle) {
      const double into = now - battleStart;
      if (into > kBattleLimit_s && stuck.empty()) stuck = "battle " + std::to_string(started) + " never ended";
      if (plan.appPause && into >= plan.appPauseAt_s) {
        plan.appPause = false;
        g.Do("pause");
        g.Do("resume");
        ++appPauses;
      }
      // The settings panel stops the game clock: time here is real time, frame by frame.
      if (plan.settingsPause && into >= plan.settingsAt_s && !settingsOpen && g.Pressable("UI_BattlePanel.settingsBtn")) {
        plan.settingsPause = false;
        settingsOpen = g.Click("UI_BattlePanel.settingsBtn");
        settingsOpenedAt = g.E().Clock().unscaledTime;
        settingsPauses += settingsOpen;
      }
      if (settingsOpen && g.E().Clock().unscaledTime - settingsOpenedAt >= plan.settingsFor_s) {
        settingsOpen = false;
        if (!g.Click("UI_SettingsPanel.closeBtn")) stuck = "the settings panel would not close";
      }
      if (plan.retreat && into >= plan.retreatAt_s && !settingsOpen && g.Pressable("UI_BattlePanel.settingsBtn")) {
        plan.retreat = false;
        if (g.Click("UI_BattlePanel.settingsBtn")) {
          if (g.Click("UI_SettingsPanel.goToLobbyBtn") && g.Click("UI_SettingsPanel.confirmLeaveBtn")) {
            ++retreats;
          } else {
            stuck = "the leave button could not be pressed in battle " + std::to_string(started);
            g.Click("UI_SettingsPanel.closeBtn");
          }
        }
      }
    }
    // Back in the lobby: nothing of the battle may still be waiting.
    if (lobbyHeard > lastLobby) {
      lastLobby = lobbyHeard;
      if (inBattle) ++finished;
      inBattle = false;
      if (started >= battles) done = true;
      g.recorder->Clear();  // what a battle left in the list is not needed again
    } else if (!inBattle && lastLobby > 0 && lobbyRoutines.size() < lastLobby) {
      // A frame after the arrival, once the lobby sequence itself has ended.
      if (g.host->GetGameManager()->IsBusy()) stuck = "the game manager still runs a sequence in the lobby";
      lobbyRoutines.push_back(g.E().Routines().ActiveCount());
    }
  };

  const bool ended = g.RunUntil([&] { return done || !stuck.empty(); }, battles * kBattleLimit_s);
  EXPECT_TRUE(ended) << "ran out of time after " << started << " battles";
  EXPECT_EQ(stuck, "");
  EXPECT_EQ(started, battles);
  EXPECT_EQ(finished, battles);
  EXPECT_EQ(inv->faults, std::vector<std::string>{});
  EXPECT_EQ(completedHeard + static_cast<size_t>(retreats), static_cast<size_t>(battles));
  EXPECT_EQ(inv->strikes, inv->strikeEnds + inv->stoppedStrikes) << "a strike ends once, or a retreat stops it";
  EXPECT_EQ(inv->tasks, inv->answers + inv->stoppedTasks) << "a task has one answer, or a retreat stops it";
  EXPECT_LE(inv->stoppedStrikes + inv->stoppedTasks, retreats);
  // Leaked sequences would pile up lobby after lobby.
  ASSERT_GE(lobbyRoutines.size(), 3u);
  const size_t early = *std::max_element(lobbyRoutines.begin(), lobbyRoutines.begin() + 3);
  EXPECT_LE(lobbyRoutines.back(), early) << "sequences left running in the lobby: " << lobbyRoutines.back();
  RecordProperty("battles", battles);
  RecordProperty("retreats", retreats);
  RecordProperty("settingsPauses", settingsPauses);
  RecordProperty("appPauses", appPauses);
  std::printf("soak game %d: %d battles, %d won by the player, %d retreats, %d settings pauses, %d app pauses, %d tasks\n", game, battles,
              g.Save().TotalWinCount(), retreats, settingsPauses, appPauses, inv->tasks);
}

INSTANTIATE_TEST_SUITE_P(Games, SoakTest, ::testing::Range(0, kSoakGames));

}  // namespace
}  // namespace td::scenario
