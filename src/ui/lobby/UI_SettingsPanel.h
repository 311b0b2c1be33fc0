#pragma once
// Music, sound and vibration toggles, and leaving a battle.
#include "platform/Channel.h"
#include "platform/Component.h"

namespace td {

class UI_SettingsPanel : public Component {
 public:
  static inline Channel<> UpdateUIAction;
};

}  // namespace td
