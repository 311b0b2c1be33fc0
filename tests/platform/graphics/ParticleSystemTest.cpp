/*
 * Drives particle effects through a real Engine: a test puts a ParticleSystem on a node, starts
 * the scene, calls Play and then steps frames, reading back counts, ages and positions. Nodes and
 * components are added before StartScene, except for the clone made while the scene runs. Expected
 * numbers follow from rate, lifetime and elapsed time, so a changed setting usually means new sums
 * in the checks after it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestFrame.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Node.h"
#include "platform/graphics/ParticleSystem.h"
#include "platform/anim/TextBanner.h"

namespace td {
namespace {

class ParticleSystemTest : public ::testing::Test {
 protected:
  // The node is named "fx" here because the test of bad settings looks for that name in the
  // warnings. The position is set before the component is added.
  ParticleSystem* Make(const ParticleSettings& s, Vec3 at = {}) {
    Node* n = engine.Root()->AddChild("fx");
    n->SetPosition(at);
    return n->AddComponent<ParticleSystem>(s);
  }
  // Runs whole frames only, so a remainder costs a full frame: with a frame of 0.1, Run(0.25)
  // would run three. The small slack keeps rounding in the summed time from adding one frame too
  // many when the seconds are an exact multiple.
  void Run(double seconds) {
    for (double t = 0; t < seconds - 1e-9; t += kFrame) engine.RunFrame(kFrame);
  }
  // With the rate at zero, all particles come from the burst and counts are exact. The cycle of
  // 0.1 seconds is shorter than the lifetimes used here, so a single play ends when its last
  // particle dies.
  static ParticleSettings Burst(int count, float lifetime) {
    ParticleSettings s;
    s.burstCount = count;
    s.rateOverTime = 0;
    s.startLifetime = lifetime;
    s.duration = 0.1f;
    return s;
  }
  Engine engine;
};

TEST_F(ParticleSystemTest, PlayBurstsAtOnceAndPlayingAgainStartsOver) {
  auto* ps = Make(Burst(12, 1));
  engine.StartScene();
  EXPECT_FALSE(ps->IsPlaying());
  EXPECT_EQ(ps->ParticleCount(), 0u);
  ps->Play();
  EXPECT_TRUE(ps->IsPlaying());
  EXPECT_EQ(ps->ParticleCount(), 12u);
  EXPECT_EQ(ps->PlayCount(), 1);
  const Particle* storage = ps->Particles().data();

  // Half a second is half the particles' lives, so the old twelve are still there when Play comes
  // again. Had they been kept, the count would be 24.
  Run(0.5);
  ps->Play();
  EXPECT_EQ(ps->PlayCount(), 2);
  EXPECT_EQ(ps->ParticleCount(), 12u);
  EXPECT_EQ(ps->CycleTime(), 0);
  for (const Particle& p : ps->Particles()) EXPECT_EQ(p.age, 0) << "the old particles went with the restart";
  EXPECT_EQ(ps->Particles().data(), storage) << "particles live in the array made up front";
}

TEST_F(ParticleSystemTest, ParticlesDieAtTheEndOfTheirLivesAndTheEffectEnds) {
  ParticleSettings s = Burst(10, 0.5f);
  // The three checks sit around this range: at 0.25 none can have died, at about 0.45 some have
  // and some have not, at about 0.55 all have. The middle one relies on ten draws falling on both
  // sides of 0.45.
  s.startLifetime = {0.3f, 0.5f};
  auto* ps = Make(s);
  engine.StartScene();
  ps->Play();
  Run(0.25);
  EXPECT_EQ(ps->ParticleCount(), 10u);
  EXPECT_TRUE(ps->IsPlaying());
  Run(0.2);
  EXPECT_GT(ps->ParticleCount(), 0u);
  EXPECT_LT(ps->ParticleCount(), 10u) << "lifetimes are drawn from the range";
  Run(0.1);
  EXPECT_EQ(ps->ParticleCount(), 0u);
  EXPECT_FALSE(ps->IsPlaying());
  for (const Particle& p : ps->Particles()) EXPECT_LT(p.age, p.lifetime);
}

TEST_F(ParticleSystemTest, RateEmitsThroughTheCycleUpToTheLimit) {
  ParticleSettings s;
  s.rateOverTime = 60;
  s.duration = 1;
  // Nothing dies within the time run here, so the count is the number emitted: 60 a second gives
  // 30 after half a second and 60 after the one-second cycle. The limit of 200 stays out of reach
  // until it is lowered below.
  s.startLifetime = 10;
  s.maxParticles = 200;
  auto* ps = Make(s);
  engine.StartScene();
  ps->Play();
  Run(0.5);
  EXPECT_NEAR(static_cast<double>(ps->ParticleCount()), 30, 1);
  Run(1.0);
  EXPECT_NEAR(static_cast<double>(ps->ParticleCount()), 60, 1) << "no emission after the cycle";
  EXPECT_FALSE(ps->IsEmitting());
  EXPECT_TRUE(ps->IsPlaying()) << "still playing while particles live";

  s.maxParticles = 20;
  ps->SetSettings(s);
  ps->Play();
  Run(1.0);
  EXPECT_EQ(ps->ParticleCount(), 20u);
}

TEST_F(ParticleSystemTest, TheEnginesParticleShareThinsBurstsAndRatesKeepingOneOfABurst) {
  struct Case {
    float share;
    int burst;
    size_t bursted;
    // The share multiplies both kinds of emission: a quarter of 12 is 3 and a quarter of 60 is 15.
    // A quarter of 2 is half a particle, and a burst still keeps one, even at share 0, while a
    // rate may fall to nothing. Shares outside 0 to 1 act as the nearer end.
    double fromRate;  // of 60 a second over one second
  } cases[] = {{1, 12, 12, 60}, {0.25f, 12, 3, 15}, {0.25f, 2, 1, 15}, {0, 12, 1, 0}, {-1, 12, 1, 0}, {2, 12, 12, 60}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.share);
    Engine e;
    e.SetParticleShare(c.share);
    Node* n = e.Root()->AddChild("fx");
    auto* burst = n->AddComponent<ParticleSystem>(Burst(c.burst, 1));
    ParticleSettings r;
    r.rateOverTime = 60;
    r.duration = 1;
    r.startLifetime = 10;
    r.maxParticles = 200;
    auto* rate = e.Root()->AddChild("rate")->AddComponent<ParticleSystem>(r);
    e.StartScene();
    burst->Play();
    rate->Play();
    EXPECT_EQ(burst->ParticleCount(), c.bursted);
    // The rate's one-second cycle must be over by the end of this loop. Its particles live ten
    // seconds, so the count is then all that the cycle emitted.
    for (int i = 0; i < 70; ++i) e.RunFrame(kFrame);
    EXPECT_NEAR(static_cast<double>(rate->ParticleCount()), c.fromRate, 1);
  }
}

TEST_F(ParticleSystemTest, LoopBurstsAgainEveryCycle) {
  ParticleSettings s = Burst(5, 0.2f);
  s.looping = true;
  // The cycle outlasts the particles: at 0.3 the first burst is dead and the effect idles, and at
  // 0.55 the burst of the cycle begun at 0.5 is 0.05 old.
  s.duration = 0.5f;
  auto* ps = Make(s);
  engine.StartScene();
  ps->Play();
  Run(0.3);
  EXPECT_EQ(ps->ParticleCount(), 0u);
  EXPECT_TRUE(ps->IsPlaying());
  Run(0.25);
  EXPECT_EQ(ps->ParticleCount(), 5u);
  // Ten seconds span twenty cycles, or 100 particles if each burst were kept.
  engine.RunFrame(10.0);  // a long stall emits only what can still be alive
  EXPECT_LE(ps->ParticleCount(), 5u);
  EXPECT_LT(ps->CycleTime(), 0.5);
  ps->Stop();
  EXPECT_FALSE(ps->IsPlaying());
  Run(0.5);
  EXPECT_EQ(ps->ParticleCount(), 0u);
  EXPECT_EQ(ps->PlayCount(), 1);
}

TEST_F(ParticleSystemTest, ParticlesFlyFromTheNodeUnderGravityAndStayInTheWorld) {
  ParticleSettings s = Burst(8, 5);
  s.spreadAngle = 0;
  s.startSpeed = 2;
  s.gravity = {0, -10, 0};
  auto* ps = Make(s, {1, 2, 3});
  engine.StartScene();
  ps->Play();
  for (const Particle& p : ps->Particles()) EXPECT_EQ(p.position, (Vec3{1, 2, 3}));
  ps->GetNode()->SetPosition({50, 0, 0});  // emitted particles do not follow
  Run(0.5);
  for (const Particle& p : ps->Particles()) {
    // After half a second the speed is 2 - 5 = -3 and the height 2 + 1 - 1.25 = 1.75. The wider
    // tolerance on height leaves room for stepping frame by frame instead of along the exact
    // curve.
    EXPECT_NEAR(p.velocity.y, 2 - 10 * 0.5f, 1e-3f);
    EXPECT_NEAR(p.position.y, 2 + 2 * 0.5f - 5 * 0.25f, 0.05f);
    EXPECT_NEAR(p.position.x, 1, 1e-4f);
  }
}

TEST_F(ParticleSystemTest, ConeKeepsDirectionsWithinItsAngleAndTurnsWithTheNode) {
  ParticleSettings s = Burst(200, 5);
  s.spreadAngle = 30;
  s.direction = Vec3::Forward();
  auto* ps = Make(s);
  ps->GetNode()->SetLocalRotation(Quat::AngleAxis(90, Vec3::Up()));  // forward becomes +x
  engine.StartScene();
  ps->Play();
  float widest = 0;
  for (const Particle& p : ps->Particles()) {
    // Rounding can lift the dot product of two unit vectors just above 1, where acos gives NaN and
    // the check below would fail; the clamp prevents that.
    float off = std::acos(std::clamp(Dot(p.velocity.Normalized(), Vec3::Right()), -1.0f, 1.0f)) * kRad2Deg;
    EXPECT_LE(off, 30.01f);
    widest = std::max(widest, off);
  }
  EXPECT_GT(widest, 20.0f) << "the cone is used, not only its axis";
}

TEST_F(ParticleSystemTest, SizeAndColourFollowTheirGradientsOverLife) {
  ParticleSettings s = Burst(1, 1);
  s.startSize = 2;
  s.sizeOverLifeStart = 1;
  s.sizeOverLifeEnd = 0;
  s.startColor = Color{1, 0.5f, 0, 1};
  s.colorOverLifeStart = Color::White();
  s.colorOverLifeEnd = Color{1, 1, 1, 0};
  auto* ps = Make(s);
  engine.StartScene();
  ps->Play();
  EXPECT_FLOAT_EQ(ps->Particles()[0].size, 2);
  // One frame of half the lifetime lands exactly in the middle of both gradients. They multiply
  // the start values: size 2 * 0.5 = 1, alpha 1 * 0.5, and green stays 0.5 because its gradient is
  // 1 at both ends.
  engine.RunFrame(0.5);
  const Particle& p = ps->Particles()[0];
  EXPECT_NEAR(p.size, 1, 1e-5f);
  EXPECT_NEAR(p.color.a, 0.5f, 1e-5f);
  EXPECT_NEAR(p.color.g, 0.5f, 1e-5f);
}

TEST_F(ParticleSystemTest, PausedGameFreezesParticles) {
  auto* ps = Make(Burst(3, 1));
  engine.StartScene();
  ps->Play();
  engine.Clock().timeScale = 0;
  // Twice the lifetime in frames: the particles survive only because their ages follow the scaled
  // clock.
  Run(2);
  EXPECT_EQ(ps->ParticleCount(), 3u);
  EXPECT_EQ(ps->Particles()[0].age, 0);
}

TEST_F(ParticleSystemTest, BadSettingsAreCorrectedAndReported) {
  std::vector<std::string> warnings;
  engine.Log().SetEcho({});
  // Subscribed before the component is made, so that a warning is caught whether it comes at
  // creation or at scene start. Messages of all log types are collected, so the count below also
  // rules out unrelated ones.
  engine.Log().Subscribe([&](const std::string& m, const std::string&, LogType) { warnings.push_back(m); });
  ParticleSettings s;
  s.maxParticles = -5;
  s.startLifetime = NAN;
  s.direction = {};
  s.spreadAngle = 400;
  s.burstCount = 3;
  auto* ps = Make(s);
  engine.StartScene();
  EXPECT_EQ(ps->Settings().maxParticles, 0);
  EXPECT_GT(ps->Settings().startLifetime.min, 0);
  EXPECT_EQ(ps->Settings().direction, Vec3::Up());
  EXPECT_EQ(ps->Settings().spreadAngle, 180);
  // Four settings are corrected but three messages are expected, so not every correction has a
  // message of its own.
  EXPECT_EQ(warnings.size(), 3u);
  for (const std::string& w : warnings) EXPECT_NE(w.find("\"fx\""), std::string::npos) << w;
  ps->Play();  // nothing fits, nothing breaks
  Run(0.2);
  EXPECT_EQ(ps->ParticleCount(), 0u);
}

TEST_F(ParticleSystemTest, SpawnedCopyPlaysOnItsOwnWhenAskedTo) {
  ParticleSettings s = Burst(4, 1);
  s.playOnEnable = true;
  Node* templ = engine.Root()->AddChild("spark");
  // Inactive before the component is added, so playOnEnable has nothing to react to when the scene
  // starts. The copy is activated explicitly, and that alone makes it play, with no frame run.
  templ->SetActive(false);
  templ->AddComponent<ParticleSystem>(s);
  engine.StartScene();
  EXPECT_EQ(templ->GetComponent<ParticleSystem>()->PlayCount(), 0);
  Node* copy = engine.Clone(templ, engine.Root());
  copy->SetActive(true);
  auto* ps = copy->GetComponent<ParticleSystem>();
  EXPECT_EQ(ps->PlayCount(), 1);
  EXPECT_EQ(ps->ParticleCount(), 4u);
  EXPECT_EQ(templ->GetComponent<ParticleSystem>()->ParticleCount(), 0u);
}

TEST_F(ParticleSystemTest, PlayStartsEveryEffectBelowUnlessToldNotTo) {
  Node* root = engine.Root()->AddChild("ko_ps");
  auto* main = root->AddComponent<ParticleSystem>(Burst(2, 1));
  auto* sparks = root->AddChild("sparks")->AddComponent<ParticleSystem>(Burst(3, 1));
  auto* banner = root->AddChild("text")->AddComponent<TextBanner>();
  engine.StartScene();
  main->Play();
  EXPECT_EQ(sparks->PlayCount(), 1);
  EXPECT_EQ(banner->PlayCount(), 1);
  EXPECT_TRUE(banner->IsPlaying());
  EXPECT_EQ(sparks->ParticleCount(), 3u);
  // With false only this system restarts. Stop takes no such argument here and reaches the
  // children all the same.
  main->Play(false);
  EXPECT_EQ(main->PlayCount(), 2);
  EXPECT_EQ(sparks->PlayCount(), 1);
  main->Stop();
  EXPECT_FALSE(sparks->IsPlaying());
  EXPECT_FALSE(banner->IsPlaying());
  EXPECT_EQ(banner->Alpha(), 0);
}

}  // namespace
}  // namespace td
