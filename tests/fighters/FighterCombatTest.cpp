// The fight through the real clips and their events: combos by grade, blocks, hurts and the end
// of the turn, knock-out, stun and the finishing move.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "fighters/FighterTestSupport.h"

namespace td::testing {
namespace {

class FighterCombatTest : public StagingTest {
 protected:
  void SetUp() override {
    EnterBattle(SkinType::Knight, 200, 10);
    SetUpRound();
  }
  int PlHp() { return so().PlCurrHp(); }
  int EnHp() { return so().EnCurrHp(); }
};

// Blows by grade: none for Fail and Block, one for X1, the combo's length otherwise; every blow
// does the attacker's damage and only the last is marked last.
TEST_F(FighterCombatTest, AttackThrowsAsManyBlowsAsTheGradeEarns) {
  const struct {
    AnswerType answer;
    int blows;
  } cases[] = {{AnswerType::X1, 1}, {AnswerType::X2, 2}, {AnswerType::X3, 3}, {AnswerType::X5, 5}};
  for (const auto& c : cases) {
    SCOPED_TRACE(EnumName(c.answer));
    heard.hurts.clear();
    so().SetEnCurrHp(1000);
    ASSERT_GT(Strike(true, c.answer), 0) << "no end of the turn";
    const auto hurts = HurtsOn(false);
    ASSERT_EQ(hurts.size(), static_cast<size_t>(c.blows));
    for (size_t i = 0; i < hurts.size(); ++i) {
      EXPECT_EQ(hurts[i].lastHit, i + 1 == hurts.size());
      EXPECT_EQ(hurts[i].dmg, pl->Dmg());
      EXPECT_FALSE(hurts[i].isFatality);
    }
    EXPECT_EQ(EnHp(), 1000 - c.blows * pl->Dmg());
    if (c.blows > 1) {
      EXPECT_EQ(pl->Combo().size(), static_cast<size_t>(c.blows));
    }
    EXPECT_TRUE(HurtsOn(true).empty());
    Run(1);
    EXPECT_EQ(heard.turnDoneAt.size(), 1u) << "exactly one end per strike";
    heard.turnDoneAt.clear();
  }
}

TEST_F(FighterCombatTest, FailAndBlockStrikeNothing) {
  for (AnswerType a : {AnswerType::Fail, AnswerType::Block}) {
    so().SetPlayerAnswerType(a);
    Fighter::AttackAction(true, a, false);
    Run(1.5);
    EXPECT_TRUE(heard.hurts.empty());
    EXPECT_EQ(State(pl), "Idle_Mma");
  }
}

// Each blow's attack comes from its limb's range, and its effect from that limb's spawner.
TEST_F(FighterCombatTest, BlowsComeFromTheirLimbAndTheEffectFromItsSpawner) {
  for (int i = 0; i < 12; ++i) {
    const size_t before = heard.hurts.size();
    so().SetEnCurrHp(1000);
    ASSERT_GT(Strike(i % 2 == 0, AnswerType::X1), 0);
    Fighter* attacker = i % 2 == 0 ? pl : en;
    const int a = static_cast<int>(heard.hurts[before].attackType);
    switch (attacker->CurrAttackCategoryType()) {
      case AttackCategoryType::Lh: EXPECT_TRUE(a >= 0 && a <= 2) << a; break;
      case AttackCategoryType::Rh: EXPECT_TRUE(a >= 3 && a <= 5) << a; break;
      case AttackCategoryType::Ll: EXPECT_TRUE(a >= 6 && a <= 7) << a; break;
      case AttackCategoryType::Rl: EXPECT_TRUE(a >= 8 && a <= 10) << a; break;
      case AttackCategoryType::Fatality: ADD_FAILURE() << "an ordinary blow is never a finisher"; break;
    }
  }
}

// The grade of the last blow picks the effect and the message; earlier blows are normal.
TEST_F(FighterCombatTest, LastBlowOfX5IsRedAndOfX3Yellow) {
  const struct {
    AnswerType answer;
    const char* lastEffect;
    int red, yellow;
  } cases[] = {{AnswerType::X1, "HitVfx_Normal", 0, 0},
               {AnswerType::X2, "HitVfx_Normal", 0, 0},
               {AnswerType::X3, "HitVfx_x3", 0, 1},
               {AnswerType::X5, "HitVfx_Fatality", 1, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(EnumName(c.answer));
    Run(2);  // earlier effects are gone
    heard.messages.clear();
    so().SetEnCurrHp(1000);
    so().SetPlayerAnswerType(c.answer);
    const size_t before = heard.hurts.size();
    Fighter::AttackAction(true, c.answer, false);
    // Every effect copy made, by template name, each counted once.
    std::vector<Handle<Node>> seen;
    std::map<std::string, int> made;
    auto collect = [&] {
      Node* root = engine().Root();
      for (size_t i = 0; i < root->ChildCount(); ++i) {
        Node* n = root->Child(i);
        if (n->Name().rfind("HitVfx_", 0) != 0) continue;
        if (std::any_of(seen.begin(), seen.end(), [n](const Handle<Node>& h) { return h.Get() == n; })) continue;
        seen.emplace_back(n);
        ++made[n->Name()];
      }
    };
    ASSERT_GE(RunUntil([&] {
                collect();
                return heard.hurts.size() > before && heard.hurts.back().lastHit;
              }),
              0);
    collect();
    const int blows = static_cast<int>(heard.hurts.size() - before);
    const bool lastIsNormal = c.lastEffect == std::string("HitVfx_Normal");
    EXPECT_EQ(made["HitVfx_Normal"], lastIsNormal ? blows : blows - 1);
    EXPECT_EQ(made[c.lastEffect], lastIsNormal ? blows : 1);
    EXPECT_EQ(static_cast<int>(made.size()), lastIsNormal ? 1 : 2);
    EXPECT_EQ(Count(BattleMsgType::Red), c.red);
    EXPECT_EQ(Count(BattleMsgType::Yellow), c.yellow);
    ASSERT_GE(RunUntil([&] { return !heard.turnDoneAt.empty(); }), 0);
    heard.turnDoneAt.clear();
  }
}

// A prepared block stops the first blow only; the turn ends with the hurt of the last.
TEST_F(FighterCombatTest, PreparedBlockStopsExactlyOneBlowOfACombo) {
  Fighter::PrepareToBlockAction(false);
  const double took = Strike(true, AnswerType::X3);
  ASSERT_GT(took, 0);
  const auto hurts = HurtsOn(false);
  ASSERT_EQ(hurts.size(), 3u);
  EXPECT_EQ(EnHp(), 200 - 2 * pl->Dmg()) << "the second and third blows land";
  EXPECT_EQ(heard.outgoing.size(), 2u) << "no damage number for the blocked blow";
  EXPECT_EQ(Count(BattleMsgType::En_Block), 1);
  EXPECT_EQ(Count(BattleMsgType::Pl_Block), 0);
  EXPECT_FALSE(en->PreparedToBlock());
  Run(1.5);
  EXPECT_EQ(heard.turnDoneAt.size(), 1u);
}

TEST_F(FighterCombatTest, BlockedSingleBlowEndsTheTurnHalfASecondAfterTheBlockStarts) {
  Fighter::PrepareToBlockAction(true);
  double blockStart = -1;
  so().SetEnemyAnswerType(AnswerType::X1);
  Fighter::AttackAction(false, AnswerType::X1, false);
  ASSERT_GE(RunUntil([&] {
              if (blockStart < 0 && !heard.messages.empty()) blockStart = Now();
              return !heard.turnDoneAt.empty();
            }),
            0);
  EXPECT_EQ(heard.messages, std::vector<BattleMsgType>{BattleMsgType::Pl_Block});
  EXPECT_NEAR(heard.turnDoneAt[0] - blockStart, 0.5, 1.5 * kFrame);
  EXPECT_EQ(PlHp(), so().GetBoosterValue(BoosterType::Health));
  EXPECT_TRUE(heard.outgoing.empty());
  Run(0.2);
  EXPECT_EQ(State(pl), "Idle_Mma") << "back to the guard once the block is over";
  Run(1);
  EXPECT_EQ(heard.turnDoneAt.size(), 1u);
}

// The turn ends when the hurt of the last blow is over, not when the blow lands.
TEST_F(FighterCombatTest, TurnEndsAtTheEndOfTheLastHurt) {
  double lastHitAt = -1;
  std::string stateAtHit;
  so().SetPlayerAnswerType(AnswerType::X2);
  Fighter::AttackAction(true, AnswerType::X2, false);
  ASSERT_GE(RunUntil([&] {
              if (lastHitAt < 0 && !heard.hurts.empty() && heard.hurts.back().lastHit) lastHitAt = Now();
              return !heard.turnDoneAt.empty();
            }),
            0);
  const double hurtFor = heard.turnDoneAt[0] - lastHitAt;
  EXPECT_GT(hurtFor, 0.3) << "the hurt clip plays out first";
  EXPECT_LT(hurtFor, 0.6);
  EXPECT_FALSE(en->IsKnockedOut());
  EXPECT_FALSE(en->IsStunned());
}

// Round one: the last blow empties the opponent, the player has no round yet: knock-out back
// to the knock-out point, without message or sparks; the turn ends after the fall.
TEST_F(FighterCombatTest, EmptiedWithoutADecidingRoundIsAPlainKnockOut) {
  so().SetEnCurrHp(15);
  double lastHitAt = -1;
  so().SetPlayerAnswerType(AnswerType::X2);
  Fighter::AttackAction(true, AnswerType::X2, false);
  ASSERT_GE(RunUntil([&] {
              if (lastHitAt < 0 && !heard.hurts.empty() && heard.hurts.back().lastHit) lastHitAt = Now();
              return !heard.turnDoneAt.empty();
            }),
            0);
  EXPECT_EQ(EnHp(), 0);
  EXPECT_TRUE(en->IsKnockedOut());
  EXPECT_FALSE(en->IsStunned());
  EXPECT_GE(heard.turnDoneAt[0] - lastHitAt, 1.0) << "after the knock-out clip";
  EXPECT_EQ(Count(BattleMsgType::KO), 0);
  EXPECT_EQ(heard.sparks, 0);
  Run(0.2);
  EXPECT_NEAR(Holder(en)->Position().x, en->KoPosTr()->Position().x, 1e-3);
  EXPECT_NEAR(Holder(en)->Position().y, 0, 1e-3);
  EXPECT_EQ(State(en), "Knockout_Down");
  Run(1);
  EXPECT_EQ(heard.turnDoneAt.size(), 1u);

  // The next round's set-up gets it up again.
  SetUpRound();
  EXPECT_FALSE(en->IsKnockedOut());
  EXPECT_NEAR(Holder(en)->Position().x, en->BattlePosTr()->Position().x, 1e-3);
}

// A combo whose third of five blows empties the defender: four and five still land and show
// their numbers, the hit points stay 0, and only the fifth decides.
TEST_F(FighterCombatTest, BlowsAfterTheHitPointsRunOutStillLand) {
  so().SetEnCurrHp(3 * pl->Dmg());
  ASSERT_GT(Strike(true, AnswerType::X5), 0);
  EXPECT_EQ(HurtsOn(false).size(), 5u);
  EXPECT_EQ(heard.outgoing.size(), 5u);
  EXPECT_EQ(EnHp(), 0);
  EXPECT_TRUE(en->IsKnockedOut());
}

// The deciding round: stunned instead of knocked out, the hurt clip, then the stun and the end
// of the turn; the finishing move then knocks it out with sparks and the knock-out message.
TEST_F(FighterCombatTest, DecidingBlowStunsAndTheFinishingMoveKnocksOut) {
  so().SetPlWinCount(1);
  so().SetEnCurrHp(5);
  ASSERT_GT(Strike(true, AnswerType::X1), 0);
  EXPECT_TRUE(en->IsStunned());
  EXPECT_FALSE(en->IsKnockedOut());
  Run(0.3);
  EXPECT_EQ(State(en), "Idle_Stun");
  EXPECT_EQ(Count(BattleMsgType::KO), 0);

  heard.hurts.clear();
  so().SetPlayerAnswerType(AnswerType::X5);
  ASSERT_GT(Strike(true, AnswerType::X5, true), 0);
  ASSERT_EQ(heard.hurts.size(), 1u);
  EXPECT_TRUE(heard.hurts[0].isFatality);
  EXPECT_GE(static_cast<int>(heard.hurts[0].attackType), static_cast<int>(AttackType::Fatality_High_CrescentKick));
  EXPECT_TRUE(en->IsKnockedOut());
  EXPECT_EQ(heard.sparks, 1);
  EXPECT_EQ(Count(BattleMsgType::KO), 1);
  EXPECT_EQ(Count(BattleMsgType::Red), 1) << "the X5 finisher's last blow";
  EXPECT_EQ(LiveEffects("HitVfx_Fatality"), 1);
  Run(0.5);
  EXPECT_EQ(State(en), "Knockout_Down") << "a finished fighter stays down";
  Run(1);
  EXPECT_EQ(heard.turnDoneAt.size(), 2u);
}

// A wrong answer to the finishing task: a plain blow of a random limb, still a knock-out with
// sparks and the message.
TEST_F(FighterCombatTest, FinishingMoveAfterAWrongAnswerIsAPlainBlowThatStillFinishes) {
  so().SetPlWinCount(1);
  so().SetEnCurrHp(5);
  ASSERT_GT(Strike(true, AnswerType::X1), 0);
  ASSERT_TRUE(en->IsStunned());
  heard.hurts.clear();
  ASSERT_GT(Strike(true, AnswerType::Fail, true), 0);
  ASSERT_EQ(heard.hurts.size(), 1u);
  EXPECT_LT(static_cast<int>(heard.hurts[0].attackType), static_cast<int>(AttackType::Fatality_High_CrescentKick));
  EXPECT_TRUE(en->IsKnockedOut());
  EXPECT_EQ(heard.sparks, 1);
  EXPECT_EQ(Count(BattleMsgType::KO), 1);
}

// The opponent finishes a player whose last answer was a Fail: the message but no sparks.
TEST_F(FighterCombatTest, OpponentFinishingAFailedPlayerShowsNoSparks) {
  so().SetEnWinCount(1);
  so().SetPlCurrHp(5);
  so().SetPlayerAnswerType(AnswerType::Fail);
  ASSERT_GT(Strike(false, AnswerType::X2), 0);
  ASSERT_TRUE(pl->IsStunned());
  so().SetPlayerAnswerType(AnswerType::Fail);
  ASSERT_GT(Strike(false, AnswerType::X3, true), 0);
  EXPECT_TRUE(pl->IsKnockedOut());
  EXPECT_EQ(heard.sparks, 0);
  EXPECT_EQ(Count(BattleMsgType::KO), 1);
  EXPECT_EQ(Count(BattleMsgType::Yellow), 1) << "the opponent's X3 finisher";
}

// Every finishing attack shows its effect at the right leg, except the thrust at the right hand.
TEST_F(FighterCombatTest, FinishingEffectComesFromTheRightLimb) {
  for (int i = 0; i < 10; ++i) {
    so().SetPlWinCount(1);
    so().SetEnCurrHp(0);
    SetUpRound();
    so().SetEnCurrHp(1);
    ASSERT_GT(Strike(true, AnswerType::X1), 0) << "finisher " << i;
    ASSERT_GT(Strike(true, AnswerType::X5, true), 0);
    const AttackType a = pl->CurrAttackType();
    EXPECT_EQ(pl->CurrAttackCategoryType(),
              a == AttackType::Fatality_Mid_UpwardThrust ? AttackCategoryType::Rh : AttackCategoryType::Rl);
  }
}

}  // namespace
}  // namespace td::testing
