#pragma once
// The event analytics service.
#include "platform/Channel.h"
#include "platform/Component.h"

namespace td {

class FirebaseManager : public Component {
 public:
  static inline Channel<int> VictoryAction;  // _winNum: wins in total
  static inline Channel<> TutorCompletedAction;
};

}  // namespace td
