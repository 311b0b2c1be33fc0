#pragma once
// The progression analytics service.
#include "platform/Channel.h"
#include "platform/Component.h"

namespace td {

class GAManager : public Component {
 public:
  static inline Channel<> InitAction;
  static inline Channel<> GameOpenedAction;
  static inline Channel<> BattleStartedAction;
  static inline Channel<> BattleCompletedAction;
};

}  // namespace td
