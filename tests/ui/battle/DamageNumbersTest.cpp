/*
 * Checks the numbers that fly up when a blow lands. Each side has a fixed pool of ten text nodes,
 * and a node's active flag tells whether it is in flight. A published blow takes an idle node and
 * makes one random draw for its sideways drift; after three seconds the node is reset and free
 * again. Copies of the engine's generator serve to predict that draw and to prove that no other
 * was made.
 */
#include <gtest/gtest.h>

#include "platform/core/Random.h"
#include "ui/battle/HudTestScene.h"

namespace td {
namespace {

using hudtest::HudScene;

// Counts the pool's nodes in use, since an idle one is switched off.
int Flying(const std::vector<Handle<Node>>& pool) {
  int n = 0;
  for (auto& h : pool) n += h->ActiveSelf() ? 1 : 0;
  return n;
}

TEST(DamageNumbers, TwoPoolsOfTenAreMadeOnTheFirstFrameUnderTheirHoldersAndStartIdle) {
  HudScene s;
  for (bool side : {true, false}) {
    const auto& pool = s.panel->OutgoingTxtPool(side);
    ASSERT_EQ(pool.size(), 10u);
    for (auto& h : pool) {
      EXPECT_FALSE(h->ActiveSelf());
      // The true side is the player's and uses the holder whose name ends in _l.
      EXPECT_EQ(h->Parent(), (side ? s.panel->outgoingTxtHolder_l : s.panel->outgoingTxtHolder_r).Get());
      EXPECT_EQ(h->GetComponent<Text>()->color, Color::White());
    }
  }
  s.Frames(10);
  EXPECT_EQ(s.panel->OutgoingTxtPool(true).size(), 10u) << "made once";
}

TEST(DamageNumbers, ANumberFliesUpToARandomXFadingOutOverThreeSecondsThenIsIdleAgain) {
  HudScene s;
  // A copy and not a reference, so drawing from it predicts the number's x without advancing the
  // engine's generator.
  Random expected = s.engine().Rng();  // the one draw the number makes
  const float x = expected.Range(-100.0f, 100.0f);

  const double t0 = s.Now();
  UI_BattlePanel::ShowOutgoingTxtAction.Publish(true, 37);
  Node* n = s.panel->OutgoingTxtPool(true)[0].Get();
  Text* label = n->GetComponent<Text>();
  EXPECT_TRUE(n->ActiveSelf());
  EXPECT_EQ(label->text, "37");
  EXPECT_EQ(Flying(s.panel->OutgoingTxtPool(false)), 0) << "a blow on the player shows on the player's side";

  s.RunTo(t0 + 1.5);
  EXPECT_GT(n->LocalPosition().y, 250.0f) << "the default ease has it well on its way";
  EXPECT_LT(n->LocalPosition().y, 500.0f);
  EXPECT_LT(label->color.a, 0.5f);
  // Together with the check at 3.02 this brackets the landing: still in flight just before three
  // seconds, reset just after.
  s.RunTo(t0 + 2.95);
  EXPECT_TRUE(n->ActiveSelf());
  EXPECT_NEAR(n->LocalPosition().x, x, 1.0f);
  s.RunTo(t0 + 3.02);
  EXPECT_FALSE(n->ActiveSelf());
  EXPECT_EQ(label->color, Color::White());
  EXPECT_EQ(n->LocalPosition(), Vec3::Zero());
  // The copy has drawn once, so the next values agree only if the engine drew once as well.
  EXPECT_EQ(s.engine().Rng().Next(), expected.Next()) << "exactly one draw";
}

TEST(DamageNumbers, TheEleventhBlowWithinThreeSecondsShowsNoNumberAndDrawsNothing) {
  HudScene s;
  // Ten blows a tenth of a second apart take one second, so all ten are still in flight when the
  // next one comes.
  for (int i = 0; i < 10; ++i) {
    UI_BattlePanel::ShowOutgoingTxtAction.Publish(false, 10 + i);
    s.Seconds(0.1);
  }
  ASSERT_EQ(Flying(s.panel->OutgoingTxtPool(false)), 10);
  // Copied after the ten draws; equal next values then show that the refused blow used no random
  // number.
  Random before = s.engine().Rng();
  UI_BattlePanel::ShowOutgoingTxtAction.Publish(false, 99);
  EXPECT_EQ(Flying(s.panel->OutgoingTxtPool(false)), 10);
  for (auto& h : s.panel->OutgoingTxtPool(false)) EXPECT_NE(h->GetComponent<Text>()->text, "99");
  EXPECT_EQ(s.engine().Rng().Next(), before.Next());

  UI_BattlePanel::ShowOutgoingTxtAction.Publish(true, 5);  // the other side has its own ten
  EXPECT_EQ(Flying(s.panel->OutgoingTxtPool(true)), 1);

  // One second has already gone, so this makes 3.1 since the first blow.
  s.Seconds(2.1);  // the first has landed: its number is free again
  UI_BattlePanel::ShowOutgoingTxtAction.Publish(false, 77);
  EXPECT_EQ(s.panel->OutgoingTxtPool(false)[0]->GetComponent<Text>()->text, "77");
}

TEST(DamageNumbers, NumbersInFlightFinishAfterAStopAction) {
  HudScene s;
  UI_BattlePanel::ShowOutgoingTxtAction.Publish(true, 12);
  s.Seconds(1);
  UI_BattlePanel::StopAction.Publish();
  Node* n = s.panel->OutgoingTxtPool(true)[0].Get();
  const float y = n->LocalPosition().y;
  s.Seconds(0.5);
  EXPECT_GT(n->LocalPosition().y, y);
  // The flight is now 3.5 seconds old, past its full length.
  s.Seconds(2);
  EXPECT_FALSE(n->ActiveSelf());
}

}  // namespace
}  // namespace td
