// Hit effects: the grade chosen, where the copy stays and when it goes.
#include <gtest/gtest.h>

#include "fighters/FighterTestSupport.h"
#include "fighters/HitVfxCtrl.h"
#include "platform/graphics/ParticleSystem.h"

namespace td::testing {
namespace {

TEST(HitVfxTypeTest, OnlyTheLastBlowOfX3OrX5IsGraded) {
  const struct {
    AnswerType answer;
    bool last;
    HitVfxType type;
  } cases[] = {
      {AnswerType::X5, true, HitVfxType::Fatality}, {AnswerType::X5, false, HitVfxType::Normal},
      {AnswerType::X3, true, HitVfxType::x3},       {AnswerType::X3, false, HitVfxType::Normal},
      {AnswerType::X2, true, HitVfxType::Normal},   {AnswerType::X1, true, HitVfxType::Normal},
      {AnswerType::Fail, true, HitVfxType::Normal}, {AnswerType::Block, true, HitVfxType::Normal},
  };
  for (const auto& c : cases)
    EXPECT_EQ(HitVfxCtrl::HitVfxTypeFor(c.answer, c.last), c.type) << EnumName(c.answer) << " last " << c.last;
}

using HitVfxCtrlTest = StagingTest;

// A copy at the limb, at the top of the scene with no rotation: it stays where the blow landed
// while the limb moves on, plays, and is gone after its lifetime.
TEST_F(HitVfxCtrlTest, CopyStaysAtTheImpactAndGoesAfterItsLifetime) {
  EnterLobby();
  HitVfxCtrl* spawner = pl->HitVfxCtrls().front();
  Node* limb = spawner->GetNode();
  const Vec3 impact = limb->Position();
  Node* copy = spawner->CreateHitVfx(AnswerType::X3, true);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->Name(), "HitVfx_x3");
  EXPECT_EQ(copy->Parent(), engine().Root());
  EXPECT_TRUE(copy->ActiveInHierarchy());
  EXPECT_NEAR(Distance(copy->Position(), impact), 0, 1e-5f);
  const Quat r = copy->Rotation();
  EXPECT_NEAR(r.w, 1, 1e-6f);
  ParticleSystem* ps = copy->GetComponent<ParticleSystem>();
  ASSERT_NE(ps, nullptr);
  engine().RunFrame(kFrame);
  EXPECT_GT(ps->ParticleCount(), 0u) << "the burst plays where the copy stands";
  for (const Particle& p : ps->Particles()) EXPECT_LT(Distance(p.position, impact), 0.2f);

  Holder(pl)->SetPosition(Holder(pl)->Position() + Vec3{2, 0, 0});
  Handle<Node> alive(copy);
  Run(0.3);
  ASSERT_TRUE(alive);
  EXPECT_NEAR(Distance(copy->Position(), impact), 0, 1e-5f);
  Run(0.6);
  EXPECT_FALSE(alive) << "destroyed after its lifetime";
}

TEST_F(HitVfxCtrlTest, AMissingGradeSpawnsNothing) {
  EnterLobby();
  HitVfxCtrl* spawner = pl->HitVfxCtrls().front();
  spawner->hitVfxs.erase(spawner->hitVfxs.begin() + 2);  // Fatality
  const size_t before = engine().Root()->ChildCount();
  EXPECT_EQ(spawner->CreateHitVfx(AnswerType::X5, true), nullptr);
  EXPECT_EQ(engine().Root()->ChildCount(), before);
  EXPECT_NE(spawner->CreateHitVfx(AnswerType::X5, false), nullptr) << "the normal one is still there";
}

}  // namespace
}  // namespace td::testing
