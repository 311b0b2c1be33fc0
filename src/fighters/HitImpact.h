#pragma once
// What a landed blow looks like beyond its spark: the struck fighter flashes, the picture shakes,
// a burst and sparks sized by the attacker's grade go off where the blow landed, and its damage
// number pops in the grade's colour. All of it is looks: it changes no game state, moves no
// camera node and never draws from the game's random stream.
#include <vector>

#include "data/Enums.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/core/Random.h"

namespace td {

class Camera;
class DataSO;
class DamageNumberLook;
class Fighter;
class MeshRenderer;
class MeshCtrl;
class Node;
class ParticleSystem;
class UI_BattlePanel;

class HitImpact : public Component {
 public:
  // 0 for a plain blow up to 1 for the finishing move: how hard a blow of this grade lands.
  static float Strength(AnswerType attackerAnswer, bool lastHit, bool fatality);
  // The colour a blow of this grade shows in.
  static Color GradeColor(AnswerType attackerAnswer, bool fatality);

  // Set by the scene.
  DataSO* dataSO = nullptr;
  Handle<Fighter> playerFighter, enemyFighter;
  Handle<Camera> camera;
  Handle<UI_BattlePanel> battlePanel;
  // Bursts reused round robin; each has a ParticleSystem for the flash and a child one of sparks.
  std::vector<Handle<Node>> bursts;

  // Read by tests: the shake now, and the flash on each side's model.
  float ShakeLeft() const { return shakeAmplitude_; }
  float FlashOf(bool isPlayer) const { return flash_[isPlayer ? 0 : 1].level; }

  HitImpact();

  void OnDisable() override;
  void Update() override;

 private:
  struct Flash {
    Handle<MeshCtrl> model;
    std::vector<Handle<MeshRenderer>> parts;
    float level = 0;
    Color color = Color::White();
  };

  void BlowLandedReaction(bool _isPlayer, int _dmg);
  void StartFlash(Flash& f, Fighter* struck, Color colour);
  void ApplyFlash(Flash& f);
  void StartBurst(Vec3 at, float strength, Color colour);
  void StyleNewNumbers(bool isPlayer);

  Flash flash_[2];
  float shakeAmplitude_ = 0, shakeTime_ = 0, shakeDuration_ = 0;
  size_t nextBurst_ = 0;
  // Of the last blow on each side, for the number that blow shows.
  float pendingStrength_[2] = {0, 0};
  Color pendingColour_[2] = {Color::White(), Color::White()};
  bool pending_[2] = {false, false};
  Random jitter_{0x5eed};  // cosmetic only: the game's own stream stays untouched
};

}  // namespace td
