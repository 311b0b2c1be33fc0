// Whole games, headless, from a fresh data folder with fixed seeds: the first start and the
// tutorial battle, answering, blocking, the round ends, the finishing move, the result and the
// rewards, the review, the lobby and the second battle; and leaving a battle midway.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/Input.h"
#include "scenario/BattleInvariants.h"
#include "scenario/ScenarioGame.h"

namespace td::scenario {
namespace {

using R = Recorder;
using flowtest::Describe;
using flowtest::Msg;
using flowtest::Show;


const std::string kTaskTxt = "UI_BattlePanel.taskTxt";
const std::string kPlHitSlider = "UI_BattlePanel.plHitSlider";
const std::string kSettingsBtn = "UI_BattlePanel.settingsBtn";
const std::string kLeaveBtn = "UI_SettingsPanel.goToLobbyBtn";

int TutorialPageCount(ScenarioGame& g) {
  int n = 0;
  while (g.E().Controls().Find(Bot::TutorialButtonName(n))) ++n;
  return n;
}

// Watches every frame of a game for the invariants of any battle.
BattleInvariants* Watch(ScenarioGame& g) {
  auto* inv = g.E().Root()->AddChild("Invariants")->AddComponent<BattleInvariants>();
  inv->so = &g.So();
  g.everyFrame = [&g, inv] { inv->Check(g.Now()); };
  return inv;
}

std::string Right(ScenarioGame& g) { return Bot::AnswerButtonName(g.So().RightAnswerId()); }
std::string Wrong(ScenarioGame& g) { return Bot::AnswerButtonName((g.So().RightAnswerId() + 1) % Bot::kAnswerButtons); }

// The first start of a fresh install, through the tutorial battle, into the lobby and through
// the second battle with its opponent presentation.
TEST(WholeBattleTest, FirstStartTutorialBattleLobbyAndSecondBattle) {
  ScenarioGame g({.seed = 1, .bot = BotSettings{1.0, 0.4}});
  ASSERT_EQ(g.Missing(), "") << "the scene is incomplete";
  BattleInvariants* inv = Watch(g);
  g.BotOn(false);
  const R& r = *g.recorder;

  // The loading panel comes first.
  g.Frame();
  EXPECT_TRUE(g.PanelShown("Loading"));
  EXPECT_EQ(r.FirstWithPrefix(R::kShow), Show(UIPanelType::Loading));

  // No lobby and no opponent presentation before the tutorial is done.
  const int pages = TutorialPageCount(g);
  ASSERT_GE(pages, 3) << "the tutorial explains the slider, the grades and blocking";
  bool lobbySeen = false, selectionSeen = false;
  auto watchPanels = [&] {
    json p = g.Panels();
    lobbySeen = lobbySeen || p.value("Lobby", false);
    selectionSeen = selectionSeen || p.value("Selection", false);
  };
  ASSERT_TRUE(g.RunUntil(
      [&] {
        watchPanels();
        return g.Pressable(Bot::TutorialButtonName(0));
      },
      20));
  EXPECT_TRUE(g.PanelShown("Tutorial"));

  // The pages in order, each alone; the round message only after the last.
  for (int page = 0; page < pages; ++page) {
    SCOPED_TRACE("page " + std::to_string(page));
    ASSERT_TRUE(g.RunUntil([&] { return g.Pressable(Bot::TutorialButtonName(page)); }, 2));
    for (int other = 0; other < pages; ++other) {
      if (other == page) continue;
      EXPECT_FALSE(g.Active(Bot::TutorialButtonName(other))) << "page " << other << " is up too";
    }
    EXPECT_FALSE(r.Has(Msg(BattleMsgType::Round_1)));
    EXPECT_FALSE(g.Save().IsTutorialDone());
    g.Seconds(0.5);
    ASSERT_TRUE(g.Click(Bot::TutorialButtonName(page))) << g.lastClickReply.dump();
  }
  const double lastPage = g.Now();
  ASSERT_TRUE(g.RunUntilEvent(Msg(BattleMsgType::Round_1), 2));
  EXPECT_GE(r.TimeOf(Msg(BattleMsgType::Round_1)), lastPage);
  EXPECT_TRUE(g.Save().IsTutorialDone());
  EXPECT_TRUE(g.PanelShown("Battle"));
  EXPECT_FALSE(lobbySeen);
  EXPECT_FALSE(selectionSeen);
  EXPECT_FALSE(r.Has(Show(UIPanelType::Lobby)));
  EXPECT_FALSE(r.Has(Show(UIPanelType::Selection)));

  // The answer clock running out: a fail, only the right button marked.
  ASSERT_TRUE(g.RunUntil([&] { return g.TaskOpen(); }, 10));
  ASSERT_TRUE(g.RunUntil([&] { return !g.TaskOpen(); }, g.So().AnswerTime_s() + 0.5));
  EXPECT_EQ(g.Battle()["PlayerAnswerType"], "Fail");
  EXPECT_EQ(g.Battle()["PlayerAnswer_f"], 0.0);
  EXPECT_EQ(g.TextOf(kTaskTxt), "Fail");

  // A wrong answer: a fail.
  ASSERT_TRUE(g.RunUntil([&] { return g.TaskOpen(); }, 30));
  ASSERT_TRUE(g.Click(Wrong(g)));
  EXPECT_EQ(g.Battle()["PlayerAnswerType"], "Fail");
  EXPECT_EQ(g.TextOf(kTaskTxt), "Fail");
  EXPECT_FALSE(g.Click(Right(g))) << "one answer per task: the buttons close at the first";

  // A right answer graded by where the slider stood: 1.5 s into a 6 s clock is about 0.75.
  ASSERT_TRUE(g.RunUntil([&] { return g.TaskOpen(); }, 30));
  g.Seconds(1.5);
  ASSERT_TRUE(g.Click(Right(g)));
  const float value = g.Battle()["PlayerAnswer_f"].get<float>();
  EXPECT_NEAR(value, 1 - 1.5 / g.So().AnswerTime_s(), 0.03);
  const AnswerType graded = g.So().GetAnswerTypeByHitSliderValue(value);
  EXPECT_EQ(g.Battle()["PlayerAnswerType"], std::string(EnumName(graded)));
  EXPECT_EQ(g.TextOf(kTaskTxt), std::string(EnumName(graded)));

  // A block: against a striking opponent a late right answer blocks; against a blocking one a
  // fast answer strikes into its block.
  ASSERT_TRUE(g.RunUntil([&] { return g.TaskOpen(); }, 30));
  const bool enemyBlocks = g.So().EnemyAnswerType() == AnswerType::Block;
  const size_t before = r.events.size();
  if (!enemyBlocks) g.Seconds(g.So().AnswerTime_s() * 0.9);
  ASSERT_TRUE(g.Click(Right(g)));
  EXPECT_EQ(g.Battle()["PlayerAnswerType"], enemyBlocks ? "X5" : "Block");
  ASSERT_TRUE(g.RunUntil([&] { return g.TaskOpen() || r.FindPrefix(R::kRoundTimer + std::string("(false)"), 0, before) < r.events.size(); }, 40));
  EXPECT_LT(r.Find(Describe(R::kPrepareToBlock, !enemyBlocks), 0, before), r.events.size());
  EXPECT_LT(r.Find(Msg(enemyBlocks ? BattleMsgType::En_Block : BattleMsgType::Pl_Block), 0, before), r.events.size());

  // The bot fights on: knock-outs, the stun and the finishing move in the deciding round.
  const int coins = g.Save().Coins();
  std::optional<int> coinsWhenFilled;
  std::optional<bool> stunnedAtFinishingTask;
  bool sliderHiddenAtFinishingTask = false;
  std::string finishingText;
  g.recorder->onEvent = [&](const std::string& e) {
    if (e.rfind(R::kResultUpdate, 0) == 0) coinsWhenFilled = g.Save().Coins();
    if (e == "UI_BattlePanel.SetTaskUI(true, true)") {
      stunnedAtFinishingTask = g.State()["fighters"]["enemy"].value("stunned", false);
    }
  };
  g.BotOn(true);
  ASSERT_TRUE(g.RunUntil(
      [&] {
        if (r.Has("UI_BattlePanel.SetTaskUI(true, true)") && finishingText.empty()) {
          sliderHiddenAtFinishingTask = sliderHiddenAtFinishingTask || (g.TaskOpen() && !g.Active(kPlHitSlider));
          if (g.TextOf(kTaskTxt) == "FATALITY") finishingText = "FATALITY";
        }
        return g.PanelShown("Result");
      },
      400));
  EXPECT_TRUE(r.Has(Msg(BattleMsgType::KO)));
  ASSERT_TRUE(r.Has("UI_BattlePanel.SetTaskUI(true, true)")) << "the player won: the finishing move is the player's";
  EXPECT_EQ(stunnedAtFinishingTask, true);
  EXPECT_TRUE(sliderHiddenAtFinishingTask) << "no hit slider in the finishing task";
  EXPECT_EQ(finishingText, "FATALITY");
  EXPECT_TRUE(r.Has(Describe(R::kHide, UIPanelType::Battle)));
  EXPECT_TRUE(r.Has(Describe(R::kAttack, true, AnswerType::X5, true)));
  EXPECT_TRUE(r.Has(R::kSparks));
  EXPECT_TRUE(r.Has("Fighter.Victory(true)"));

  // The result is filled before the rewards.
  EXPECT_EQ(coinsWhenFilled, coins);
  EXPECT_EQ(g.Save().Coins(), coins + g.So().CoinsPerWin());
  EXPECT_EQ(g.Save().TotalWinCount(), 1);
  EXPECT_EQ(g.TextOf("UI_ResultPanel.resultTxt"), "VICTORY");

  // Confirmed: the review once, then the lobby.
  EXPECT_FALSE(r.Has(R::kReview));
  ASSERT_TRUE(g.RunUntilEvent(R::kResultConfirmed, 20));
  ASSERT_TRUE(g.RunUntil([&] { return g.PanelShown("Lobby"); }, 5));
  EXPECT_EQ(r.Count(R::kReview), 1u);
  EXPECT_TRUE(g.Save().WasReviewRequested());
  json s = g.State();
  EXPECT_FALSE(s["panels"]["Loading"]);
  EXPECT_FALSE(s["panels"]["Result"]);
  EXPECT_FALSE(s["panels"]["Battle"]);
  EXPECT_EQ(s["level"], "Lobby");
  EXPECT_EQ(s["battle"]["BattleMode"], false);
  EXPECT_EQ(s["fighters"]["enemy"]["shown"], false);
  EXPECT_EQ(s["fighters"]["player"]["shown"], true);
  EXPECT_FALSE(g.host->GetGameManager()->IsBusy());

  // The second battle: the bot presses start; the opponent is presented.
  ASSERT_TRUE(g.RunUntilEvent(R::kGoToBattle, 5, 1));
  ASSERT_TRUE(g.RunUntilEvent(Show(UIPanelType::Selection), 5));
  const double shown = r.TimeOf(Show(UIPanelType::Selection));
  EXPECT_NEAR(shown - r.events[r.Find(R::kGoToBattle, 1)].t, 1, kFrame * 1.5);
  ASSERT_TRUE(g.RunUntilEvent(R::kSelectionDone, 5));
  EXPECT_NEAR(r.TimeOf(R::kSelectionDone) - shown, 2, kFrame * 1.5);
  ASSERT_TRUE(g.RunUntilEvent(R::kBattleStarted, 5, 1));
  EXPECT_TRUE(g.PanelShown("Battle"));
  EXPECT_FALSE(g.PanelShown("Selection"));
  ASSERT_TRUE(g.RunUntilEvent(R::kGoToLobby, 400, 1));
  ASSERT_TRUE(g.RunUntil([&] { return g.PanelShown("Lobby"); }, 5));
  EXPECT_EQ(r.Count(R::kReview), 1u) << "never again for this save";
  EXPECT_EQ(inv->faults, std::vector<std::string>{});
  EXPECT_EQ(inv->tasks, inv->answers);
  EXPECT_EQ(inv->strikes, inv->strikeEnds);
}

// Short rounds that nobody finishes by knock-out: the clock decides, and the deciding round has
// no finishing move.
TEST(WholeBattleTest, RoundsDecidedByTimeOut) {
  ScenarioGame g({.seed = 5, .bot = BotSettings{1.0, 0.2}, .tuning = [](nlohmann::ordered_json& t) { t["roundTime_s"] = 9; }});
  ASSERT_EQ(g.Missing(), "") << "the scene is incomplete";
  BattleInvariants* inv = Watch(g);
  const R& r = *g.recorder;
  ASSERT_TRUE(g.RunUntilEvent(Show(UIPanelType::Result), 400));
  EXPECT_GE(r.Count(Msg(BattleMsgType::Timeout)), 1u);
  EXPECT_GE(r.Count(R::kRoundTimeOut), 1u);
  const size_t firstTimeOut = r.Find(Msg(BattleMsgType::Timeout));
  EXPECT_EQ(r.FindPrefix(R::kLoseMark), r.FindPrefix(R::kLoseMark, 0, firstTimeOut)) << "the first round ended on time";
  if (r.Count(Msg(BattleMsgType::Timeout)) == r.Count(R::kBattleSet)) {
    EXPECT_FALSE(r.Has("UI_BattlePanel.SetTaskUI(true, true)")) << "no finishing move after a time-out";
    EXPECT_FALSE(r.Has(Describe(R::kHide, UIPanelType::Battle)));
  }
  EXPECT_EQ(inv->faults, std::vector<std::string>{});
}

// Leaving from the settings panel while the opponent strikes: both fighters and the HUD stop at
// once, no count changes, the clock runs again and the lobby comes.
TEST(WholeBattleTest, LeavingDuringTheOpponentsAttack) {
  ScenarioGame g({.seed = 3, .bot = BotSettings{1.0, 0.2}});
  ASSERT_EQ(g.Missing(), "") << "the scene is incomplete";
  BattleInvariants* inv = Watch(g);
  const R& r = *g.recorder;
  // The tutorial battle cannot be left; the second can.
  ASSERT_TRUE(g.RunUntilEvent(R::kBattleStarted, 400, 1));
  g.GetBot()->SetSettings({0.0, 0.2});  // every answer wrong: the opponent strikes
  std::string lastAttack;
  g.recorder->onEvent = [&lastAttack](const std::string& e) {
    if (e.rfind(R::kAttack, 0) == 0) lastAttack = e;
  };
  ASSERT_TRUE(g.RunUntil([&] { return inv->StrikeOpen() && lastAttack.rfind("Fighter.Attack(false", 0) == 0; }, 200));
  g.Seconds(0.3);
  ASSERT_TRUE(inv->StrikeOpen()) << "the opponent is still striking";
  g.BotOn(false);
  const json before = g.State()["data"];
  const int plHp = g.So().PlCurrHp();
  ASSERT_TRUE(g.Click(kSettingsBtn)) << g.lastClickReply.dump();
  EXPECT_TRUE(g.PanelShown("Settings"));
  EXPECT_EQ(g.E().Clock().timeScale, 0);
  g.Seconds(1);
  EXPECT_EQ(g.So().PlCurrHp(), plHp) << "paused";
  ASSERT_TRUE(g.Pressable(kLeaveBtn));
  const size_t asked = r.events.size();
  ASSERT_TRUE(g.Click(kLeaveBtn)) << g.lastClickReply.dump();
  g.Seconds(0.5);
  EXPECT_EQ(r.Find(R::kRetreat, 0, asked), r.events.size()) << "Leave battle only asks";
  EXPECT_EQ(g.E().Clock().timeScale, 0) << "still paused";
  const size_t from = r.events.size();
  ASSERT_TRUE(g.Click("UI_SettingsPanel.confirmLeaveBtn")) << g.lastClickReply.dump();
  // The recorder hears after the game manager, so nested publications come first in its list.
  EXPECT_EQ(r.Names(from, from + 2), (std::vector<std::string>{R::kFighterStop, R::kHudStop}));
  EXPECT_EQ(r.Find(R::kRetreat, 0, from) < r.events.size(), true);
  EXPECT_EQ(r.Find(R::kGoToLobby, 0, from) < r.events.size(), true);
  EXPECT_EQ(g.E().Clock().timeScale, 1) << "the clock runs again";
  g.Seconds(0.5);
  EXPECT_TRUE(r.NamesWithPrefix(R::kHurt, from).empty()) << "the opponent's blows stop at once";
  EXPECT_TRUE(r.NamesWithPrefix(R::kTurnDone, from).empty());
  EXPECT_TRUE(r.NamesWithPrefix(R::kAnswerGiven, from).empty());
  EXPECT_TRUE(r.NamesWithPrefix(R::kRoundTimeOut, from).empty());
  EXPECT_EQ(g.So().PlCurrHp(), plHp);
  ASSERT_TRUE(g.RunUntil([&] { return g.PanelShown("Lobby"); }, 5));
  g.Seconds(5);
  EXPECT_EQ(g.State()["data"], before) << "no win, loss, coin or experience changes";
  EXPECT_TRUE(r.NamesWithPrefix(R::kBattleCompleted, from).empty());
  EXPECT_TRUE(r.NamesWithPrefix(R::kResultUpdate, from).empty());
  EXPECT_FALSE(g.PanelShown("Settings"));
  EXPECT_FALSE(g.host->GetGameManager()->IsBusy());
  EXPECT_EQ(inv->faults, std::vector<std::string>{});
}

// Bad input: hidden or closed controls refuse presses and say so; keys without an open task do
// nothing; a pause or quit before the data is loaded writes nothing.
TEST(WholeBattleTest, PressesThatCannotHappenAreRefused) {
  {
    ScenarioGame g({.seed = 2});
    ASSERT_EQ(g.Missing(), "") << "the scene is incomplete";
    g.Do("pause");
    g.Do("resume");
    g.Do("quit");
    EXPECT_FALSE(g.E().Store().HasKey(g.So().SaveSlotID())) << "nothing is written before the data is loaded";
  }
  // One game at a time: the channels are the process's.

  ScenarioGame h({.seed = 2});
  h.Frame();
  for (const std::string& name : {Bot::AnswerButtonName(0), std::string(Bot::kClaimButton), std::string(Bot::kStartButton), kLeaveBtn}) {
    EXPECT_FALSE(h.Click(name)) << name;
    const std::string error = h.lastClickReply.value("error", "");
    EXPECT_TRUE(error.rfind("hidden", 0) == 0 || error.rfind("not pressable", 0) == 0) << error;
  }
  ASSERT_TRUE(h.RunUntil([&] { return h.recorder->Has(Msg(BattleMsgType::Fight)) || h.Pressable(Bot::TutorialButtonName(0)); }, 20));
  const size_t from = h.recorder->events.size();
  for (Key k : {Key::Key1, Key::Key2, Key::Key3, Key::Key4, Key::Enter}) h.E().GetInput().KeyDown(k);
  h.Frame();
  EXPECT_TRUE(h.recorder->NamesWithPrefix(R::kAnswerGiven, from).empty()) << "no task is open";
}

}  // namespace
}  // namespace td::scenario
