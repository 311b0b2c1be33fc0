/*
 * Turns one landed blow into a flash, a camera shake, a burst and a styled damage number.
 * BlowLandedReaction starts the first three at once and leaves the blow's strength and colour in
 * the pending slots for the next Update. Update then styles the new numbers, fades the flashes and
 * decays the shake. The two-element arrays are indexed by the side that was struck, with the
 * player at 0.
 */
#include "fighters/HitImpact.h"

#include <algorithm>
#include <cmath>

#include "data/DataSO.h"
#include "fighters/Fighter.h"
#include "fighters/HitVfxCtrl.h"
#include "fighters/MeshCtrl.h"
#include "platform/graphics/Camera.h"
#include "platform/core/Engine.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/core/Node.h"
#include "platform/graphics/ParticleSystem.h"
#include "ui/Theme.h"
#include "ui/battle/DamageNumberLook.h"
#include "ui/battle/UI_BattlePanel.h"

namespace td {

namespace {

constexpr float kFlash_s = 0.16f;
constexpr float kMaxShake = 0.16f;  // world units at the fight, about 3 % of the picture's height

int Side(bool isPlayer) { return isPlayer ? 0 : 1; }

// Where the blow lands: the striking limb's spawner, as the effect of the blow uses it.
Vec3 ImpactPoint(const Fighter& attacker, const Fighter& struck) {
  AttackCategoryType limb = attacker.CurrAttackCategoryType();
  // Fatality names no single limb, so it is turned into the one that strikes; otherwise the search
  // below would look for a spawner set to Fatality.
  if (limb == AttackCategoryType::Fatality)
    limb = attacker.CurrAttackType() == AttackType::Fatality_Mid_UpwardThrust ? AttackCategoryType::Rh : AttackCategoryType::Rl;
  for (HitVfxCtrl* s : attacker.HitVfxCtrls())
    if (s && s->AttackCategoryType() == limb && s->GetNode()) return s->GetNode()->Position();
  // With no matching spawner the point is 1.3 units above the struck fighter's mesh holder, or
  // above the world origin when there is no holder.
  const Node* holder = struck.meshHolder.Get();
  return holder ? holder->Position() + Vec3{0, 1.3f, 0} : Vec3{0, 1.3f, 0};
}

}  // namespace

// Ranks blows from 0.2 to 1. A last blow at X3 gives 0.5 + 0.2 = 0.7 and at X5 0.85, so only a
// fatality reaches 1. X2 gets no bonus for the last blow.
float HitImpact::Strength(AnswerType attackerAnswer, bool lastHit, bool fatality) {
  if (fatality) return 1;
  float s = 0.2f;
  switch (attackerAnswer) {
    case AnswerType::X2: s = 0.35f; break;
    case AnswerType::X3: s = 0.5f; break;
    case AnswerType::X5: s = 0.65f; break;
    default: break;
  }
  // The last blow of a combo carries it.
  if (lastHit && (attackerAnswer == AnswerType::X3 || attackerAnswer == AnswerType::X5)) s += 0.2f;
  return s;
}

Color HitImpact::GradeColor(AnswerType attackerAnswer, bool fatality) {
  if (fatality || attackerAnswer == AnswerType::X5) return theme::kGradeX5;
  if (attackerAnswer == AnswerType::X3) return theme::kGradeX3;
  if (attackerAnswer == AnswerType::X2) return Color::Hex(0x8DF0B8);
  return theme::kWhite;
}

HitImpact::HitImpact() { Listen(UI_BattlePanel::ShowOutgoingTxtAction, &HitImpact::BlowLandedReaction); }

void HitImpact::OnDisable() {
  // Update is what normally brings these values back to rest, so the camera and the renderers are
  // reset here or they would keep the last shake and tint.
  if (Camera* c = camera.Get()) c->shake = {};
  for (Flash& f : flash_) {
    f.level = 0;
    ApplyFlash(f);
  }
}

void HitImpact::BlowLandedReaction(bool _isPlayer, int /*_dmg*/) {
  Fighter* struck = (_isPlayer ? playerFighter : enemyFighter).Get();
  Fighter* attacker = (_isPlayer ? enemyFighter : playerFighter).Get();
  if (!struck || !attacker) return;
  // The grade is the attacker's, so a struck player reads the enemy's answer. Without dataSO the
  // blow counts as X1.
  const AnswerType answer = dataSO ? (_isPlayer ? dataSO->EnemyAnswerType() : dataSO->PlayerAnswerType()) : AnswerType::X1;
  const bool fatality = attacker->IsFatality() && attacker->LastHit();
  const float strength = Strength(answer, attacker->LastHit(), fatality);
  const Color colour = GradeColor(answer, fatality);

  // The tint stays close to white: even at strength 1 it goes only a fifth of the way to the
  // grade's colour.
  StartFlash(flash_[Side(_isPlayer)], struck, Lerp(Color::White(), colour, 0.2f * strength));
  const float amplitude = kMaxShake * (0.25f + 0.75f * strength);
  // A blow takes over the shake only if it is at least as strong as what is left of the running
  // one, counted linearly. A 0.16 shake with half its time gone counts as 0.08, so a plain blow's
  // 0.16 * 0.4 = 0.064 leaves it running. The max avoids dividing by zero before the first shake.
  if (amplitude >= shakeAmplitude_ * (1 - shakeTime_ / std::max(shakeDuration_, 1e-3f))) {
    shakeAmplitude_ = amplitude;
    shakeTime_ = 0;
    shakeDuration_ = 0.16f + 0.3f * strength;
  }
  StartBurst(ImpactPoint(*attacker, *struck), strength, colour);
  // Two blows on one side before the next Update share this slot, and the later one's values win.
  pendingStrength_[Side(_isPlayer)] = strength;
  pendingColour_[Side(_isPlayer)] = colour;
  pending_[Side(_isPlayer)] = true;
}

void HitImpact::StartFlash(Flash& f, Fighter* struck, Color colour) {
  MeshCtrl* shown = struck->ShownMesh();
  if (shown != f.model.Get()) {
    // The old model's parts are cleared before the list is replaced, since nothing would fade them
    // afterwards.
    f.level = 0;
    ApplyFlash(f);
    f.model = shown;
    f.parts.clear();
    if (shown)
      for (MeshRenderer* m : shown->GetNode()->GetComponentsInChildren<MeshRenderer>()) f.parts.emplace_back(m);
  }
  f.level = 1;
  f.color = colour;
  ApplyFlash(f);
}

void HitImpact::ApplyFlash(Flash& f) {
  for (const Handle<MeshRenderer>& h : f.parts) {
    if (MeshRenderer* m = h.Get()) {
      m->flash = f.level;
      m->flashColor = f.color;
    }
  }
}

void HitImpact::StartBurst(Vec3 at, float strength, Color colour) {
  if (bursts.empty()) return;
  // The counter moves on even when the node is gone, so a missing burst costs one blow its effect
  // and the next blow tries the next slot.
  Node* node = bursts[nextBurst_++ % bursts.size()].Get();
  if (!node) return;
  node->SetPositionAndRotation(at, Quat{});
  if (!node->ActiveSelf()) node->SetActive(true);
  auto* glow = node->GetComponent<ParticleSystem>();
  Node* sparksNode = node->ChildCount() ? node->Child(0) : nullptr;
  auto* sparks = sparksNode ? sparksNode->GetComponent<ParticleSystem>() : nullptr;
  if (glow) {
    ParticleSettings s = glow->Settings();
    s.startSize = {0.35f + 0.9f * strength, 0.45f + 1.1f * strength};
    s.startColor = Lerp(Color::White(), colour, 0.5f);
    glow->SetSettings(s);
    glow->Play(false);
  }
  if (sparks) {
    ParticleSettings s = sparks->Settings();
    // Gives 16 sparks at strength 0.2 and 40 at strength 1.
    s.burstCount = 10 + static_cast<int>(std::lround(30 * strength));
    s.startSpeed = {2.0f + 3.0f * strength, 4.0f + 7.0f * strength};
    s.startSize = {0.05f + 0.07f * strength, 0.09f + 0.11f * strength};
    s.startColor = Lerp(Color::Hex(0xFFE6A8), colour, 0.6f);
    sparks->SetSettings(s);
    sparks->Play(false);
  }
}

void HitImpact::StyleNewNumbers(bool isPlayer) {
  UI_BattlePanel* panel = battlePanel.Get();
  if (!panel) return;
  for (const Handle<Node>& h : panel->OutgoingTxtPool(isPlayer)) {
    if (!h || !h->ActiveSelf()) continue;
    if (auto* look = h->GetComponent<DamageNumberLook>(); look && look->Fresh())
      look->Style(pendingStrength_[Side(isPlayer)], pendingColour_[Side(isPlayer)]);
  }
}

void HitImpact::Update() {
  const float dt = static_cast<float>(GetEngine().Clock().deltaTime);
  for (bool isPlayer : {true, false}) {
    if (!pending_[Side(isPlayer)]) continue;
    StyleNewNumbers(isPlayer);
    pending_[Side(isPlayer)] = false;
  }
  for (Flash& f : flash_) {
    if (f.level <= 0) continue;
    // Fades linearly over kFlash_s. The step that reaches 0 is still applied, which takes the tint
    // off the renderers before the flash is skipped.
    f.level = std::max(0.0f, f.level - dt / kFlash_s);
    ApplyFlash(f);
  }
  Camera* cam = camera.Get();
  // Must stay below the numbers and flashes, which need no camera.
  if (!cam) return;
  // A player who asks for less motion keeps a still picture; the flash, the burst and the numbers
  // stay.
  const bool shakes = !(dataSO && dataSO->ReduceMotion());
  if (shakes && shakeAmplitude_ > 0 && shakeTime_ < shakeDuration_) {
    shakeTime_ += dt;
    const float left = std::max(0.0f, 1 - shakeTime_ / shakeDuration_);
    // Squaring makes the shake die away quickly: halfway through, a quarter of the amplitude is
    // left.
    const float a = shakeAmplitude_ * left * left;
    cam->shake = {jitter_.Range(-a, a), jitter_.Range(-a, a) * 0.8f};
  } else {
    // Clearing the amplitude also drops a shake cut short by ReduceMotion, so it does not resume
    // when the setting is turned off.
    shakeAmplitude_ = 0;
    cam->shake = {};
  }
}

}  // namespace td
