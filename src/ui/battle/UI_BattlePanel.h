#pragma once
// The battle HUD: hit points, round clock, task and answer buttons, damage numbers.
#include "platform/Channel.h"
#include "platform/Component.h"

namespace td {

class UI_BattlePanel : public Component {
 public:
  static inline Channel<> InitUIAction;
  static inline Channel<> UpdateCoinsUIAction;
  static inline Channel<> UpdateGemsUIAction;
  static inline Channel<bool, bool> SetTaskUIAction;  // _isPlayer, _isFatality
  static inline Channel<> ClearTaskUIAction;
  static inline Channel<bool> SetRoundTimerAction;       // _set
  static inline Channel<bool> UpdateHpUIAction;          // _isPlayer
  static inline Channel<bool> UpdateHpBackingUIAction;   // _isPlayer
  static inline Channel<bool> AddLoseMarkUIAction;       // _isPlayer
  static inline Channel<int> AnswerBtnClickedAction;     // _id
  static inline Channel<> StopAction;
  static inline Channel<bool, int> ShowOutgoingTxtAction;  // _isPlayer, _dmg
};

}  // namespace td
