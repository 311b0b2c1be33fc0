#pragma once
// Drives a run: start-up, the lobby and battle sequences and the battle loop. These are the
// channels of the game flow; other components publish into them to report back.
#include "data/Enums.h"
#include "platform/Channel.h"
#include "platform/Component.h"

namespace td {

class GameManager : public Component {
 public:
  static inline Channel<> DataLoadedAction;
  static inline Channel<> WorldLoadedAction;
  static inline Channel<> GoToLobbyAction;
  static inline Channel<> GoToBattleAction;
  static inline Channel<> RetreatAction;
  static inline Channel<> AnswerGivenAction;
  static inline Channel<> RoundTimeOutAction;
  static inline Channel<bool> FighterReadyAction;  // _isPlayer
  static inline Channel<> TurnDoneAction;
  static inline Channel<bool> SetPauseAction;  // _set
  static inline Channel<> ResultConfirmedAction;
  static inline Channel<BattleMsgType> ShowBattleMsgAction;
  static inline Channel<> ShowFatalitySparksAction;
  static inline Channel<> SelectionDoneAction;
};

}  // namespace td
