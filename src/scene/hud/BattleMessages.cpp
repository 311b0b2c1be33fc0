// The battle messages: big banners on the canvas that scale in past their size, hold and fade,
// and the sparks of a finishing blow between the fighters. Each message is an effect whose one
// Play() starts its banner.
#include <string>

#include "platform/core/Math.h"
#include "platform/core/Node.h"
#include "platform/graphics/ParticleSystem.h"
#include "platform/anim/TextBanner.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "scene/SceneParts.h"
#include "scene/UiKit.h"

namespace td {

namespace {

constexpr float kSideSize = 120;  // the side messages are smaller, beside each fighter
// Between the hit-point bars and the fighters' heads, so that neither hides the other.
constexpr float kBannerY = 440;
// A round's end lands over the fighters, below any praise for the blow that ended it.
constexpr float kEndingY = 40;
// The block messages over each fighter's side, a little lower than the big banners.
constexpr float kSideX = 250;
constexpr float kSideY = 380;
constexpr int kMessagesSortOrder = 10;

BannerTiming Timing(float scaleIn, float hold, float fade) {
  BannerTiming t;
  t.scaleIn = scaleIn;
  t.hold = hold;
  t.fade = fade;
  return t;
}

// A banner that nothing shows until it is played: an effect with no particles of its own (the
// root GameManager plays), the banner and its label.
ParticleSystem* Banner(Node* parent, const std::string& name, const std::string& words, Color color, float size,
                       Vec2 at, const BannerTiming& timing) {
  Node* node = kit::Rect(parent, name, {{0.5f, 0.5f}, at, {1040, size * 1.6f}});
  ParticleSettings quiet;
  quiet.maxParticles = 0;
  quiet.rateOverTime = 0;
  quiet.duration = static_cast<float>(timing.scaleIn + timing.hold + timing.fade);
  auto* effect = node->AddComponent<ParticleSystem>(quiet);
  node->AddComponent<TextBanner>(timing);
  kit::Write(node, words, size, color, TextAlignment::MiddleCenter, {true, theme::kBannerInk});
  return effect;
}

// Red and orange sparks bursting from where the fighters meet, falling as they fade.
ParticleSystem* Sparks(Node* parent, Vec3 at) {
  Node* node = parent->AddChild("FatalitySparks");
  node->SetPosition(at);
  ParticleSettings s;
  s.duration = 0.6f;
  s.maxParticles = 160;
  s.burstCount = 120;
  s.rateOverTime = 40;
  s.startLifetime = {0.5f, 1.1f};
  s.startSpeed = {3.0f, 7.0f};
  s.startSize = {0.06f, 0.16f};
  s.startColor = Color::Hex(0xFF5A2A);
  s.colorOverLifeStart = Color::White();
  s.colorOverLifeEnd = {1.0f, 0.85f, 0.3f, 0.0f};
  s.sizeOverLifeEnd = 0.4f;
  s.gravity = {0, -9.0f, 0};
  s.spreadAngle = 180;
  s.seed = 0xF4;
  return node->AddComponent<ParticleSystem>(s);
}

}  // namespace

void BuildBattleMessages(SceneParts& parts) {
  // A canvas of their own, drawn over the HUD's: the panel switcher's canvas holds panels only.
  Node* root = parts.game->AddChild("BattleMessages");
  root->AddComponent<Canvas>()->sortOrder = kMessagesSortOrder;

  const BannerTiming round = Timing(0.3f, 0.4f, 0.25f);  // gone before "FIGHT!" a second later
  const BannerTiming hit = Timing(0.25f, 0.5f, 0.3f);
  const BannerTiming ending = Timing(0.35f, 1.0f, 0.4f);
  const Vec2 middle{0, kBannerY};
  const Vec2 low{0, kEndingY};

  parts.plBlockPs = Banner(root, "Msg_Pl_Block", "BLOCK!", theme::kGradeBlock, kSideSize, {-kSideX, kSideY}, hit);
  parts.enBlockPs = Banner(root, "Msg_En_Block", "BLOCK!", theme::kGradeBlock, kSideSize, {kSideX, kSideY}, hit);
  parts.yellowPs = {Banner(root, "Msg_Yellow_0", "GREAT!", theme::kYellow, theme::kBanner, middle, hit),
                    Banner(root, "Msg_Yellow_1", "COMBO!", theme::kYellow, theme::kBanner, middle, hit)};
  parts.redPs = {Banner(root, "Msg_Red_0", "AWESOME!", theme::kGradeX5, theme::kBanner, middle, hit),
                 Banner(root, "Msg_Red_1", "BRUTAL!", theme::kGradeX5, theme::kBanner, middle, hit)};
  parts.roundPs = {Banner(root, "Msg_Round_1", "ROUND 1", theme::kWhite, theme::kBanner, middle, round),
                   Banner(root, "Msg_Round_2", "ROUND 2", theme::kWhite, theme::kBanner, middle, round),
                   Banner(root, "Msg_Round_3", "ROUND 3", theme::kWhite, theme::kBanner, middle, round)};
  parts.fightPs = Banner(root, "Msg_Fight", "FIGHT!", theme::kOrange, theme::kBanner, middle, round);
  parts.koPs = Banner(root, "Msg_KO", "K.O.", theme::kGradeX5, theme::kBanner * 1.25f, low, ending);
  parts.timeoutPs = Banner(root, "Msg_Timeout", "TIME!", theme::kOrange, theme::kBanner, low, ending);

  // Where the blows land: between the two battle places, at chest height.
  Vec3 at{0, 1.2f, 0};
  if (parts.plBattlePt && parts.enBattlePt)
    at = (parts.plBattlePt->Position() + parts.enBattlePt->Position()) * 0.5f + Vec3{0, 1.2f, 0};
  parts.fatalitySparksPs = Sparks(parts.game, at);
}

}  // namespace td
