#pragma once
// One of the two fighters. Both hear every channel here; those whose payload starts with
// _isPlayer are acted on only by that side.
#include "data/Enums.h"
#include "platform/Channel.h"
#include "platform/Component.h"

namespace td {

class Node;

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
};

}  // namespace td
