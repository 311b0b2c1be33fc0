/*
 * Checks a banner's timeline twice: first as pure functions of elapsed time, then as a component
 * that writes scale to its node while an engine runs frames. All but the last test use one timing,
 * whose phases end at 0.4, 1.4 and 1.9 seconds. Play must come after the scene starts, and game
 * time drives it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "TestFrame.h"
#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "platform/anim/TextBanner.h"

namespace td {
namespace {

BannerTiming Timing() {
  BannerTiming t;
  t.scaleIn = 0.4f;
  t.hold = 1.0f;
  t.fade = 0.5f;
  return t;
}

TEST(TextBannerTest, ScalesInPastFullSizeHoldsThenFades) {
  TextBanner banner(Timing());
  struct Case {
    double t;
    float scale, alpha;
  };
  // The phases are laid end to end: growth until 0.4, hold until 0.4 + 1.0 = 1.4, fade until 1.9.
  // So 1.65 is halfway through the fade, with alpha 0.5.
  for (Case c : {Case{0, 0, 1}, Case{0.4, 1, 1}, Case{0.9, 1, 1}, Case{1.4, 1, 1}, Case{1.65, 1, 0.5f}, Case{1.9, 1, 0},
                 Case{5, 1, 0}}) {
    EXPECT_NEAR(banner.ScaleAt(c.t), c.scale, 1e-5f) << c.t;
    EXPECT_NEAR(banner.AlphaAt(c.t), c.alpha, 1e-5f) << c.t;
  }
  float peak = 0;
  for (double t = 0; t < 0.4; t += 0.005) peak = std::max(peak, banner.ScaleAt(t));
  EXPECT_GT(peak, 1.05f);
  EXPECT_LT(peak, 1.2f);

  BannerTiming plain = Timing();
  plain.overshoot = 0;
  banner.SetTiming(plain);
  for (double t = 0; t < 0.4; t += 0.005) EXPECT_LE(banner.ScaleAt(t), 1.0f + 1e-6f) << t;
}

TEST(TextBannerTest, PlayDrivesTheNodesScaleOnGameTimeAndEnds) {
  Engine engine;
  Node* n = engine.Root()->AddChild("Round_1");
  // A size other than 1 shows that the banner multiplies the node's own scale instead of replacing
  // it.
  n->SetLocalScale({2, 2, 2});
  auto* banner = n->AddComponent<TextBanner>(Timing());
  engine.StartScene();
  EXPECT_EQ(banner->Alpha(), 0) << "unseen until played";
  banner->Play();
  EXPECT_EQ(n->LocalScale(), (Vec3{0, 0, 0}));
  for (int i = 0; i < 12; ++i) engine.RunFrame(kFrame);  // 0.2 s, halfway in
  EXPECT_NEAR(banner->CurrentScale(), banner->ScaleAt(0.2), 1e-5f);
  EXPECT_NEAR(n->LocalScale().x, 2 * banner->ScaleAt(0.2), 1e-5f);

  banner->Play();  // again, from the authored size, not the shrunken one
  for (int i = 0; i < 60; ++i) engine.RunFrame(kFrame);
  EXPECT_NEAR(n->LocalScale().x, 2, 1e-5f);
  EXPECT_EQ(banner->Alpha(), 1);

  // These 120 frames would last 2 s of game time, longer than the whole 1.9 s banner, if the clock
  // were not stopped.
  engine.Clock().timeScale = 0;
  for (int i = 0; i < 120; ++i) engine.RunFrame(kFrame);
  EXPECT_TRUE(banner->IsPlaying()) << "a paused game holds the banner";
  engine.Clock().timeScale = 1;
  for (int i = 0; i < 60; ++i) engine.RunFrame(kFrame);
  EXPECT_FALSE(banner->IsPlaying());
  EXPECT_EQ(banner->Alpha(), 0);
  EXPECT_EQ(banner->PlayCount(), 2);
}

TEST(TextBannerTest, LengthsThatAreNotTimesCountAsNothing) {
  BannerTiming t;
  t.scaleIn = NAN;
  t.hold = -3;
  t.fade = INFINITY;
  t.overshoot = NAN;
  TextBanner banner(t);
  // With every length counted as zero the banner is over at time 0: full size, fully faded.
  EXPECT_EQ(banner.TotalDuration(), 0);
  EXPECT_EQ(banner.ScaleAt(0), 1);
  EXPECT_EQ(banner.AlphaAt(0), 0);
  EXPECT_FALSE(std::isnan(banner.Timing().overshoot));
}

}  // namespace
}  // namespace td
