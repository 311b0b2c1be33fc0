// The look of a landed blow beyond its spark: a flash on the struck fighter, a shake of the
// picture and a burst with sparks, all sized by the grade (fighters/HitImpact).
#include <string>

#include "fighters/Fighter.h"
#include "fighters/HitImpact.h"
#include "platform/graphics/Camera.h"
#include "platform/core/Node.h"
#include "platform/graphics/ParticleLook.h"
#include "platform/graphics/ParticleSystem.h"
#include "scene/SceneParts.h"
#include "ui/battle/UI_BattlePanel.h"

namespace td {

namespace {

constexpr int kBursts = 6;  // a five-blow combo never reuses a burst still showing

ParticleSettings Glow() {
  ParticleSettings s;
  s.duration = 0.2f;
  s.maxParticles = 1;
  s.burstCount = 1;
  s.rateOverTime = 0;
  s.startLifetime = 0.22f;
  s.startSpeed = 0;
  s.startSize = 0.6f;
  s.colorOverLifeStart = Color::White();
  s.colorOverLifeEnd = {1, 1, 1, 0};
  s.sizeOverLifeStart = 0.5f;
  s.sizeOverLifeEnd = 1.4f;
  s.seed = 21;
  return s;
}

ParticleSettings Sparks() {
  ParticleSettings s;
  s.duration = 0.5f;
  s.maxParticles = 48;
  s.burstCount = 12;
  s.rateOverTime = 0;
  s.startLifetime = {0.22f, 0.45f};
  s.startSpeed = {3, 6};
  s.startSize = {0.04f, 0.08f};
  s.colorOverLifeStart = Color::White();
  s.colorOverLifeEnd = {1, 0.6f, 0.3f, 0};
  s.sizeOverLifeEnd = 0.4f;
  s.gravity = {0, -6, 0};
  s.spreadAngle = 180;
  s.seed = 22;
  return s;
}

void Look(Node* n, ParticleShape shape) {
  ParticleLook* look = n->AddComponent<ParticleLook>();
  look->shape = shape;
  look->additive = true;
}

}  // namespace

void BuildHitImpact(SceneParts& parts) {
  Node* node = parts.game->AddChild("HitImpact");
  auto* impact = node->AddComponent<HitImpact>();
  impact->dataSO = parts.dataSO;
  impact->playerFighter = parts.playerFighter;
  impact->enemyFighter = parts.enemyFighter;
  impact->camera = parts.camera;
  impact->battlePanel = parts.battlePanel;
  for (int i = 0; i < kBursts; ++i) {
    Node* burst = node->AddChild("Burst" + std::to_string(i));
    burst->AddComponent<ParticleSystem>(Glow());
    Look(burst, ParticleShape::SoftDot);
    Node* sparks = burst->AddChild("Sparks");
    sparks->AddComponent<ParticleSystem>(Sparks());
    Look(sparks, ParticleShape::Spark);
    impact->bursts.emplace_back(burst);
  }
}

}  // namespace td
