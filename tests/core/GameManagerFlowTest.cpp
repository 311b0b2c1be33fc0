// The game flow: the first start, the lobby and battle sequences, saving, the log capture, the
// battle messages, the pause and leaving a battle.
#include <gtest/gtest.h>

#include "core/FlowFixture.h"
#include "data/SaveDocument.h"

namespace td::flowtest {
namespace {

using R = Recorder;


// With the tutorial not done, start-up does not stop at the lobby: it runs data, world and fighter
// set-up, opens the game and at once asks for a battle. The recorder keeps calls as text in the
// order they arrive, so the expected list pins both which calls are made and their order.
TEST(GameManagerFlowTest, FirstStartOfAFreshSaveGoesStraightIntoTheTutorialBattle) {
  FlowWorld w({.tutorialDone = false});
  w.Frames(1);
  const R& r = *w.recorder;
  // All of start-up happens within the first frame.
  const std::vector<std::string> startUp = {R::kGaInit,
                                            R::kHideAll,
                                            Show(UIPanelType::Loading),
                                            Describe(R::kCamPoint, PovType::Center),
                                            R::kDataLoaded,
                                            R::kInitWorld,
                                            R::kWorldLoaded,
                                            "Fighter.Init(true, LobbyPt, PlBattlePt, PlKoPt)",
                                            "Fighter.Init(false, none, EnBattlePt, EnKoPt)",
                                            R::kGameOpened,
                                            R::kGoToBattle,
                                            R::kHideAll,
                                            Show(UIPanelType::Loading)};
  EXPECT_EQ(r.Names(0, startUp.size()), startUp);
  EXPECT_TRUE(w.panels->Shown(UIPanelType::Loading));

  // The limit of 10 ends the run if the sequence hangs, and ASSERT then stops the test, since the
  // times read below need the event to exist.
  ASSERT_TRUE(w.RunUntilEvent(R::kBattleStarted, 10));
  EXPECT_FALSE(r.Has(Show(UIPanelType::Lobby)));
  EXPECT_FALSE(r.Has(Show(UIPanelType::Selection)));
  EXPECT_FALSE(r.Has(R::kLobbyInit));
  // A wait can end only on a frame, so times are compared with a slack of one and a half frames.
  EXPECT_NEAR(r.TimeOf(Hide(UIPanelType::Loading)), r.TimeOf(R::kGoToBattle) + 1, kFrame * 1.5);
  // The tutorial waits for both fighters, and the round message for the tutorial.
  ASSERT_TRUE(w.RunUntilEvent(R::kStartTutorial, 10));
  EXPECT_EQ(r.Count("GameManager.FighterReady(true)"), 1u);
  EXPECT_EQ(r.Count("GameManager.FighterReady(false)"), 1u);
  EXPECT_GT(r.Find(R::kStartTutorial), r.Find("GameManager.FighterReady(false)"));
  ASSERT_TRUE(w.RunUntilEvent("GameManager.ShowBattleMsg(Round_1)", 10));
  EXPECT_NEAR(r.TimeOf("GameManager.ShowBattleMsg(Round_1)"), r.TimeOf(R::kStartTutorial) + w.panels->tutorial_s,
              0.1 + kFrame * 1.5);
  EXPECT_TRUE(w.Save().IsTutorialDone());
}

// Counts over the whole recording separate work done once per run from work done on each arrival:
// after three arrivals the loading, world and game-opened counts are still 1, while the lobby
// panel and the Center camera stand at 3.
TEST(GameManagerFlowTest, LaterLobbyArrivalsNeitherLoadNorBuildNorPlaceAgain) {
  FlowWorld w;
  w.Frames(1);
  const R& r = *w.recorder;
  EXPECT_EQ(r.Count(R::kDataLoaded), 1u);
  // The lobby after the data: level, pose, then a second of loading.
  const size_t level = r.Find("World.ShowLevel(Lobby)");
  // The position is used as an index below, so a missing event has to stop the test here.
  ASSERT_LT(level, r.events.size());
  EXPECT_EQ(r.events[level + 1].what, R::kFighterLobby);
  EXPECT_FALSE(r.Has(R::kLobbyInit));
  ASSERT_TRUE(w.RunUntilEvent(Show(UIPanelType::Lobby), 5));
  const size_t hide = r.Find(Hide(UIPanelType::Loading));
  EXPECT_EQ(r.Names(hide, hide + 4), (std::vector<std::string>{Hide(UIPanelType::Loading), R::kSettingsUpdate,
                                                                R::kLobbyInit, Show(UIPanelType::Lobby)}));
  EXPECT_NEAR(r.events[hide].t - r.events[level].t, 1.0, kFrame * 1.5);
  EXPECT_FALSE(w.So().BattleMode());
  EXPECT_FALSE(w.gm->IsBusy());

  // Leave for the lobby twice more: no second loading, world, fighter set-up or game-opened event.
  for (int i = 0; i < 2; ++i) {
    GameManager::GoToLobbyAction.Publish();
    w.Seconds(1.5);
  }
  EXPECT_EQ(r.Count(R::kDataLoaded), 1u);
  EXPECT_EQ(r.Count(R::kInitWorld), 1u);
  EXPECT_EQ(r.CountPrefix(R::kFighterInit), 2u);
  EXPECT_EQ(r.Count(R::kGameOpened), 1u);
  EXPECT_EQ(r.Count(Show(UIPanelType::Lobby)), 3u);
  EXPECT_EQ(r.Count(Describe(R::kCamPoint, PovType::Center)), 3u);
}

TEST(GameManagerFlowTest, StartUpWaitsForTheWorldWithoutATimeLimit) {
  // The scene is held back so that the world can be told not to answer before start-up asks it.
  FlowWorld w({.start = false});
  w.world->answerInit = false;
  w.engine.StartScene();
  w.Seconds(300);
  const R& r = *w.recorder;
  EXPECT_EQ(r.Count(R::kInitWorld), 1u);
  EXPECT_FALSE(r.Has(R::kFighterInit + std::string("(true, LobbyPt, PlBattlePt, PlKoPt)")));
  EXPECT_TRUE(w.gm->IsBusy());
  // Publishing the event by hand gives the answer the world withheld, and start-up goes on from
  // where it waited.
  GameManager::WorldLoadedAction.Publish();
  w.Seconds(0.2);
  EXPECT_EQ(r.CountPrefix(R::kFighterInit), 2u);
  EXPECT_EQ(r.Count(R::kGameOpened), 1u);
}

// Publish runs the draws before it returns: the opponent is checked with no frame in between. The
// recorder's copy of the random source from the moment of the request is drawn from in the same
// order, so a draw added, dropped or moved in the game shows up as wrong values from that point
// on.
TEST(GameManagerFlowTest, BattleSequenceDrawsTheOpponentInOrderAndPresentsIt) {
  FlowWorld w({.seed = 11});
  ASSERT_TRUE(w.RunUntilEvent(Show(UIPanelType::Lobby), 5));
  const R& r = *w.recorder;
  const size_t from = r.events.size();
  GameManager::GoToBattleAction.Publish();

  // The draws, in their order, from the random source as it was.
  Random rng = r.rngAtGoToBattle;
  const int skin = rng.Range(0, 10);
  const int name = rng.Range(0, static_cast<int>(CSVReader::EnNames.size()));
  const int flag = rng.Range(0, 10);
  // The upper bound of an integer Range is excluded, so both steps run from 0 to 5. The opponent's
  // health is then 13 to 18 times the Damage booster value, and its damage is the Health booster
  // value divided by 18 down to 13: with steps of 2, times 15 and divided by 16.
  const int hpStep = rng.Range(0, 6);
  const int dmgStep = rng.Range(0, 6);
  const int level = rng.Range(1, 11);
  DataSO& so = w.So();
  EXPECT_EQ(static_cast<int>(so.EnemySkinType()), skin);
  EXPECT_EQ(so.EnName(), CSVReader::EnNames[static_cast<size_t>(name)]);
  EXPECT_EQ(static_cast<int>(so.EnFlagType()), flag);
  EXPECT_EQ(so.EnMaxHp(), so.GetBoosterValue(BoosterType::Damage) * (13 + hpStep));
  EXPECT_EQ(so.EnDmg(), so.GetBoosterValue(BoosterType::Health) / (18 - dmgStep));
  EXPECT_EQ(static_cast<int>(so.LevelType()), level);
  EXPECT_EQ(w.world->shown, so.LevelType());

  ASSERT_TRUE(w.RunUntilEvent(R::kBattleStarted, 10));
  const double asked = r.events[from].t;
  // The event at from is the battle request itself, so the comparison starts one after it.
  EXPECT_EQ(r.Names(from + 1, from + 4),
            (std::vector<std::string>{R::kHideAll, Show(UIPanelType::Loading), Describe(R::kShowLevel, so.LevelType())}));
  const double selection = r.TimeOf(Show(UIPanelType::Selection));
  EXPECT_NEAR(selection - asked, 1, kFrame * 1.5);
  EXPECT_NEAR(r.TimeOf(R::kSelectionDone) - selection, w.panels->selection_s, kFrame * 1.5);
  // The selection is noticed within 0.1 s, then shown for one more second.
  const double hidden = r.TimeOf(Hide(UIPanelType::Selection));
  // The two limits differ because the poll can add up to 0.1 s to the one-second wait but cannot
  // shorten it; the half frame absorbs rounding in the recorded times.
  EXPECT_GE(hidden - r.TimeOf(R::kSelectionDone), 1 - kFrame / 2);
  EXPECT_LE(hidden - r.TimeOf(R::kSelectionDone), 1.1 + kFrame * 1.5);
  const size_t h = r.Find(Hide(UIPanelType::Selection), 0, from);
  EXPECT_EQ(r.Names(h, h + 7), (std::vector<std::string>{Hide(UIPanelType::Selection), R::kFighterBattle,
                                                          R::kSettingsUpdate, R::kHudInit, Show(UIPanelType::Battle),
                                                          R::kBattleStarted, R::kBattleSet}));
  EXPECT_TRUE(so.BattleMode());
}

TEST(GameManagerFlowTest, SelectionThatNeverReportsKeepsTheBattleWaiting) {
  FlowWorld w;
  // A negative duration keeps the panel from reporting by itself, which leaves the event to be
  // published by hand below.
  w.panels->selection_s = -1;
  ASSERT_TRUE(w.RunUntilEvent(Show(UIPanelType::Lobby), 5));
  GameManager::GoToBattleAction.Publish();
  w.Seconds(120);
  EXPECT_TRUE(w.panels->Shown(UIPanelType::Selection));
  EXPECT_FALSE(w.recorder->Has(R::kFighterBattle));
  GameManager::SelectionDoneAction.Publish();
  // 1.2 s covers the 0.1 s poll and the one second the selection stays up afterwards.
  w.Seconds(1.2);
  EXPECT_TRUE(w.recorder->Has(R::kFighterBattle));
}

TEST(GameManagerFlowTest, OnlyErrorsAndExceptionsReachTheLogPanel) {
  FlowWorld w;
  w.Frames(1);
  const struct {
    LogType type;
    bool shown;
  } cases[] = {{LogType::Error, true},
               {LogType::Assert, false},
               {LogType::Warning, false},
               {LogType::Log, false},
               {LogType::Exception, true}};
  for (auto c : cases) {
    // Clearing first means the whole recording belongs to this one write, so an extra call would
    // also fail the exact comparison.
    w.recorder->Clear();
    w.engine.Log().Write(c.type, "it broke", "at frame 1");
    if (c.shown) {
      EXPECT_EQ(w.recorder->Names(0, w.recorder->events.size()), (std::vector<std::string>{
                                             Describe(R::kLogPanel, std::string("it broke"),
                                                      std::string("at frame 1"), c.type),
                                             Show(UIPanelType::Log)}))
          << LogTypeName(c.type);
    } else {
      EXPECT_TRUE(w.recorder->events.empty()) << LogTypeName(c.type);
    }
  }
  // An inactive game manager hears nothing.
  w.gm->GetNode()->SetActive(false);
  w.recorder->Clear();
  w.engine.Log().Error("later");
  EXPECT_FALSE(w.recorder->Has(Show(UIPanelType::Log)));
}

TEST(GameManagerFlowTest, SavesOnPauseAndQuitOnlyOnceTheDataIsLoaded) {
  FlowWorld w({.tutorialDone = false, .start = false});
  w.engine.StartScene();  // no frame yet: the data is not loaded
  w.engine.NotifyPause(true);
  w.engine.NotifyPause(false);
  w.engine.NotifyQuit();
  // Storing before loading would put data that was not read from the save over the player's own.
  EXPECT_FALSE(w.engine.Store().HasKey(w.So().SaveSlotID())) << "nothing may be written before loading";
}

TEST(GameManagerFlowTest, PauseSavesResumeDoesNothingQuitSaves) {
  FlowWorld w;
  ASSERT_TRUE(w.RunUntilEvent(Show(UIPanelType::Lobby), 5));
  w.Save().AddCoins(123);
  w.engine.NotifyPause(true);
  const std::string paused = w.SavedText();
  EXPECT_EQ(paused, SaveDocument::Write(w.Save()));
  // The extra coin makes the data differ from the stored text, so a write on resume would show;
  // the same coin lets the quit below prove that it stores the newer data.
  w.Save().AddCoins(1);
  w.engine.NotifyPause(false);
  EXPECT_EQ(w.SavedText(), paused) << "resuming writes nothing";
  w.engine.NotifyQuit();
  EXPECT_EQ(w.SavedText(), SaveDocument::Write(w.Save()));
}

TEST(GameManagerFlowTest, SetPauseSetsTheTimeScaleAndFreezesTheSequences) {
  FlowWorld w;
  w.Frames(1);
  GameManager::SetPauseAction.Publish(true);
  EXPECT_EQ(w.engine.Clock().timeScale, 0);
  // Frames go on while the game clock stands still at a scale of 0, so the wait gets no closer to
  // its end.
  w.Seconds(5);
  EXPECT_FALSE(w.recorder->Has(Show(UIPanelType::Lobby))) << "the lobby's 1 s wait runs on the game clock";
  GameManager::SetPauseAction.Publish(false);
  EXPECT_EQ(w.engine.Clock().timeScale, 1);
  // The one frame before the pause used up next to none of the one-second wait, so 1.1 s is enough
  // to finish it.
  w.Seconds(1.1);
  EXPECT_TRUE(w.recorder->Has(Show(UIPanelType::Lobby)));
}

TEST(GameManagerFlowTest, EachBattleMessagePlaysItsEffect) {
  FlowWorld w;
  w.Frames(1);
  const struct {
    BattleMsgType msg;
    ParticleSystem* effect;
  } cases[] = {{BattleMsgType::Pl_Block, w.plBlock}, {BattleMsgType::En_Block, w.enBlock},
               {BattleMsgType::Round_1, w.rounds[0]}, {BattleMsgType::Round_2, w.rounds[1]},
               {BattleMsgType::Round_3, w.rounds[2]}, {BattleMsgType::Fight, w.fight},
               {BattleMsgType::KO, w.ko},           {BattleMsgType::Timeout, w.timeout}};
  // Takes the play counts of the effects under Effects, in the order the search returns them. Two
  // such lists compared position by position show how many effects a message set off, which also
  // catches a message that plays its own effect and another one.
  auto plays = [&w] {
    std::vector<int> n;
    for (auto* e : w.game->FindChild("Effects")->GetComponentsInChildren<ParticleSystem>()) n.push_back(e->PlayCount());
    return n;
  };
  for (auto c : cases) {
    const int before = c.effect->PlayCount();
    std::vector<int> all = plays();
    GameManager::ShowBattleMsgAction.Publish(c.msg);
    EXPECT_EQ(c.effect->PlayCount(), before + 1) << EnumName(c.msg);
    int changed = 0;
    std::vector<int> after = plays();
    for (size_t i = 0; i < all.size(); ++i) changed += after[i] != all[i];
    EXPECT_EQ(changed, 1) << EnumName(c.msg) << " plays exactly one effect";
  }
  std::vector<int> all = plays();
  GameManager::ShowBattleMsgAction.Publish(static_cast<BattleMsgType>(42));
  GameManager::ShowBattleMsgAction.Publish(static_cast<BattleMsgType>(-1));
  EXPECT_EQ(plays(), all) << "a value that is no message plays nothing";
  GameManager::ShowFatalitySparksAction.Publish();
  EXPECT_EQ(w.sparks->PlayCount(), 1);
}

TEST(GameManagerFlowTest, YellowAndRedPickAVariantWithTheGamesRandomSource) {
  FlowWorld w;
  w.Frames(1);
  for (auto [msg, variants] : {std::pair{BattleMsgType::Yellow, w.yellow}, std::pair{BattleMsgType::Red, w.red}}) {
    std::vector<int> expected(variants.size(), 0);
    for (int i = 0; i < 40; ++i) {
      // A copy of the random source predicts the next draw without using it up in the game. It
      // must be taken anew before each message, because each one moves the real source on; the
      // match holds as long as picking the variant is the next draw made.
      Random predicted = w.engine.Rng();
      ++expected[static_cast<size_t>(predicted.Range(0, 2))];
      GameManager::ShowBattleMsgAction.Publish(msg);
    }
    for (size_t i = 0; i < variants.size(); ++i) {
      EXPECT_EQ(variants[i]->PlayCount(), expected[i]) << EnumName(msg) << " variant " << i;
      EXPECT_GT(variants[i]->PlayCount(), 0) << "forty draws pick both variants";
    }
  }
  // One variant is always the one.
  w.gm->yellow_ps = {w.yellow[1]};
  const int before = w.yellow[1]->PlayCount();
  for (int i = 0; i < 5; ++i) GameManager::ShowBattleMsgAction.Publish(BattleMsgType::Yellow);
  EXPECT_EQ(w.yellow[1]->PlayCount(), before + 5);
}

// Covers different ways an effect can be absent: an empty variant list, a null variant, a list too
// short for the later rounds, a null field and a node destroyed while the scene runs. The
// remaining messages must still work.
TEST(GameManagerFlowTest, MissingEffectsPlayNothingAndBreakNothing) {
  FlowWorld w;
  w.Frames(1);
  w.gm->yellow_ps.clear();
  w.gm->red_ps = {nullptr};
  w.gm->round_ps.resize(1);
  w.gm->ko_ps = nullptr;
  w.gm->fatalitySparksPs = nullptr;
  w.engine.Destroy(w.game->FindChild("Effects")->FindChild("Fight"));
  w.Frames(1);
  for (int m = 0; m < EnumCount<BattleMsgType>(); ++m) GameManager::ShowBattleMsgAction.Publish(static_cast<BattleMsgType>(m));
  GameManager::ShowFatalitySparksAction.Publish();
  EXPECT_EQ(w.rounds[0]->PlayCount(), 1);
  EXPECT_EQ(w.rounds[1]->PlayCount(), 0);
  // The effect itself still exists and just the game manager's reference is gone, so its count can
  // be read and must stay at 0.
  EXPECT_EQ(w.ko->PlayCount(), 0);
}

}  // namespace
}  // namespace td::flowtest
