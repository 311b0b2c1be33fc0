// The practice record in whole games: a battle played by a script of known answers and waits
// leaves exactly those answers in the record, the finishing task's too; and the day and the
// streak follow the wall clock as the driver's `clock H` moves it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/time/WallClock.h"
#include "scenario/LobbyScenario.h"

namespace td::scenario {
namespace {

using FactKey = std::pair<int, int>;

json PracticeOf(ScenarioGame& g) { return g.host->GetDriver().Section("practice"); }

std::map<FactKey, json> PracticeFactsOf(const json& practice) {
  std::map<FactKey, json> out;
  for (const json& f : practice["facts"]) out[{f["a"].get<int>(), f["b"].get<int>()}] = f;
  return out;
}

UI_BattlePanel* ProgressHud(ScenarioGame& g) { return g.E().Root()->GetComponentInChildren<UI_BattlePanel>(); }

// Plays the bot's way until the lobby is back after one more finished battle.
bool PracticeBotBattle(ScenarioGame& g) {
  const int finished = g.Save().BattleFinishedCount();
  g.BotOn(true);
  const bool ok = g.Click("UI_LobbyPanel.startBtn") &&
                  g.RunUntil([&] { return g.Save().BattleFinishedCount() > finished && g.PanelShown("Lobby") &&
                                          g.Pressable("UI_LobbyPanel.startBtn"); },
                             kBattleLimit_s);
  g.BotOn(false);
  return ok;
}

TEST(PracticeScenarioTest, AScriptedBattleLeavesExactlyItsAnswersInTheRecord) {
  ScenarioGame g({.seed = 3, .bot = kTutorialBot});
  g.E().Wall().FixUtcOffset(0);
  ASSERT_TRUE(ReachLobby(g));
  const json before = PracticeOf(g);
  const std::map<FactKey, json> old = PracticeFactsOf(before);
  ASSERT_GT(before["today"]["answered"].get<int>(), 0) << "the tutorial battle's tasks count too";

  // What each task gets: a press on the right or a wrong button after so many frames, or no
  // press until the answer clock has run out.
  enum Kind { Right, Wrong, Late };
  struct Step {
    Kind kind;
    int frames;
  };
  const std::vector<Step> script = {{Right, 60}, {Wrong, 30}, {Right, 150}, {Late, 0},
                                    {Right, 30}, {Right, 210}, {Right, 60}, {Right, 90}};
  struct Expected {
    int asked = 0, right = 0, wrong = 0, timedOut = 0;
    std::vector<int> rightMs;
  };
  std::map<FactKey, Expected> expected;
  int tasks = 0, rights = 0, finishing = 0;
  UI_BattlePanel* hud = ProgressHud(g);
  ASSERT_NE(hud, nullptr);

  const int finished = g.Save().BattleFinishedCount();
  ASSERT_TRUE(g.Click("UI_LobbyPanel.startBtn"));
  const bool done = g.RunUntil(
      [&] {
        if (g.Pressable("UI_ResultPanel.claimBtn")) g.Click("UI_ResultPanel.claimBtn");
        if (!hud->AnswerOpen()) return g.Save().BattleFinishedCount() > finished && g.PanelShown("Lobby");
        Step step = script[static_cast<size_t>(tasks) % script.size()];
        // The finishing task has no answer clock to run out.
        if (hud->FatalityMode()) {
          ++finishing;
          step = {Right, 400};
        }
        const FactKey fact = std::minmax(g.So().FirstOperand(), g.So().SecondOperand());
        Expected& e = expected[fact];
        ++e.asked;
        ++tasks;
        if (step.kind == Late) {
          ++e.timedOut;
          EXPECT_TRUE(g.RunUntil([&] { return !hud->AnswerOpen(); }, 10));
          return false;
        }
        for (int i = 0; i < step.frames; ++i) g.Frame();
        const int right = g.So().RightAnswerId();
        EXPECT_TRUE(g.Click(Bot::AnswerButtonName(step.kind == Right ? right : (right + 1) % Bot::kAnswerButtons)));
        if (step.kind == Right) {
          ++e.right;
          ++rights;
          e.rightMs.push_back(static_cast<int>(std::lround(step.frames * 1000.0 / 60)));
        } else {
          ++e.wrong;
        }
        return false;
      },
      kBattleLimit_s);
  ASSERT_TRUE(done) << "the battle did not end";
  EXPECT_EQ(finishing, 1) << "this seed's battle is won with a finishing move";

  const json after = PracticeOf(g);
  EXPECT_EQ(after["today"]["answered"].get<int>() - before["today"]["answered"].get<int>(), tasks);
  EXPECT_EQ(after["today"]["right"].get<int>() - before["today"]["right"].get<int>(), rights);
  std::map<FactKey, json> now = PracticeFactsOf(after);
  for (const auto& [fact, e] : expected) {
    const std::string what = std::to_string(fact.first) + " x " + std::to_string(fact.second);
    ASSERT_TRUE(now.count(fact)) << what;
    const json& f = now[fact];
    const json was = old.count(fact) ? old.at(fact) : json{{"asked", 0}, {"right", 0}, {"wrong", 0}, {"timedOut", 0}};
    EXPECT_EQ(f["asked"].get<int>() - was["asked"].get<int>(), e.asked) << what;
    EXPECT_EQ(f["right"].get<int>() - was["right"].get<int>(), e.right) << what;
    EXPECT_EQ(f["wrong"].get<int>() - was["wrong"].get<int>(), e.wrong) << what;
    EXPECT_EQ(f["timedOut"].get<int>() - was["timedOut"].get<int>(), e.timedOut) << what;
    if (old.count(fact) || e.rightMs.empty()) continue;
    // A fact first asked in this battle carries exactly this battle's times.
    std::vector<int> ms = e.rightMs;
    std::sort(ms.begin(), ms.end());
    EXPECT_DOUBLE_EQ(f["bestSeconds"].get<double>(), ms.front() / 1000.0) << what;
    if (ms.size() % 2) {
      EXPECT_DOUBLE_EQ(f["medianSeconds"].get<double>(), ms[ms.size() / 2] / 1000.0) << what;
    }
  }
  // Nothing else moved.
  for (const auto& [fact, f] : now)
    if (!expected.count(fact)) {
      EXPECT_EQ(f, old.at(fact)) << fact.first << " x " << fact.second;
    }
}

TEST(PracticeScenarioTest, TheDayAndTheStreakFollowTheWallClock) {
  ScenarioGame g({.seed = 4, .bot = kTutorialBot});
  // 2026-12-24 20:00 UTC, 22:00 where the player lives.
  g.E().Wall().Fix(DateTime::FromUnixSeconds(1'798'142'400));
  g.E().Wall().FixUtcOffset(120);
  ASSERT_TRUE(ReachLobby(g));
  json p = PracticeOf(g);
  EXPECT_EQ(p["today"]["date"], "2026-12-24");
  const int tutorialTasks = p["today"]["answered"].get<int>();
  EXPECT_GT(tutorialTasks, 0);
  EXPECT_EQ(p["streak"], 1);

  struct Step {
    double hours;
    const char* date;
    int streak;
    bool played;  // the day has tasks
  };
  // Local midnight comes two hours before UTC's. A whole day without tasks ends the streak.
  const Step steps[] = {{1.99, "2026-12-24", 1, true}, {0.01, "2026-12-25", 1, false}};
  for (const Step& s : steps) {
    ASSERT_TRUE(g.Do("clock " + std::to_string(s.hours))["ok"].get<bool>());
    p = PracticeOf(g);
    EXPECT_EQ(p["today"]["date"], s.date) << s.hours;
    EXPECT_EQ(p["streak"], s.streak) << s.date;
    EXPECT_EQ(p["today"]["answered"].get<int>() > 0, s.played) << s.date;
  }
  ASSERT_TRUE(PracticeBotBattle(g));
  p = PracticeOf(g);
  EXPECT_EQ(p["today"]["date"], "2026-12-25");
  EXPECT_GT(p["today"]["answered"].get<int>(), 0);
  EXPECT_EQ(p["streak"], 2);

  const Step later[] = {{24, "2026-12-26", 2, false}, {24, "2026-12-27", 0, false}, {-48, "2026-12-25", 2, true}};
  for (const Step& s : later) {
    ASSERT_TRUE(g.Do("clock " + std::to_string(s.hours))["ok"].get<bool>());
    p = PracticeOf(g);
    EXPECT_EQ(p["today"]["date"], s.date) << s.hours;
    EXPECT_EQ(p["streak"], s.streak) << s.date;
    EXPECT_EQ(p["today"]["answered"].get<int>() > 0, s.played) << s.date;
  }
  // A battle two days on starts again from one.
  ASSERT_TRUE(g.Do("clock 48")["ok"].get<bool>());
  ASSERT_TRUE(PracticeBotBattle(g));
  p = PracticeOf(g);
  EXPECT_EQ(p["today"]["date"], "2026-12-27");
  EXPECT_EQ(p["streak"], 1);
  EXPECT_EQ(g.State()["practice"], p) << "state carries the section too";
}

}  // namespace
}  // namespace td::scenario
