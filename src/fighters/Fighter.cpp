/*
 * Reactions to the channels place a fighter and set up its rounds. InitReaction stores the three
 * places, GoToBattleReaction fixes the damage and puts the fighter at its knock-out point, and
 * BattleSetRoutine then refills health, brings a knocked-out fighter to the battle point and
 * reports it ready to GameManager. The animator and hit effects belong to the shown model, so
 * SetSkinReaction replaces both together.
 */
#include "fighters/Fighter.h"

#include "core/GameManager.h"
#include "data/DataSO.h"
#include "fighters/AttackRules.h"
#include "fighters/HitVfxCtrl.h"
#include "fighters/MeshCtrl.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Node.h"
#include "platform/core/Random.h"
#include "platform/tween/Tween.h"
#include "ui/battle/UI_BattlePanel.h"

namespace td {

Fighter::Fighter() : isKnockedOut(true), wf_0p5_s{0.5} {
  Listen(InitAction, &Fighter::InitReaction);
  Listen(GoToLobbyAction, &Fighter::GoToLobbyReaction);
  Listen(GoToBattleAction, &Fighter::GoToBattleReaction);
  Listen(BattleSetAction, &Fighter::BattleSetReaction);
  Listen(AttackAction, &Fighter::AttackReaction);
  Listen(PrepareToBlockAction, &Fighter::PrepareToBlockReaction);
  Listen(TryToBlockAction, &Fighter::TryToBlockReaction);
  Listen(HurtAction, &Fighter::HurtReaction);
  Listen(StopAction, &Fighter::StopReaction);
  Listen(VictoryAction, &Fighter::VictoryReaction);
  Listen(SetSkinAction, &Fighter::SetSkinReaction);
}

std::vector<HitVfxCtrl*> Fighter::HitVfxCtrls() const {
  std::vector<HitVfxCtrl*> out;
  for (const Handle<HitVfxCtrl>& h : hitVfxCtrls)
    if (h) out.push_back(h.Get());
  return out;
}

MeshCtrl* Fighter::ShownMesh() const {
  for (const Handle<MeshCtrl>& m : meshes)
    if (m && m->GetNode()->ActiveSelf()) return m.Get();
  return nullptr;
}

Random& Fighter::Rng() const { return GetEngine().Rng(); }

// This setter and the two below do nothing without an animator, as before the first skin is chosen
// or after a skin had no model.
void Fighter::SetAnimBool(const char* name, bool value) {
  if (Animator* a = anim.Get()) a->SetBool(name, value);
}
void Fighter::SetAnimInteger(const char* name, int value) {
  if (Animator* a = anim.Get()) a->SetInteger(name, value);
}
void Fighter::SetAnimTrigger(const char* name) {
  if (Animator* a = anim.Get()) a->SetTrigger(name);
}

void Fighter::SetIdle(int idleId) {
  currIdleId = idleId;
  SetAnimInteger("idleId", idleId);
}

// The tween is made on the holder, which is how StopReaction can kill it.
void Fighter::JumpTo(Node* target) {
  Node* holder = meshHolder.Get();
  if (!holder || !target) return;
  GetEngine().Tweens().Jump(holder, target->Position(), kJumpHeight, 1, kJump_s).SetEase(Ease::Linear);
}

// ---- placement and skins ----

void Fighter::InitReaction(bool _isPlayer, Node* _lobbyTr, Node* _battlePosTr, Node* _koPosTr) {
  if (_isPlayer != isPlayer) return;
  if (isPlayer) {
    SetSkinReaction(true, dataSO ? dataSO->Data().CurrSkinType() : SkinType::Sniper);
    // The skin comes first because it sets anim; a flag set earlier would go to the previous
    // model's animator, or nowhere.
    SetAnimBool("isMirrored", false);
    fighterIdleId = static_cast<int>(IdleType::Idle_Mma);
  } else {
    // The opponent stays invisible until a battle.
    for (const Handle<MeshCtrl>& m : meshes)
      if (m) m->GetNode()->SetActive(false);
  }
  lobbyTr = _lobbyTr;
  battlePosTr = _battlePosTr;
  koPosTr = _koPosTr;
}

void Fighter::SetSkinReaction(bool _isPlayer, SkinType _skinType) {
  if (_isPlayer != isPlayer) return;
  // Hiding every model first leaves at most the chosen one active, which ShownMesh relies on. With
  // no match the fighter stays invisible, without animator or hit effects.
  for (const Handle<MeshCtrl>& m : meshes)
    if (m) m->GetNode()->SetActive(false);
  MeshCtrl* chosen = nullptr;
  for (const Handle<MeshCtrl>& m : meshes) {
    if (m && m->SkinType() == _skinType) {
      chosen = m.Get();
      break;
    }
  }
  if (!chosen) {
    anim = nullptr;
    hitVfxCtrls.clear();
    GetEngine().Log().Warning(std::string(isPlayer ? "player" : "opponent") + " fighter has no model for skin " +
                              std::string(EnumName(_skinType)));
    return;
  }
  anim = chosen->Anim();
  hitVfxCtrls.clear();
  for (HitVfxCtrl* s : chosen->GetNode()->GetComponentsInChildren<HitVfxCtrl>()) {
    // The opponent's model plays mirrored, so its limbs swap; always from the authored limb, so a
    // model chosen again is not swapped back.
    if (!isPlayer) s->SetAttackCategoryType(MirrorCategory(s->AuthoredAttackCategoryType()));
    hitVfxCtrls.emplace_back(s);
  }
  chosen->GetNode()->SetActive(true);
  if (Animator* a = anim.Get()) a->Reset();
}

void Fighter::GoToLobbyReaction() {
  if (isPlayer) {
    if (Node* holder = meshHolder.Get(); holder && lobbyTr)
      holder->SetPositionAndRotation(lobbyTr->Position(), lobbyTr->Rotation());
    SetIdle(static_cast<int>(IdleType::Idle_Lobby));
    SetAnimTrigger("trg_idle");
  } else {
    for (const Handle<MeshCtrl>& m : meshes)
      if (m) m->GetNode()->SetActive(false);
  }
}

void Fighter::GoToBattleReaction() {
  if (isPlayer) {
    // Damage is read once here and holds for the whole battle; AE_Hit sends this stored value with
    // each blow.
    dmg = dataSO ? dataSO->GetBoosterValue(BoosterType::Damage) : 0;
  } else {
    dmg = dataSO ? dataSO->EnDmg() : 0;
    SetSkinReaction(false, dataSO ? dataSO->EnemySkinType() : SkinType::Sniper);
    fighterIdleId = static_cast<int>(IdleType::Idle_Boxing);
  }
  // Set after the opponent's skin is chosen, since the flag must reach the new model's animator.
  SetAnimBool("isMirrored", !isPlayer);
  if (Node* holder = meshHolder.Get(); holder && koPosTr)
    holder->SetPositionAndRotation(koPosTr->Position(), koPosTr->Rotation());
  // Makes the first round of the battle begin with the jump from the knock-out point.
  isKnockedOut = true;
}

// ---- rounds ----

void Fighter::BattleSetReaction() { StartRoutine(BattleSetRoutine()); }

Routine Fighter::BattleSetRoutine() {
  if (dataSO) {
    if (isPlayer)
      dataSO->SetPlCurrHp(dataSO->GetBoosterValue(BoosterType::Health));
    else
      dataSO->SetEnCurrHp(dataSO->EnMaxHp());
  }
  // A block that was prepared but not used, or a stun, must not carry over into the new round.
  preparedToBlock = false;
  isStunned = false;
  SetIdle(fighterIdleId);
  // A fighter that was down needs about 2 s to be ready: the 1 s jump, then two waits of 0.5 s.
  // One still standing skips the jump and needs about 1 s.
  if (isKnockedOut) {
    SetAnimTrigger("trg_flip");
    JumpTo(battlePosTr.Get());
    co_await WaitForSeconds{kJump_s};
    isKnockedOut = false;
  } else {
    SetAnimTrigger("trg_idle");
  }
  UI_BattlePanel::UpdateHpUIAction(isPlayer);
  co_await wf_0p5_s;
  UI_BattlePanel::UpdateHpBackingUIAction(isPlayer);
  co_await wf_0p5_s;
  GameManager::FighterReadyAction(isPlayer);
}

void Fighter::VictoryReaction(bool _isPlayer) {
  if (_isPlayer != isPlayer) return;
  // The + 1 lets Idle_Victory_1 be drawn too, as Range leaves out its upper bound.
  const int id = Rng().Range(static_cast<int>(IdleType::Idle_Victory), static_cast<int>(IdleType::Idle_Victory_1) + 1);
  SetIdle(id);
  SetAnimTrigger("trg_idle");
}

void Fighter::StopReaction() {
  // Ends waiting routines as well, so a round being set up no longer reports the fighter ready and
  // an unfinished attack throws no more blows.
  StopAllRoutines();
  if (Node* holder = meshHolder.Get()) {
    // The jump is killed before the position is reset, or it would go on moving the holder
    // afterwards.
    GetEngine().Tweens().Kill(holder);
    holder->SetLocalPosition({0, 0, 0});
  }
  if (Animator* a = anim.Get()) a->Reset();
}

}  // namespace td
