#pragma once
// One booster card of the lobby; every card hears the offline-reward refresh.
#include "platform/Channel.h"
#include "platform/Component.h"

namespace td {

class Booster : public Component {
 public:
  static inline Channel<> UpdateOfflineRewardUIAction;
};

}  // namespace td
