// The fight as one fighter plays it: attacks and combos, blocks, hurts, knock-out and stun, all
// paced by the shown model's animation events.
#include <algorithm>

#include "core/GameManager.h"
#include "data/DataSO.h"
#include "fighters/AttackRules.h"
#include "fighters/Fighter.h"
#include "fighters/HitVfxCtrl.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "ui/battle/UI_BattlePanel.h"

namespace td {

void Fighter::AttackReaction(bool _isPlayer, AnswerType _answerType, bool _isFatality) {
  if (_isPlayer != isPlayer) return;
  // Kept for the length of the attack, because the blow lands later, in AE_Hit, which passes the
  // flag on to the other fighter.
  isFatality = _isFatality;
  StartRoutine(_isFatality ? FatalityRoutine(_answerType) : AttackRoutine(_answerType));
}

void Fighter::PrepareToBlockReaction(bool _isPlayer) {
  if (_isPlayer != isPlayer) return;
  // This only arms the block. The attacker's AE_BlockTrigger starts it through TryToBlockAction,
  // and the blow that lands uses it up in HurtReaction.
  preparedToBlock = true;
}

void Fighter::TryToBlockReaction(bool _isPlayer) {
  if (_isPlayer != isPlayer) return;
  if (preparedToBlock) StartRoutine(BlockRoutine());
}

void Fighter::Attack(AttackCategoryType category) {
  attackCategoryType = category;
  attackType = DrawAttack(category, Rng());
  SetAnimInteger("attackId", static_cast<int>(attackType));
  SetAnimTrigger("trg_attack");
}

// The wait ends when the clip raises AE_AllowNextAttack, so each attack clip needs that event;
// without it the routine waits until StopReaction ends it.
Routine Fighter::Blow(AttackCategoryType category) {
  Attack(category);
  canHit = false;
  while (!canHit) co_await wfef;
}

const std::vector<AttackCategoryType>& Fighter::DrawCombo(AnswerType answerType) {
  switch (answerType) {
    case AnswerType::X2: {
      const int v = Rng().Range(0, 3);
      return v == 0 ? combo_x2_v1 : v == 1 ? combo_x2_v2 : combo_x2_v3;
    }
    case AnswerType::X3: {
      const int v = Rng().Range(0, 3);
      return v == 0 ? combo_x3_v1 : v == 1 ? combo_x3_v2 : combo_x3_v3;
    }
    // AttackRoutine comes here only with X5, which has two variants where the others have three.
    default: {
      const int v = Rng().Range(0, 2);
      return v == 0 ? combo_x5_v1 : combo_x5_v2;
    }
  }
}

Routine Fighter::AttackRoutine(AnswerType answerType) {
  co_await wfef;
  switch (answerType) {
    case AnswerType::X1:
      lastHit = true;
      co_await Blow(DrawLimb(Rng()));
      break;
    case AnswerType::X2:
    case AnswerType::X3:
    case AnswerType::X5:
      combo = DrawCombo(answerType);
      // A combo without blows would leave the turn waiting for its end for ever.
      if (combo.empty()) GetEngine().Log().Error("fighter: empty combo for " + std::string(EnumName(answerType)));
      for (size_t i = 0; i < combo.size(); ++i) {
        // Set before the blow is thrown, because AE_Hit reads it while Blow waits. A combo of
        // three gives false, false, true.
        lastHit = i + 1 == combo.size();
        co_await Blow(combo[i]);
      }
      break;
    case AnswerType::Fail:
    case AnswerType::Block:
      break;
  }
}

Routine Fighter::FatalityRoutine(AnswerType answerType) {
  co_await wfef;
  lastHit = true;
  // A wrong answer to the finishing task still finishes, with a plain blow.
  co_await Blow(answerType != AnswerType::Fail ? AttackCategoryType::Fatality : DrawLimb(Rng()));
}

// Raised by the attacker's clip and sent to the other side, which blocks only if it is prepared.
void Fighter::AE_BlockTrigger() { TryToBlockAction(!isPlayer); }

void Fighter::AE_Hit() {
  // Damage counts per blow: with dmg 10, an unblocked combo of three takes up to 30.
  HurtAction(!isPlayer, attackType, dmg, lastHit, isFatality);
  // Swaps the category for a real limb before the search below, which compares it with each
  // spawner's limb.
  if (attackCategoryType == AttackCategoryType::Fatality) attackCategoryType = FatalityLimb(attackType);
  const AnswerType answer = !dataSO ? AnswerType::Fail : isPlayer ? dataSO->PlayerAnswerType() : dataSO->EnemyAnswerType();
  for (const Handle<HitVfxCtrl>& s : hitVfxCtrls) {
    if (s && s->AttackCategoryType() == attackCategoryType) {
      s->CreateHitVfx(answer, lastHit);
      break;
    }
  }
  if (lastHit) {
    if (answer == AnswerType::X5)
      GameManager::ShowBattleMsgAction(BattleMsgType::Red);
    else if (answer == AnswerType::X3)
      GameManager::ShowBattleMsgAction(BattleMsgType::Yellow);
  }
}

void Fighter::AE_AllowNextAttack() { canHit = true; }

Routine Fighter::BlockRoutine() {
  GameManager::ShowBattleMsgAction(isPlayer ? BattleMsgType::Pl_Block : BattleMsgType::En_Block);
  SetAnimBool("isBlocking", true);
  SetAnimTrigger("trg_block");
  // lastHurt is read after this wait, so that HurtReaction can set it for the blocked blow
  // meanwhile. That blow triggers no hurt clip, so the turn is ended here and not left to
  // AE_Unhurt.
  co_await wf_0p5_s;
  SetAnimBool("isBlocking", false);
  // The blocked blow was the last of the attack: the turn is over.
  if (lastHurt) GameManager::TurnDoneAction();
}

void Fighter::HurtReaction(bool _isPlayer, AttackType _attackType, int _dmg, bool _lastHit, bool _isFatality) {
  if (_isPlayer != isPlayer) return;
  // Stored before the block check, since BlockRoutine needs it for a blocked blow too.
  lastHurt = _lastHit;
  if (preparedToBlock) {
    // The block already runs (BlockRoutine) and stops this one blow.
    preparedToBlock = false;
    return;
  }
  UI_BattlePanel::ShowOutgoingTxtAction(isPlayer, _dmg);
  int hp = 0;
  if (dataSO) {
    // Clamped so that the test for 0 below also catches overkill: 5 health less 8 damage gives 0.
    hp = std::max(0, (isPlayer ? dataSO->PlCurrHp() : dataSO->EnCurrHp()) - _dmg);
    if (isPlayer)
      dataSO->SetPlCurrHp(hp);
    else
      dataSO->SetEnCurrHp(hp);
  }
  UI_BattlePanel::UpdateHpUIAction(isPlayer);
  // Defeat is judged on the last blow only; if health reaches 0 earlier in a combo, the remaining
  // blows still play as ordinary hurts.
  if (_lastHit) {
    UI_BattlePanel::UpdateHpBackingUIAction(isPlayer);
    if (hp == 0) {
      // The attacker's earlier wins are counted here: with one already, this round would be the
      // second.
      const bool attackerHasRound = dataSO && (isPlayer ? dataSO->EnWinCount() : dataSO->PlWinCount()) >= 1;
      if (!_isFatality && attackerHasRound) {
        // This loss decides the battle: stay up, stunned, for the finishing move.
        isStunned = true;
      } else {
        isKnockedOut = true;
        JumpTo(koPosTr.Get());
        SetAnimTrigger("trg_knockout");
        if (_isFatality) {
          // The sparks are left out when the player is finished off after a wrong answer; the KO
          // message shows either way.
          const bool playerFailed = isPlayer && dataSO && dataSO->PlayerAnswerType() == AnswerType::Fail;
          if (!playerFailed) GameManager::ShowFatalitySparksAction();
          GameManager::ShowBattleMsgAction(BattleMsgType::KO);
        }
        // Returns so that the hurt trigger below does not compete with the knock-out.
        return;
      }
    }
  }
  SetAnimInteger("hurtId", static_cast<int>(HurtTypeOf(_attackType)));
  SetAnimTrigger("trg_hurt");
}

void Fighter::AE_Unhurt() {
  // Hurts from the earlier blows of a combo stop here, so the turn ends once, after the last. A
  // stunned fighter goes into its stun only now, when its hurt is over.
  if (!lastHurt) return;
  if (isStunned) SetAnimTrigger("trg_stun");
  GameManager::TurnDoneAction();
}

}  // namespace td
