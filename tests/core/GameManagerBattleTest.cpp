// The battle loop: rounds and their timings, the turn table, round ends by knock-out and by the
// clock, the finishing moves, the result and the rewards, and waits that never end.
#include <gtest/gtest.h>

#include "core/FlowFixture.h"

namespace td::flowtest {
namespace {

using R = Recorder;

// These are the full event texts the recorder writes, so they match only with both flags equal.
// The player's task and the finishing task differ just in the second flag, so counting the first
// counts turn heads and leaves the finishing move out.
const std::string kPlayerTask = "UI_BattlePanel.SetTaskUI(true, false)";
const std::string kEnemyMove = "UI_BattlePanel.SetTaskUI(false, false)";
const std::string kFinishingTask = "UI_BattlePanel.SetTaskUI(true, true)";
const std::string kTimerOff = "UI_BattlePanel.SetRoundTimer(false)";
const std::string kTimerOn = "UI_BattlePanel.SetRoundTimer(true)";

// The expected text is built with the same Describe as the recorded events, so an answer or flag
// that differs shows up as a different string. The last flag marks a finishing strike.
std::string Attack(bool isPlayer, AnswerType t, bool fatality = false) { return Describe(R::kAttack, isPlayer, t, fatality); }
std::string Block(bool isPlayer) { return Describe(R::kPrepareToBlock, isPlayer); }

// Runs from the lobby into a battle, up to its first round set-up.
void EnterBattle(FlowWorld& w) {
  // A failed ASSERT here returns from this helper only, and the calling test goes on. Both waits
  // look for the first event of their name since the world was made, so they hold back nothing in
  // a second battle of the same world.
  ASSERT_TRUE(w.RunUntilEvent(Show(UIPanelType::Lobby), 5));
  GameManager::GoToBattleAction.Publish();
  ASSERT_TRUE(w.RunUntilEvent(R::kBattleStarted, 10));
}

// The strikes and blocks of turn n (from 0): between the opponent's move and the next turn head.
std::vector<std::string> TurnStrikes(const R& r, size_t n) {
  // The opponent's move comes once per turn, after the task is cleared and before any strike, so
  // its nth occurrence is where the strikes of turn n begin.
  const size_t from = r.Find(kEnemyMove, n);
  std::vector<std::string> out;
  for (size_t i = from; i < r.events.size(); ++i) {
    const std::string& e = r.events[i].what;
    // A turn in the middle of a round is closed by the next player's task. The last turn of a
    // round has none, so the round timer going off closes it, which also keeps a finishing strike
    // out of the list.
    if (i > from && (e == kPlayerTask || e == kTimerOff)) break;
    // rfind with position 0 is a prefix test: it accepts strikes and blocks of either side,
    // whatever flags follow the name.
    if (e.rfind(R::kAttack, 0) == 0 || e.rfind(R::kPrepareToBlock, 0) == 0) out.push_back(e);
  }
  return out;
}

// The float ranks the two answers when both strike, and the larger one goes first: 0.95 against
// 0.3 lets the player begin, 0.3 against 0.8 the opponent. The player's delay keeps its default,
// and tests that need a late answer set after_s on the result.
Turn Plays(AnswerType p, float pv, AnswerType e, float ev) { return Turn{Answer{p, pv}, std::pair{e, ev}}; }

// Fighters that hardly hurt each other, so that a turn never ends a round.
void Sturdy(FlowWorld& w) {
  // Even an X5, with its five blows of 1 damage, takes 5 of 1000 hit points, so a few turns come
  // nowhere near a knock-out and only the clock can end the round.
  w.fighters->plHp = w.fighters->enHp = 1000;
  w.fighters->plDmg = w.fighters->enDmg = 1;
}

TEST(GameManagerBattleTest, RoundStartsWithTheRoundMessageTheFightMessageAndAFreshClock) {
  FlowWorld w;
  EnterBattle(w);
  const R& r = *w.recorder;
  ASSERT_TRUE(w.RunUntilEvent(kPlayerTask, 10));
  // The round waits for both fighters, so the later of the two reports is the one to measure from.
  const double ready = std::max(r.TimeOf("GameManager.FighterReady(true)"), r.TimeOf("GameManager.FighterReady(false)"));
  const double round = r.TimeOf(Msg(BattleMsgType::Round_1));
  EXPECT_GE(round, ready);
  EXPECT_LE(round - ready, 0.1 + kFrame * 1.5) << "readiness is polled every 0.1 s";
  // The tolerance of one and a half frames is 0.025 s, enough for a wait that ends on the first
  // frame past its time. The fight message is due 1 s after the round message and the clock 2 s
  // after it.
  EXPECT_NEAR(r.TimeOf(Msg(BattleMsgType::Fight)) - round, 1, kFrame * 1.5);
  EXPECT_NEAR(r.TimeOf(kTimerOn) - round, 2, kFrame * 1.5);
  const size_t on = r.Find(kTimerOn);
  ASSERT_LT(on + 1, r.events.size());
  EXPECT_EQ(r.events[on + 1].what, kPlayerTask) << "the first turn follows at once";
  EXPECT_EQ(w.rounds[0]->PlayCount(), 1);
  EXPECT_EQ(w.fight->PlayCount(), 1);
  // The round count holds the rounds already finished, so it is still 0 while the first one is
  // being played.
  EXPECT_EQ(w.So().RoundCount(), 0);
  EXPECT_EQ(w.So().PlWinCount(), 0);
}

TEST(GameManagerBattleTest, TaskSequenceClearsOneSecondAfterTheAnswer) {
  FlowWorld w;
  EnterBattle(w);
  const R& r = *w.recorder;
  ASSERT_TRUE(w.RunUntilEvent(R::kClearTask, 20, 1));
  const size_t set = r.Find(kPlayerTask);
  // The search for the answer and the clearing starts at the task's own event, so that anything of
  // the same name recorded before the task is not taken for it.
  const size_t answer = r.Find(R::kAnswerGiven, 0, set);
  const size_t clear = r.Find(R::kClearTask, 0, set);
  const size_t move = r.Find(kEnemyMove);
  ASSERT_LT(clear, move);
  const double wait = r.events[clear].t - r.events[answer].t;
  EXPECT_GE(wait, 1 - kFrame / 2);
  // A wait that looks every 0.1 s may notice the answer that much late and then counts its full
  // second, so up to 1.1 s plus the frame tolerance is in order.
  EXPECT_LE(wait, 1.1 + kFrame * 1.5);
  // The range is half open and yields exactly two names, which proves that the opponent's move
  // follows the clearing with no event in between.
  EXPECT_EQ(r.Names(clear, move + 1), (std::vector<std::string>{R::kClearTask, kEnemyMove}));
}

// One row of the turn table: what both sides answer, and the exact blocks and strikes expected, in
// order. A block is listed before the strike it meets, and an empty list means the turn passes
// with neither.
struct TurnCase {
  const char* name;
  Turn turn;
  std::vector<std::string> strikes;
};

// Each row gets a world of its own, so its turn is always turn 0 and no hit points or events carry
// over from the row before.
TEST(GameManagerBattleTest, TurnTableDecidesBlocksAndTheOrderOfStrikes) {
  using A = AnswerType;
  const std::vector<TurnCase> cases = {
      {"wrong against a block: nothing", Plays(A::Fail, 0, A::Block, 0.1f), {}},
      {"block against a block: nothing", Plays(A::Block, 0.1f, A::Block, 0.15f), {}},
      {"player blocks, no counter", Plays(A::Block, 0.15f, A::X2, 0.5f), {Block(true), Attack(false, A::X2)}},
      {"wrong: the opponent strikes alone", Plays(A::Fail, 0, A::X1, 0.3f), {Attack(false, A::X1)}},
      {"opponent blocks, no counter", Plays(A::X2, 0.55f, A::Block, 0.1f), {Block(false), Attack(true, A::X2)}},
      {"faster player first", Plays(A::X5, 0.95f, A::X1, 0.3f), {Attack(true, A::X5), Attack(false, A::X1)}},
      {"faster opponent first", Plays(A::X1, 0.3f, A::X3, 0.8f), {Attack(false, A::X3), Attack(true, A::X1)}},
      {"a tie goes to the opponent", Plays(A::X2, 0.5f, A::X2, 0.5f), {Attack(false, A::X2), Attack(true, A::X2)}},
      {"a faster block still strikes nothing", Plays(A::Block, 0.19f, A::X1, 0.21f), {Block(true), Attack(false, A::X1)}},
  };
  for (const TurnCase& c : cases) {
    SCOPED_TRACE(c.name);
    FlowWorld w;
    Sturdy(w);
    // The script returns the same turn every time it is asked. It holds a reference to the row,
    // which lives in the vector and so outlasts the world made inside the loop.
    w.hud->script = [&c](int) { return c.turn; };
    EnterBattle(w);
    // Index 1 is the second player's task. Waiting for it shows that the loop goes on even after a
    // turn without strikes, and it gives TurnStrikes the end mark it needs.
    ASSERT_TRUE(w.RunUntilEvent(kPlayerTask, 60, 1)) << "the next turn follows";
    EXPECT_EQ(TurnStrikes(*w.recorder, 0), c.strikes);
    // Every strike ends with its own report before the next one begins.
    const auto attacks = std::count_if(c.strikes.begin(), c.strikes.end(), [](const std::string& s) { return s.rfind(R::kAttack, 0) == 0; });
    // Blocks send no report of their own: the row where the player blocks lists two events but
    // expects one report, and the two rows with an empty list expect none.
    EXPECT_EQ(w.recorder->Count(R::kTurnDone), static_cast<size_t>(attacks));
  }
}

TEST(GameManagerBattleTest, AKnockOutByTheFirstStrikeEndsTheRoundWithoutACounter) {
  FlowWorld w;
  w.fighters->enHp = 10;
  w.fighters->plDmg = 10;
  w.fighters->plHp = 1000;
  // The player's 0.9 beats the opponent's 0.8, so the X1 lands first and takes all 10 hit points.
  // The opponent's X3 was due next and must not appear.
  w.hud->script = [](int) { return Plays(AnswerType::X1, 0.9f, AnswerType::X3, 0.8f); };
  EnterBattle(w);
  const R& r = *w.recorder;
  ASSERT_TRUE(w.RunUntilEvent(R::kLoseMark, 60));
  EXPECT_EQ(TurnStrikes(r, 0), (std::vector<std::string>{Attack(true, AnswerType::X1)}));
  EXPECT_EQ(r.Count(kPlayerTask), 1u) << "the round ends at the next turn head";
  // Not the deciding round: a second, then the lose mark on the opponent's side.
  const size_t off = r.Find(kTimerOff);
  ASSERT_LT(off, r.events.size());
  // The timer goes off as the very next event after the strike's report, so no counter, block or
  // new task slips in between.
  EXPECT_EQ(r.Find(R::kTurnDone) + 1, off);
  EXPECT_FALSE(r.Has(Msg(BattleMsgType::Timeout)));
  EXPECT_NEAR(r.TimeOfPrefix(R::kLoseMark) - r.events[off].t, 1, kFrame * 1.5);
  // The flag names the side that gets the mark: false is the opponent's, who lost this round, and
  // true would be the player's.
  EXPECT_EQ(r.FirstWithPrefix(R::kLoseMark), "UI_BattlePanel.AddLoseMarkUI(false)");
  EXPECT_EQ(w.So().PlWinCount(), 1);
  EXPECT_EQ(w.So().EnWinCount(), 0);
  EXPECT_EQ(w.So().RoundCount(), 1);
  // Index 1 is the set-up of the second round, since the first round had one too. One win does not
  // settle the battle.
  ASSERT_TRUE(w.RunUntilEvent(R::kBattleSet, 5, 1));
  EXPECT_TRUE(w.RunUntilEvent(Msg(BattleMsgType::Round_2), 5));
}

// The returned function changes one value of the built-in tuning and leaves the rest alone.
// FlowWorld applies it to the earlier run's data and to the live data alike. It copies the
// seconds, so it may outlive this call.
auto ShortRounds(int seconds) {
  return [seconds](nlohmann::ordered_json& t) { t["roundTime_s"] = seconds; };
}

TEST(GameManagerBattleTest, ClockRunningOutDuringTheTaskLetsTheTurnFinish) {
  // The clock reports 4 s into the round; the player answers 4.7 s in.
  FlowWorld w({.tuning = ShortRounds(3)});
  Sturdy(w);
  w.hud->script = [](int) {
    Turn t = Plays(AnswerType::X5, 0.95f, AnswerType::X1, 0.3f);
    // The delay pushes the answer past the end of the short clock while the task is still open.
    // With the default delay the order checked below would not be certain.
    t.player.after_s = 2.0;
    return t;
  };
  EnterBattle(w);
  const R& r = *w.recorder;
  ASSERT_TRUE(w.RunUntilEvent(R::kLoseMark, 60));
  const size_t timeOut = r.Find(R::kRoundTimeOut);
  EXPECT_LT(timeOut, r.Find(R::kAnswerGiven)) << "the clock ran out while the task was open";
  // Both strikes still happen although time is up: the clock is acted on at the next turn head,
  // not in the middle of a turn.
  EXPECT_EQ(TurnStrikes(r, 0), (std::vector<std::string>{Attack(true, AnswerType::X5), Attack(false, AnswerType::X1)}));
  EXPECT_EQ(r.Count(kPlayerTask), 1u);
  // Both stand: decided on points, two seconds after the message.
  const double msg = r.TimeOf(Msg(BattleMsgType::Timeout));
  ASSERT_GT(msg, 0);
  EXPECT_GT(r.Find(Msg(BattleMsgType::Timeout)), r.Find(kTimerOff));
  // A round decided on points waits 2 s before the lose mark, where a knock-out waits 1 s.
  EXPECT_NEAR(r.TimeOfPrefix(R::kLoseMark) - msg, 2, kFrame * 1.5);
  EXPECT_EQ(w.timeout->PlayCount(), 1);
  EXPECT_EQ(w.So().PlWinCount(), 1) << "more hit points wins";
}

TEST(GameManagerBattleTest, KnockOutInTheTimedOutTurnCountsAsAKnockOut) {
  FlowWorld w({.tuning = ShortRounds(3)});
  w.fighters->enHp = 5;
  w.fighters->plHp = 1000;
  // Five blows of 1 use up exactly the opponent's 5 hit points, so the knock-out falls in the same
  // turn in which the clock has already run out.
  w.fighters->plDmg = 1;  // five blows of X5
  w.hud->script = [](int) {
    Turn t = Plays(AnswerType::X5, 0.95f, AnswerType::X1, 0.3f);
    t.player.after_s = 2.0;
    return t;
  };
  EnterBattle(w);
  ASSERT_TRUE(w.RunUntilEvent(R::kLoseMark, 60));
  const R& r = *w.recorder;
  EXPECT_TRUE(r.Has(R::kRoundTimeOut));
  // The knock-out is looked at before the clock: the time-out was reported, yet its message is not
  // shown and the wait is the 1 s of a knock-out.
  EXPECT_FALSE(r.Has(Msg(BattleMsgType::Timeout)));
  EXPECT_EQ(TurnStrikes(r, 0), (std::vector<std::string>{Attack(true, AnswerType::X5)}));
  EXPECT_NEAR(r.TimeOfPrefix(R::kLoseMark) - r.TimeOf(kTimerOff), 1, kFrame * 1.5);
}

TEST(GameManagerBattleTest, TimeOutWithEqualHitPointsGoesToTheOpponent) {
  FlowWorld w({.tuning = ShortRounds(3)});
  w.fighters->plHp = w.fighters->enHp = 100;
  // A wrong answer against a block strikes nothing, so both sides stay at 100 however many turns
  // fit into the round.
  w.hud->script = [](int) { return Plays(AnswerType::Fail, 0, AnswerType::Block, 0.1f); };
  EnterBattle(w);
  ASSERT_TRUE(w.RunUntilEvent(R::kLoseMark, 60));
  const R& r = *w.recorder;
  EXPECT_TRUE(r.Has(Msg(BattleMsgType::Timeout)));
  EXPECT_EQ(r.FirstWithPrefix(R::kLoseMark), "UI_BattlePanel.AddLoseMarkUI(true)");
  EXPECT_EQ(w.So().EnWinCount(), 1);
  EXPECT_EQ(w.So().PlWinCount(), 0);
}

TEST(GameManagerBattleTest, DecidingRoundOnPointsHasNoFinishingMoveAndKeepsTheHud) {
  FlowWorld w({.tuning = ShortRounds(3)});
  Sturdy(w);
  w.hud->script = [](int) { return Plays(AnswerType::X5, 0.95f, AnswerType::X1, 0.3f); };
  EnterBattle(w);
  ASSERT_TRUE(w.RunUntilEvent(Show(UIPanelType::Result), 120));
  const R& r = *w.recorder;
  EXPECT_EQ(r.Count(Msg(BattleMsgType::Timeout)), 2u);
  EXPECT_FALSE(r.Has(kFinishingTask));
  // The battle panel is hidden only for a finishing move, and that needs a knock-out in the
  // deciding round. Here both rounds end on points.
  EXPECT_FALSE(r.Has(Hide(UIPanelType::Battle)));
  EXPECT_EQ(r.CountPrefix(R::kAttack), r.Count(R::kTurnDone));
  EXPECT_TRUE(r.Has("Fighter.Victory(true)"));
}

// Every battle has two or three rounds, and each begins with 0, 1 or 2 rounds behind it.
TEST(GameManagerBattleTest, BattlesLastTwoOrThreeRounds) {
  const struct {
    const char* name;
    std::function<Turn(int)> script;
    size_t rounds;
    bool win;
  } cases[] = {
      {"player wins every round", [](int) { return Plays(AnswerType::X5, 0.95f, AnswerType::X1, 0.3f); }, 2, true},
      {"opponent wins every round", [](int) { return Plays(AnswerType::Fail, 0, AnswerType::X5, 0.9f); }, 2, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FlowWorld w;
    // One X5 settles a round: five blows of 10 are more than the 30 hit points, so each round ends
    // by knock-out in its first turn.
    w.fighters->plHp = w.fighters->enHp = 30;
    w.fighters->plDmg = w.fighters->enDmg = 10;
    w.hud->script = c.script;
    std::vector<int> roundCounts;
    // The round count is read at the moment of each set-up, because it moves on later. For a
    // battle of two rounds the list must be 0, 1.
    w.recorder->onEvent = [&](const std::string& e) {
      if (e == R::kBattleSet) roundCounts.push_back(w.So().RoundCount());
    };
    EnterBattle(w);
    ASSERT_TRUE(w.RunUntilEvent(Show(UIPanelType::Result), 300));
    EXPECT_EQ(roundCounts.size(), c.rounds);
    for (size_t i = 0; i < roundCounts.size(); ++i) EXPECT_EQ(roundCounts[i], static_cast<int>(i));
    EXPECT_EQ(w.recorder->Has("Fighter.Victory(true)"), c.win);
  }
  // Rounds shared one each: a third decides.
  FlowWorld w;
  w.fighters->plHp = w.fighters->enHp = 30;
  w.fighters->plDmg = w.fighters->enDmg = 10;
  // Shared by the two callbacks below: the recorder's stores the current round at each set-up, and
  // the script reads it when the turn is asked for. Round 0 goes to the player, round 1 to the
  // opponent and round 2 to the player, which gives 2 to 1.
  int round = 0;
  w.recorder->onEvent = [&](const std::string& e) {
    if (e == R::kBattleSet) round = w.So().RoundCount();
  };
  w.hud->script = [&round](int) {
    return round == 1 ? Plays(AnswerType::Fail, 0, AnswerType::X5, 0.9f) : Plays(AnswerType::X5, 0.95f, AnswerType::X1, 0.3f);
  };
  EnterBattle(w);
  ASSERT_TRUE(w.RunUntilEvent(Show(UIPanelType::Result), 300));
  EXPECT_EQ(w.recorder->Count(R::kBattleSet), 3u);
  EXPECT_TRUE(w.recorder->Has(Msg(BattleMsgType::Round_3)));
  EXPECT_EQ(w.rounds[2]->PlayCount(), 1);
  EXPECT_EQ(w.So().PlWinCount(), 2);
  EXPECT_EQ(w.So().EnWinCount(), 1);
}

TEST(GameManagerBattleTest, PlayersFinishingMoveInTheDecidingRound) {
  // A wrong answer is tried as well because the finishing strike is carried out either way, with
  // that answer passed on to the fighter.
  for (AnswerType answer : {AnswerType::X5, AnswerType::Fail}) {
    SCOPED_TRACE(EnumName(answer));
    FlowWorld w;
    w.fighters->plHp = 1000;
    w.fighters->enHp = 10;
    w.fighters->plDmg = 10;
    w.hud->script = [](int) { return Plays(AnswerType::X1, 0.9f, AnswerType::X3, 0.8f); };
    w.hud->fatality = Answer{answer, 1.0f, 5.0};  // no time limit: a slow answer still counts
    EnterBattle(w);
    ASSERT_TRUE(w.RunUntilEvent(Show(UIPanelType::Result), 120));
    const R& r = *w.recorder;
    EXPECT_EQ(r.Count(kFinishingTask), 1u);
    // Index 1 is the end of the second round, the deciding one, as the player has won both.
    // Counting from it, entry 6 is the strike's report and entry 7 the lose mark.
    const size_t off = r.Find(kTimerOff, 1);
    ASSERT_LT(off + 7, r.events.size());
    const std::vector<std::string> expected = {kTimerOff,
                                               kFinishingTask,
                                               R::kAnswerGiven,
                                               R::kClearTask,
                                               Hide(UIPanelType::Battle),
                                               Attack(true, answer, true),
                                               R::kTurnDone,
                                               "UI_BattlePanel.AddLoseMarkUI(false)",
                                               "Fighter.Victory(true)",
                                               "UI_ResultPanel.UpdateUI(true)",
                                               Show(UIPanelType::Result)};
    EXPECT_EQ(r.Names(off, off + expected.size()), expected);
    // The end of the strike is noticed within 0.1 s, then a second passes.
    EXPECT_GE(r.events[off + 7].t - r.events[off + 6].t, 1 - kFrame / 2);
    EXPECT_LE(r.events[off + 7].t - r.events[off + 6].t, 1.1 + kFrame * 1.5);
    EXPECT_FALSE(r.Has(Msg(BattleMsgType::Timeout)));
  }
}

TEST(GameManagerBattleTest, OpponentsFinishingMoveUsesItsLastAnswer) {
  FlowWorld w;
  w.fighters->plHp = 10;
  w.fighters->enHp = 1000;
  w.fighters->enDmg = 10;
  w.hud->script = [](int) { return Plays(AnswerType::Fail, 0, AnswerType::X2, 0.5f); };
  EnterBattle(w);
  ASSERT_TRUE(w.RunUntilEvent(Show(UIPanelType::Result), 120));
  const R& r = *w.recorder;
  const size_t off = r.Find(kTimerOff, 1);
  ASSERT_LT(off + 1, r.events.size());
  // The opponent gets no task for its finishing move. The strike repeats the X2 of its last turn,
  // now with the finishing flag set.
  EXPECT_EQ(r.Names(off, off + 6), (std::vector<std::string>{kTimerOff, Hide(UIPanelType::Battle),
                                                              Attack(false, AnswerType::X2, true), R::kTurnDone,
                                                              "UI_BattlePanel.AddLoseMarkUI(true)", "Fighter.Victory(false)"}));
  // Without a task to fill the gap, the loop waits 1 s after the knock-out before it hides the
  // panel and strikes.
  EXPECT_NEAR(r.events[off + 1].t - r.events[off].t, 1, kFrame * 1.5);
  EXPECT_FALSE(r.Has(kFinishingTask));
}

TEST(GameManagerBattleTest, WonBattleFillsTheResultThenRewardsThenWaitsForTheConfirmation) {
  FlowWorld w;
  w.fighters->plHp = 1000;
  w.fighters->enHp = 10;
  w.fighters->plDmg = 10;
  // The confirmation must come later than the 20 s of waiting below and earlier than the 20 s
  // allowed after that: 30 lies between 20 and 40.
  w.panels->confirm_s = 30;
  EnterBattle(w);
  Data& d = w.Save();
  // These are copies taken before the rewards. The reference d follows the live save, so it shows
  // the new values once the result is up.
  const int coins = d.Coins(), wins = d.TotalWinCount(), rankExp = d.RankExp(), winCount = d.WinCount();
  const auto skins = d.SkinSaves();
  ASSERT_TRUE(w.RunUntilEvent(Show(UIPanelType::Result), 120));
  // The panel noted the coins and wins at the moment it was filled. The old numbers there and the
  // new ones in the save prove the order: fill first, reward second.
  EXPECT_EQ(w.panels->coinsWhenFilled, coins) << "filled before the rewards";
  EXPECT_EQ(w.panels->winsWhenFilled, wins);
  EXPECT_EQ(w.panels->resultWin, true);
  EXPECT_EQ(d.Coins(), coins + w.So().CoinsPerWin());
  EXPECT_EQ(d.TotalWinCount(), wins + 1);
  EXPECT_EQ(d.RankExp(), rankExp + w.So().RankExpPerWin());
  EXPECT_EQ(d.WinCount(), winCount + 1);
  EXPECT_NE(d.SkinSaves(), skins) << "a win brings the next skin closer";
  const R& r = *w.recorder;
  const size_t shown = r.Find(Show(UIPanelType::Result));
  EXPECT_EQ(r.Names(shown + 1, shown + 3),
            (std::vector<std::string>{Describe(R::kVictoryEvent, wins + 1), R::kBattleCompleted}));
  // Nothing until the player confirms, however long that takes.
  w.Seconds(20);
  EXPECT_FALSE(r.Has(R::kReview));
  EXPECT_FALSE(r.Has(R::kGoToLobby));
  ASSERT_TRUE(w.RunUntilEvent(R::kResultConfirmed, 20));
  // The confirmation is noticed by a wait that looks at intervals, so the events after it need a
  // moment to appear.
  w.Seconds(0.2);
  const size_t confirmed = r.Find(R::kResultConfirmed);
  EXPECT_EQ(r.Names(confirmed + 1, confirmed + 3), (std::vector<std::string>{R::kReview, R::kGoToLobby}));
  EXPECT_TRUE(d.WasReviewRequested());
  // Index 1, since the lobby was already shown once before the battle.
  ASSERT_TRUE(w.RunUntilEvent(Show(UIPanelType::Lobby), 5, 1));
  EXPECT_FALSE(w.gm->IsBusy()) << "no sequence is left waiting once the battle is over";
  EXPECT_FALSE(w.So().BattleMode());
}

TEST(GameManagerBattleTest, LostBattleChangesDifficultyAndExperienceOnly) {
  FlowWorld w;
  w.fighters->plHp = 10;
  w.fighters->enHp = 1000;
  w.fighters->enDmg = 10;
  w.hud->script = [](int) { return Plays(AnswerType::Fail, 0, AnswerType::X2, 0.5f); };
  EnterBattle(w);
  Data& d = w.Save();
  // A full copy, not a reference, so that later changes to the save can be compared with it.
  const Data before = d;
  ASSERT_TRUE(w.RunUntilEvent(Show(UIPanelType::Result), 120));
  EXPECT_EQ(w.panels->resultWin, false);
  EXPECT_EQ(d.Coins(), before.Coins());
  EXPECT_EQ(d.TotalWinCount(), before.TotalWinCount());
  EXPECT_EQ(d.SkinSaves(), before.SkinSaves());
  EXPECT_EQ(d.LoseCount(), before.LoseCount() + 1);
  EXPECT_EQ(d.RankExp(), before.RankExp() + w.So().RankExpPerLose());
  EXPECT_FALSE(w.recorder->CountPrefix(R::kVictoryEvent));
  ASSERT_TRUE(w.RunUntilEvent(R::kGoToLobby, 10));
  EXPECT_EQ(w.recorder->Count(R::kReview), 1u) << "a lost first battle asks for the review too";
}

TEST(GameManagerBattleTest, ReviewIsRequestedAfterTheFirstConfirmedResultOnly) {
  FlowWorld w;
  w.fighters->plHp = 1000;
  w.fighters->enHp = 10;
  w.fighters->plDmg = 10;
  for (int battle = 0; battle < 2; ++battle) {
    if (battle == 0)
      EnterBattle(w);
    else {
      // EnterBattle cannot serve here: the recorder keeps the first battle's events, so its waits
      // would be met at once by old ones. The indices grow with the battle for the same reason,
      // and the lobby's is one higher because of its showing at the start.
      GameManager::GoToBattleAction.Publish();
      ASSERT_TRUE(w.RunUntilEvent(R::kBattleStarted, 10, 1));
    }
    ASSERT_TRUE(w.RunUntilEvent(R::kGoToLobby, 120, static_cast<size_t>(battle)));
    ASSERT_TRUE(w.RunUntilEvent(Show(UIPanelType::Lobby), 5, static_cast<size_t>(battle + 1)));
  }
  EXPECT_EQ(w.recorder->Count(R::kReview), 1u);
  EXPECT_EQ(w.recorder->Count(R::kBattleCompleted), 2u);
}

TEST(GameManagerBattleTest, SaveThatAskedForTheReviewNeverAsksAgain) {
  // The change goes into the save document of the earlier run, so this also shows that the flag
  // survives saving and loading.
  FlowWorld w({.save = [](Data& d) { d.SetWasReviewRequested(true); }});
  w.fighters->enHp = 10;
  w.fighters->plDmg = 10;
  EnterBattle(w);
  ASSERT_TRUE(w.RunUntilEvent(R::kGoToLobby, 120));
  EXPECT_FALSE(w.recorder->Has(R::kReview));
}

TEST(GameManagerBattleTest, TutorialThatIsNeverDoneHoldsTheFirstRound) {
  FlowWorld w({.tutorialDone = false});
  // With a negative time the panel never finishes the tutorial by itself, so the flag set by hand
  // further down is all that can release the round.
  w.panels->tutorial_s = -1;
  ASSERT_TRUE(w.RunUntilEvent(R::kStartTutorial, 10));
  w.Seconds(200);
  EXPECT_FALSE(w.recorder->Has(Msg(BattleMsgType::Round_1)));
  // Still one start after 200 s: the loop waits for the flag and does not start the tutorial
  // again.
  EXPECT_EQ(w.recorder->Count(R::kStartTutorial), 1u);
  w.Save().SetIsTutorialDone(true);
  w.Seconds(0.2);
  EXPECT_TRUE(w.recorder->Has(Msg(BattleMsgType::Round_1)));
}

TEST(GameManagerBattleTest, StrikeThatNeverEndsHoldsTheLoopUntilTheRetreat) {
  FlowWorld w;
  Sturdy(w);
  // The fighter strikes but never reports the end, and the loop has no time limit for that report.
  // It stays at the first strike until something stops it.
  w.fighters->reportTurnDone = false;
  EnterBattle(w);
  ASSERT_TRUE(w.RunUntilEvent(R::kAttack + std::string("(true, X5, false)"), 30));
  w.Seconds(300);
  EXPECT_EQ(w.recorder->CountPrefix(R::kAttack), 1u);
  EXPECT_EQ(w.recorder->Count(kPlayerTask), 1u);
  EXPECT_TRUE(w.gm->IsBusy());
  GameManager::RetreatAction.Publish();
  ASSERT_TRUE(w.RunUntilEvent(Show(UIPanelType::Lobby), 5, 1));
  // Long enough for a loop that was merely held up to open another task, which would raise the
  // count to 2.
  w.Seconds(200);
  EXPECT_EQ(w.recorder->Count(kPlayerTask), 1u) << "the stopped loop never comes back";
  EXPECT_FALSE(w.gm->IsBusy());
}

TEST(GameManagerBattleTest, LeavingDuringTheOpponentsAttackStopsEverythingAndChangesNoCount) {
  FlowWorld w;
  Sturdy(w);
  // Five blows of 0.6 s make the attack last about 3 s, so 1 s after its start it is still under
  // way. The check of attacking below confirms this before the retreat.
  w.fighters->blow_s = 0.6;
  w.hud->script = [](int) { return Plays(AnswerType::Fail, 0, AnswerType::X5, 0.9f); };
  EnterBattle(w);
  const R& r = *w.recorder;
  ASSERT_TRUE(w.RunUntilEvent(Attack(false, AnswerType::X5), 30));
  w.Seconds(1.0);
  ASSERT_TRUE(w.fighters->attacking);
  const Data before = w.Save();
  // The settings panel pauses the battle; its leave button retreats.
  UICtrl::ShowUIPanelAction.Publish(UIPanelType::Settings);
  EXPECT_EQ(w.engine.Clock().timeScale, 0);
  w.Seconds(1);
  // Marks the end of the log before the retreat, so the checks below look only at what it causes.
  const size_t from = r.events.size();
  GameManager::RetreatAction.Publish();
  // No frame is run between the publishing and this check, so the whole sequence takes place
  // inside the Publish call. The fighters and the battle display stop before the lobby is asked
  // for, and the pause is lifted last.
  EXPECT_EQ(r.Names(from, from + 6),
            (std::vector<std::string>{R::kRetreat, R::kFighterStop, R::kHudStop, R::kGoToLobby, R::kHideAll,
                                      Describe(R::kSetPause, false)}));
  EXPECT_FALSE(w.fighters->attacking);
  // With the time scale left at 0, waits on game time would not move and the lobby would never be
  // shown.
  EXPECT_EQ(w.engine.Clock().timeScale, 1) << "the clock runs again before the lobby's first wait";
  ASSERT_TRUE(w.RunUntilEvent(Show(UIPanelType::Lobby), 5, 1));
  w.Seconds(30);
  EXPECT_EQ(w.Save(), before) << "no win, loss, coin or experience changes";
  // These names are compared as prefixes, so they cover either side and any answer. One match in
  // the 30 s after the retreat means some part of the battle was still running.
  for (const char* e : {R::kTurnDone, R::kLoseMark, R::kBattleCompleted, R::kResultUpdate, R::kAnswerGiven, R::kVictory,
                        R::kAttack, R::kSetTask})
    EXPECT_TRUE(r.NamesWithPrefix(e, from).empty()) << e << " after the retreat";
  EXPECT_FALSE(w.gm->IsBusy());
  EXPECT_FALSE(w.So().BattleMode());
}

}  // namespace
}  // namespace td::flowtest
