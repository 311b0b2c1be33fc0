// The three grades of hit effect: a burst of stars at the limb, white for a normal blow, yellow
// for the last blow of an X3 attack, large and red with sparks for the last blow of an X5.
#include "platform/core/Node.h"
#include "platform/graphics/ParticleLook.h"
#include "platform/graphics/ParticleSystem.h"
#include "scene/fighters/FighterScene.h"
#include "ui/Theme.h"

namespace td {

namespace {

ParticleSettings StarBurst(Color colour, int count, FloatRange size, FloatRange speed, float lifetime) {
  ParticleSettings s;
  s.duration = lifetime;
  s.looping = false;
  s.playOnEnable = true;
  s.maxParticles = count;
  s.burstCount = count;
  s.rateOverTime = 0;
  s.startLifetime = {lifetime * 0.6f, lifetime};
  s.startSpeed = speed;
  s.startSize = size;
  s.startColor = colour;
  s.colorOverLifeStart = Color::White();
  s.colorOverLifeEnd = {1, 1, 1, 0};
  s.sizeOverLifeStart = 1;
  s.sizeOverLifeEnd = 0.3f;
  s.spreadAngle = 180;
  s.worldSpace = true;
  return s;
}

Node* Effect(Node* parent, const char* name, const ParticleSettings& settings, ParticleShape shape) {
  Node* n = parent->AddChild(name);
  n->AddComponent<ParticleSystem>(settings);
  ParticleLook* look = n->AddComponent<ParticleLook>();
  look->shape = shape;
  look->additive = true;
  return n;
}

}  // namespace

std::vector<HitVfxData> BuildHitVfxTemplates(Node* parent) {
  Node* root = parent->AddChild("HitVfxTemplates");

  ParticleSettings normal = StarBurst(Color::White(), 12, {0.07f, 0.13f}, {1.5f, 3.0f}, 0.35f);
  normal.seed = 11;
  Node* normalFx = Effect(root, "HitVfx_Normal", normal, ParticleShape::Star);

  ParticleSettings x3 = StarBurst(theme::kGradeX3, 22, {0.1f, 0.18f}, {2.0f, 4.0f}, 0.45f);
  x3.seed = 12;
  Node* x3Fx = Effect(root, "HitVfx_x3", x3, ParticleShape::Star);

  ParticleSettings big = StarBurst(Color::Hex(0xFF2B3A), 36, {0.16f, 0.32f}, {2.5f, 5.5f}, 0.6f);
  big.seed = 13;
  Node* fatalityFx = Effect(root, "HitVfx_Fatality", big, ParticleShape::Star);
  ParticleSettings sparks = StarBurst(Color::Hex(0xFFB347), 30, {0.04f, 0.08f}, {4.0f, 8.0f}, 0.8f);
  sparks.gravity = {0, -9.8f, 0};
  sparks.seed = 14;
  Effect(fatalityFx, "Sparks", sparks, ParticleShape::Spark);

  // Inactive, so they never show themselves; each copy plays as it becomes active.
  for (Node* fx : {normalFx, x3Fx, fatalityFx}) fx->SetActive(false);
  return {{HitVfxType::Normal, normalFx, 0.6f}, {HitVfxType::x3, x3Fx, 0.8f}, {HitVfxType::Fatality, fatalityFx, 1.4f}};
}

}  // namespace td
