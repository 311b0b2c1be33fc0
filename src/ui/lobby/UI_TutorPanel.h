#pragma once
// The first-battle tutorial.
#include "platform/Channel.h"
#include "platform/Component.h"

namespace td {

class UI_TutorPanel : public Component {
 public:
  static inline Channel<> StartTutorialAction;
  static inline Channel<> ConfirmAction;
};

}  // namespace td
