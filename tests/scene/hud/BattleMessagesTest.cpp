/*
 * Builds the battle messages on a bare engine and checks their words, their place, how long their
 * banners show, and the burst of sparks. Each message is a particle effect whose node carries a
 * Text and a TextBanner below it, so playing the effect is what brings the banner up. The scene
 * struct gives every test a fresh engine and steps it frame by frame, since banners and particles
 * move only as frames run.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestFrame.h"
#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "platform/graphics/ParticleSystem.h"
#include "platform/anim/TextBanner.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "scene/SceneParts.h"

namespace td {
namespace {

// The two battle points are placed before the messages are built, because the sparks are expected
// midway between them.
struct MessagesScene {
  Engine engine;
  SceneParts parts;
  MessagesScene() {
    parts.engine = &engine;
    parts.game = engine.Root()->AddChild("Game");
    parts.plBattlePt = parts.game->AddChild("PlBattlePt");
    parts.plBattlePt->SetPosition({-1.2f, 0, 0});
    parts.enBattlePt = parts.game->AddChild("EnBattlePt");
    parts.enBattlePt->SetPosition({1.2f, 0, 2});
    BuildBattleMessages(parts);
    engine.StartScene();
  }
  void Seconds(double s) {
    // Adding 0.5 rounds to the nearest whole frame, so a product just under a whole number loses
    // none: 0.1 seconds is 6 frames.
    for (int i = 0; i < static_cast<int>(s * 60 + 0.5); ++i) engine.RunFrame(kFrame);
  }
};

// A missing effect or one without a Text gives an empty string, so the comparison fails with a
// readable message instead of a crash.
std::string Words(const ParticleSystem* effect) {
  const Text* t = effect ? effect->GetNode()->GetComponentInChildren<Text>() : nullptr;
  return t ? t->text : "";
}

TEST(BattleMessagesTest, EveryMessageHasItsWords) {
  MessagesScene s;
  const SceneParts& p = s.parts;
  EXPECT_EQ(Words(p.plBlockPs), "BLOCK!");
  EXPECT_EQ(Words(p.enBlockPs), "BLOCK!");
  ASSERT_EQ(p.roundPs.size(), 3u);
  EXPECT_EQ(Words(p.roundPs[0]), "ROUND 1");
  EXPECT_EQ(Words(p.roundPs[1]), "ROUND 2");
  EXPECT_EQ(Words(p.roundPs[2]), "ROUND 3");
  EXPECT_EQ(Words(p.fightPs), "FIGHT!");
  EXPECT_EQ(Words(p.koPs), "K.O.");
  EXPECT_EQ(Words(p.timeoutPs), "TIME!");
  ASSERT_EQ(p.yellowPs.size(), 2u);
  ASSERT_EQ(p.redPs.size(), 2u);
  EXPECT_EQ(Words(p.yellowPs[0]) + " " + Words(p.yellowPs[1]), "GREAT! COMBO!");
  EXPECT_EQ(Words(p.redPs[0]) + " " + Words(p.redPs[1]), "AWESOME! BRUTAL!");
  // The player's block on the player's side (left), the opponent's on the right.
  EXPECT_LT(p.plBlockPs->GetNode()->LocalPosition().x, 0);
  EXPECT_GT(p.enBlockPs->GetNode()->LocalPosition().x, 0);
  // Drawn over the HUD.
  const Canvas* canvas = p.fightPs->GetNode()->GetComponentInParent<Canvas>();
  ASSERT_NE(canvas, nullptr);
  EXPECT_GT(canvas->sortOrder, 0);
}

TEST(BattleMessagesTest, PlayingAMessageShowsItsBannerUntilItFades) {
  MessagesScene s;
  std::vector<ParticleSystem*> all = {s.parts.plBlockPs, s.parts.enBlockPs, s.parts.fightPs, s.parts.koPs, s.parts.timeoutPs};
  // The single effects and the three lists go through the same check, so an effect added to one of
  // these lists is covered without further change.
  for (auto* v : {&s.parts.yellowPs, &s.parts.redPs, &s.parts.roundPs}) all.insert(all.end(), v->begin(), v->end());
  for (ParticleSystem* effect : all) {
    SCOPED_TRACE(Words(effect));
    const TextBanner* banner = effect->GetNode()->GetComponentInChildren<TextBanner>();
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->Alpha(), 0) << "unseen until played";
    effect->Play();
    s.Seconds(0.5);
    EXPECT_GT(banner->Alpha(), 0.9f);
    // Half a second has already been played, so waiting the full duration again ends well past the
    // fade, whatever the banner's length.
    s.Seconds(banner->TotalDuration());
    EXPECT_EQ(banner->Alpha(), 0);
  }
}

TEST(BattleMessagesTest, RoundAndFightBannersAreGoneBeforeTheNextMessage) {
  MessagesScene s;
  // The battle shows the round, a second later the fight, a second later the clock starts.
  for (ParticleSystem* e : {s.parts.roundPs[0], s.parts.fightPs}) {
    const TextBanner* banner = e->GetNode()->GetComponentInChildren<TextBanner>();
    // One second is the gap to the next message; a longer banner would still be showing when that
    // one appears.
    EXPECT_LE(banner->TotalDuration(), 1.0);
  }
}

TEST(BattleMessagesTest, SparksBurstBetweenTheFighters) {
  MessagesScene s;
  ParticleSystem* sparks = s.parts.fatalitySparksPs;
  ASSERT_NE(sparks, nullptr);
  const Vec3 at = sparks->GetNode()->Position();
  // The middle of the two battle points: x is (-1.2 + 1.2) / 2 = 0 and z is (0 + 2) / 2 = 1.
  EXPECT_NEAR(at.x, 0, 1e-5f);
  EXPECT_NEAR(at.z, 1, 1e-5f);
  EXPECT_GT(at.y, 0.5f);
  EXPECT_EQ(sparks->GetNode()->GetComponentInParent<Canvas>(), nullptr) << "in the 3D scene, not on a canvas";
  EXPECT_EQ(sparks->ParticleCount(), 0u);
  sparks->Play();
  s.Seconds(0.1);
  EXPECT_GT(sparks->ParticleCount(), 50u);
  s.Seconds(3);
  EXPECT_FALSE(sparks->IsAlive());
}

}  // namespace
}  // namespace td
