#pragma once
// Shows and hides the full-screen panels.
#include "data/Enums.h"
#include "platform/Channel.h"
#include "platform/Component.h"

namespace td {

class UICtrl : public Component {
 public:
  static inline Channel<UIPanelType> ShowUIPanelAction;  // _panel
  static inline Channel<UIPanelType> HideUIPanelAction;  // _panel
  static inline Channel<> HideAllUIPanelsAction;
};

}  // namespace td
