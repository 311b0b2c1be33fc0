// Placement, skins, round set-up, victory and stop, on the real staging.
#include <gtest/gtest.h>

#include "fighters/FighterTestSupport.h"
#include <set>

#include "fighters/AnimCtrl.h"
#include "fighters/HitVfxCtrl.h"
#include "platform/core/Log.h"
#include "platform/tween/Tween.h"

namespace td::testing {
namespace {

// Publishes the static Fighter actions on the staged pair and checks what follows from outside:
// the shown mesh, the animator state, the idle id, the holder's place and the reports collected in
// heard. EnterLobby or EnterBattle must come first, because they hand the fighters their stand
// points. After that, game time moves only when a test calls Run or RunUntil, so a check placed
// straight after an action sees its immediate effect, and one placed after a run sees the
// animation or jump it started. The last test needs no fighters and builds its own bare world.
void ExpectAt(Vec3 actual, Vec3 expected, float eps = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, eps);
  EXPECT_NEAR(actual.y, expected.y, eps);
  EXPECT_NEAR(actual.z, expected.z, eps);
}

using FighterTest = StagingTest;

// Compares the current state's name with each AttackType name, so it relies on the controller
// naming its attack states after the enum values.
bool InAttack(Fighter* f) {
  const std::string state = f->Anim() ? f->Anim()->CurrentStateName() : "";
  for (int i = 0; i < EnumCount<AttackType>(); ++i)
    if (state == EnumName(static_cast<AttackType>(i))) return true;
  return false;
}

// One Fighter publication reaches both fighters; a payload that names a side moves only that one.
TEST_F(FighterTest, OnlyTheNamedSideActs) {
  EnterBattle();
  SetUpRound();
  struct Case {
    const char* what;
    bool side;
    std::function<void(bool)> publish;
    std::function<bool(Fighter*)> acted;
  };
  // The rows share one battle and leave their effects behind, so each looks at something the other
  // rows do not change on the opposite side. The attack stays last because the wait after the loop
  // is for its blow.
  const std::vector<Case> cases{
      {"victory", true, [](bool s) { Fighter::VictoryAction(s); }, [](Fighter* f) { return f->CurrIdleId() >= 4; }},
      {"prepare to block", false, [](bool s) { Fighter::PrepareToBlockAction(s); },
       [](Fighter* f) { return f->PreparedToBlock(); }},
      {"skin", true, [](bool s) { Fighter::SetSkinAction(s, SkinType::Viking); },
       [](Fighter* f) { return f->ShownMesh() && f->ShownMesh()->SkinType() == SkinType::Viking; }},
      {"attack", false,
       [this](bool s) {
         // The answer is stored before the attack is published, as Strike does. The 0.1 s run, six
         // frames, lets the animator enter the attack state before InAttack reads it.
         so().SetEnemyAnswerType(AnswerType::X1);
         Fighter::AttackAction(s, AnswerType::X1, false);
         Run(0.1);
       },
       [](Fighter* f) { return InAttack(f); }},
  };
  for (const Case& c : cases) {
    c.publish(c.side);
    EXPECT_TRUE(c.acted(c.side ? pl : en)) << c.what;
    EXPECT_FALSE(c.acted(c.side ? en : pl)) << c.what;
  }
  // RunUntil gives -1 when its ten seconds pass, so the assertion also keeps front() off an empty
  // list.
  ASSERT_GE(RunUntil([&] { return !heard.hurts.empty(); }), 0);
  EXPECT_TRUE(heard.hurts.front().isPlayer) << "the opponent's blow lands on the player";
}

TEST_F(FighterTest, FirstLobbyArrivalShowsOnlyThePlayerAtTheLobbyPoint) {
  // The skin has to be stored before EnterLobby, since nothing later in this test chooses one.
  so().Data().SetCurrSkinType(SkinType::Mage);
  EnterLobby();
  ASSERT_NE(pl->ShownMesh(), nullptr);
  EXPECT_EQ(pl->ShownMesh()->SkinType(), SkinType::Mage);
  EXPECT_EQ(en->ShownMesh(), nullptr) << "the opponent stays invisible until a battle";
  ExpectAt(Holder(pl)->Position(), parts.lobbyPt->Position());
  EXPECT_EQ(pl->CurrIdleId(), 0);
  // The idle id changes at once, but the state name is read after 18 frames to let the transition
  // finish.
  Run(0.3);
  EXPECT_EQ(State(pl), "Idle_Lobby");
  EXPECT_FALSE(pl->Anim()->GetBool("isMirrored"));
  // The battle idle is already known here, although the lobby idle, id 0, is the one playing.
  EXPECT_EQ(pl->FighterIdleId(), static_cast<int>(IdleType::Idle_Mma));
}

TEST_F(FighterTest, BattleEntryLaysBothAtTheirKnockOutPointsWithTheirDamage) {
  EnterBattle(SkinType::Samurai, 150, 7);
  // The two damages have different sources: the player's is the booster value, the opponent's is
  // the 7 stored through SetEnDmg.
  EXPECT_EQ(pl->Dmg(), so().GetBoosterValue(BoosterType::Damage));
  EXPECT_EQ(en->Dmg(), 7);
  ASSERT_NE(en->ShownMesh(), nullptr);
  EXPECT_EQ(en->ShownMesh()->SkinType(), SkinType::Samurai);
  EXPECT_TRUE(en->Anim()->GetBool("isMirrored"));
  EXPECT_FALSE(pl->Anim()->GetBool("isMirrored"));
  EXPECT_EQ(en->FighterIdleId(), static_cast<int>(IdleType::Idle_Boxing));
  for (Fighter* f : {pl, en}) {
    EXPECT_TRUE(f->IsKnockedOut());
    ExpectAt(Holder(f)->Position(), f->KoPosTr()->Position());
  }
}

// First round: both flip up to their battle points in 1 s and report 1 s later; after a round
// ended by time-out both stand already and report after 1 s.
TEST_F(FighterTest, RoundSetUpTakesTwoSecondsFromTheFloorAndOneStanding) {
  EnterBattle(SkinType::Knight, 130);
  // Neither value is a full bar, so the checks after BattleSetAction prove that both were
  // refilled. They run before any frame, so the refill must happen inside the action itself.
  so().SetPlCurrHp(3);
  so().SetEnCurrHp(4);
  const double start = Now();
  Fighter::BattleSetAction();
  EXPECT_EQ(so().PlCurrHp(), so().GetBoosterValue(BoosterType::Health));
  EXPECT_EQ(so().EnCurrHp(), 130);
  Run(0.5);
  EXPECT_EQ(State(pl), "GetUp");
  EXPECT_GT(Holder(pl)->Position().y, 0.5f) << "mid-jump";
  // Together with the half second above this makes 1.05 s, just past the end of the one-second
  // jump.
  Run(0.55);
  for (Fighter* f : {pl, en}) {
    EXPECT_FALSE(f->IsKnockedOut());
    ExpectAt(Holder(f)->Position(), f->BattlePosTr()->Position());
    // The holder has moved to the battle point but still has the knock-out point's rotation,
    // compared with a wider tolerance.
    ExpectAt(Holder(f)->EulerAngles(), f->KoPosTr()->EulerAngles(), 0.05f);
  }
  ASSERT_GE(RunUntil([&] { return heard.ready.size() == 2; }), 0);
  EXPECT_NEAR(Now() - start, 2.0, 0.05);
  Run(0.3);
  EXPECT_EQ(State(pl), "Idle_Mma");
  EXPECT_EQ(State(en), "Idle_Boxing");

  // Nobody was knocked out since the first set-up, so no jump is needed. The ready list keeps its
  // two earlier entries, hence the wait for four.
  const double again = Now();
  Fighter::BattleSetAction();
  ASSERT_GE(RunUntil([&] { return heard.ready.size() == 4; }), 0);
  EXPECT_NEAR(Now() - again, 1.0, 0.05);
}

TEST_F(FighterTest, OpponentSpawnersStayMirroredBattleAfterBattle) {
  // One battle would not be enough: a swap applied to the current value instead of the authored
  // one turns Lh into Rh in the first battle and back into Lh in the second.
  for (int battle = 0; battle < 2; ++battle) {
    EnterBattle(SkinType::Bandit);
    std::vector<HitVfxCtrl*> spawners = en->HitVfxCtrls();
    ASSERT_EQ(spawners.size(), 4u);
    for (HitVfxCtrl* s : spawners) {
      const AttackCategoryType authored = s->AuthoredAttackCategoryType();
      // Left and right change places while hand stays hand and leg stays leg; the last branch
      // takes Rl to Ll.
      const AttackCategoryType expected = authored == AttackCategoryType::Lh   ? AttackCategoryType::Rh
                                          : authored == AttackCategoryType::Rh ? AttackCategoryType::Lh
                                          : authored == AttackCategoryType::Ll ? AttackCategoryType::Rl
                                                                               : AttackCategoryType::Ll;
      EXPECT_EQ(s->AttackCategoryType(), expected) << "battle " << battle;
    }
    Fighter::GoToLobbyAction();
  }
  for (HitVfxCtrl* s : pl->HitVfxCtrls()) EXPECT_EQ(s->AttackCategoryType(), s->AuthoredAttackCategoryType());
}

TEST_F(FighterTest, SkinChangeInTheLobbyShowsAndResetsTheNewModel) {
  EnterLobby();
  // The old model is hidden, not destroyed, by the skin change, so this pointer can still be read
  // afterwards.
  MeshCtrl* before = pl->ShownMesh();
  ASSERT_NE(before, nullptr);
  // No frame runs after this, so the new model must have its animator, idle state and spawners as
  // soon as the action returns.
  Fighter::SetSkinAction(true, SkinType::Assassin_obsc);
  MeshCtrl* after = pl->ShownMesh();
  ASSERT_NE(after, nullptr);
  EXPECT_EQ(after->SkinType(), SkinType::Assassin_obsc);
  EXPECT_FALSE(before->GetNode()->ActiveSelf());
  EXPECT_EQ(pl->Anim(), after->Anim());
  EXPECT_EQ(State(pl), "Idle_Lobby");
  for (HitVfxCtrl* s : pl->HitVfxCtrls()) EXPECT_TRUE(s->GetNode()->IsDescendantOf(after->GetNode()));
  // Without the count, the loop above would pass on an empty list.
  EXPECT_EQ(pl->HitVfxCtrls().size(), 4u);
}

TEST_F(FighterTest, VictoryPlaysOneOfTheTwoVictoryIdles) {
  EnterBattle();
  SetUpRound();
  // If both idles are equally likely, 40 picks miss one of them with a chance of 2 × 0.5^40, about
  // 2 in a million million.
  std::set<int> seen;
  for (int i = 0; i < 40; ++i) {
    Fighter::VictoryAction(true);
    seen.insert(pl->CurrIdleId());
    EXPECT_EQ(pl->Anim()->GetInteger("idleId"), pl->CurrIdleId());
  }
  EXPECT_EQ(seen, (std::set<int>{4, 5}));
  Run(0.5);
  // rfind from position 0 tests for a prefix, so either victory idle is accepted.
  EXPECT_EQ(State(pl).rfind("Idle_Victory", 0), 0u) << State(pl);
  EXPECT_EQ(en->CurrIdleId(), static_cast<int>(IdleType::Idle_Boxing));
}

// Leaving a battle mid-jump: the jump stops where it is, the holder goes home, nothing resumes.
TEST_F(FighterTest, StopMidJumpReturnsTheHolderHome) {
  EnterBattle();
  Fighter::BattleSetAction();
  Run(0.4);
  ASSERT_GT(Holder(pl)->Position().y, 0.2f);
  Fighter::StopAction();
  for (Fighter* f : {pl, en}) {
    // A tolerance of 0 demands exact zeros: the holder is put back at once, not moved there over
    // time.
    ExpectAt(Holder(f)->LocalPosition(), {0, 0, 0}, 0);
    EXPECT_FALSE(engine().Tweens().IsTweening(Holder(f)));
    EXPECT_EQ(State(f), "Idle_Lobby") << "the animator is back in its entry state";
  }
  // A full set-up from the floor takes 2 s, so a sequence that survived the stop would have
  // reported by now.
  Run(2.5);
  EXPECT_TRUE(heard.ready.empty()) << "the set-up sequence was stopped";
  for (Fighter* f : {pl, en}) ExpectAt(Holder(f)->LocalPosition(), {0, 0, 0}, 0);
}

TEST(AnimCtrlTest, WithoutAFighterAboveItSaysSoAndPassesNothingOn) {
  DataWorld world;
  std::vector<std::string> lines;
  // Subscribed before StartScene so that a message logged while the component starts is caught
  // too.
  world.engine.Log().Subscribe([&](const std::string& m, const std::string&, LogType) { lines.push_back(m); });
  Node* lone = world.engine.Root()->AddChild("Lone");
  AnimCtrl* relay = lone->AddComponent<AnimCtrl>();
  world.engine.StartScene();
  world.engine.RunFrame(kFrame);
  EXPECT_EQ(relay->GetFighter(), nullptr);
  EXPECT_NE(std::find(lines.begin(), lines.end(), "anim not found in parent!"), lines.end());
  relay->OnAnimationEvent({"AE_Hit"});  // reaches nobody and does nothing
}

}  // namespace
}  // namespace td::testing
