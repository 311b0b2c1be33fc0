#pragma once
// The result of a battle and its rewards.
#include "platform/Channel.h"
#include "platform/Component.h"

namespace td {

class UI_ResultPanel : public Component {
 public:
  static inline Channel<bool> UpdateUIAction;  // _win
};

}  // namespace td
