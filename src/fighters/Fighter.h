#pragma once
// One of the two fighters. Both hear every channel here; those whose payload starts with
// _isPlayer are acted on only by that side. It shows one of its skin models, stands in the lobby,
// at its battle point or at its knock-out point, sets itself up for each round, fights (attacks
// and combos, blocks, hurts, knock-out, stun, the finishing move) on its model's animation events,
// and celebrates a won battle.
#include <vector>

#include "data/Enums.h"
#include "platform/core/Channel.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/time/Routine.h"

namespace td {

class Animator;
class DataSO;
class HitVfxCtrl;
class MeshCtrl;
class Node;
class Random;

class Fighter : public Component {
 public:
  // _isPlayer, _lobbyTr, _battlePosTr, _koPosTr
  static inline Channel<bool, Node*, Node*, Node*> InitAction;
  static inline Channel<> GoToLobbyAction;
  static inline Channel<> GoToBattleAction;
  static inline Channel<> BattleSetAction;
  static inline Channel<bool, AnswerType, bool> AttackAction;  // _isPlayer, _answerType, _isFatality
  static inline Channel<bool> PrepareToBlockAction;            // _isPlayer
  static inline Channel<bool> TryToBlockAction;                // _isPlayer
  // _isPlayer, _attackType, _dmg, _lastHit, _isFatality
  static inline Channel<bool, AttackType, int, bool, bool> HurtAction;
  static inline Channel<> StopAction;
  static inline Channel<bool> VictoryAction;             // _isPlayer
  static inline Channel<bool, SkinType> SetSkinAction;   // _isPlayer, _skinType

  // Seconds of the jump to the battle point and of the knock-back to the knock-out point.
  static constexpr double kJump_s = 1.0;
  static constexpr float kJumpHeight = 1.0f;

  Fighter();

  // Raised by the shown model's clips, through its AnimCtrl.
  void AE_BlockTrigger();
  void AE_Hit();
  void AE_AllowNextAttack();
  void AE_Unhurt();

  // What the driver and tests read.
  int FighterIdleId() const { return fighterIdleId; }
  int CurrIdleId() const { return currIdleId; }
  int Dmg() const { return dmg; }
  bool PreparedToBlock() const { return preparedToBlock; }
  bool IsStunned() const { return isStunned; }
  bool CanHit() const { return canHit; }
  bool LastHit() const { return lastHit; }
  bool LastHurt() const { return lastHurt; }
  bool IsFatality() const { return isFatality; }
  bool IsKnockedOut() const { return isKnockedOut; }
  const std::vector<AttackCategoryType>& Combo() const { return combo; }
  AttackType CurrAttackType() const { return attackType; }
  AttackCategoryType CurrAttackCategoryType() const { return attackCategoryType; }
  Node* LobbyTr() const { return lobbyTr.Get(); }
  Node* BattlePosTr() const { return battlePosTr.Get(); }
  Node* KoPosTr() const { return koPosTr.Get(); }
  Animator* Anim() const { return anim.Get(); }
  std::vector<HitVfxCtrl*> HitVfxCtrls() const;
  // The model whose node is active, or null when none is shown.
  MeshCtrl* ShownMesh() const;

  // Editor data, wired by the scene.
  bool isPlayer = false;
  DataSO* dataSO = nullptr;
  Handle<Node> meshHolder;
  std::vector<Handle<MeshCtrl>> meshes;
  std::vector<AttackCategoryType> combo_x2_v1, combo_x2_v2, combo_x2_v3;
  std::vector<AttackCategoryType> combo_x3_v1, combo_x3_v2, combo_x3_v3;
  std::vector<AttackCategoryType> combo_x5_v1, combo_x5_v2;

 private:
  // Placement, skins and rounds (Fighter.cpp).
  void InitReaction(bool _isPlayer, Node* _lobbyTr, Node* _battlePosTr, Node* _koPosTr);
  void SetSkinReaction(bool _isPlayer, SkinType _skinType);
  void GoToLobbyReaction();
  void GoToBattleReaction();
  void BattleSetReaction();
  void VictoryReaction(bool _isPlayer);
  void StopReaction();
  Routine BattleSetRoutine();

  // The fight (FighterCombat.cpp).
  void AttackReaction(bool _isPlayer, AnswerType _answerType, bool _isFatality);
  void PrepareToBlockReaction(bool _isPlayer);
  void TryToBlockReaction(bool _isPlayer);
  void HurtReaction(bool _isPlayer, AttackType _attackType, int _dmg, bool _lastHit, bool _isFatality);
  Routine AttackRoutine(AnswerType answerType);
  Routine FatalityRoutine(AnswerType answerType);
  Routine BlockRoutine();
  void Attack(AttackCategoryType category);
  // Throws one blow and waits, frame by frame, until its clip allows the next.
  Routine Blow(AttackCategoryType category);
  const std::vector<AttackCategoryType>& DrawCombo(AnswerType answerType);

  // The shown model's animator, when there is one.
  void SetAnimBool(const char* name, bool value);
  void SetAnimInteger(const char* name, int value);
  void SetAnimTrigger(const char* name);
  void SetIdle(int idleId);
  void JumpTo(Node* target);
  Random& Rng() const;

  int fighterIdleId = static_cast<int>(IdleType::Idle_Lobby);
  int currIdleId = static_cast<int>(IdleType::Idle_Lobby);
  int dmg = 0;
  bool preparedToBlock = false;
  bool isStunned = false;
  bool canHit = false;
  bool lastHit = false;
  bool lastHurt = false;
  bool isFatality = false;
  bool isKnockedOut = false;
  std::vector<AttackCategoryType> combo;
  AttackType attackType = AttackType::L_High_Appercut;
  AttackCategoryType attackCategoryType = AttackCategoryType::Lh;
  WaitForSeconds wf_0p5_s;
  WaitForEndOfFrame wfef;
  Handle<Node> lobbyTr, battlePosTr, koPosTr;
  Handle<Animator> anim;
  std::vector<Handle<HitVfxCtrl>> hitVfxCtrls;
};

}  // namespace td
