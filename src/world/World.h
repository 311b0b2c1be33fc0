#pragma once
// The level scenes and which one is shown.
#include "data/Enums.h"
#include "platform/Channel.h"
#include "platform/Component.h"

namespace td {

class World : public Component {
 public:
  static inline Channel<> InitWorldAction;
  static inline Channel<LevelType> ShowLevelAction;  // _levelType
};

}  // namespace td
