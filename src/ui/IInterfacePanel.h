#pragma once
// A full-screen panel that UICtrl shows and hides by its type. The panel's component stays active
// for the whole run, so it keeps hearing its channels; only its container is switched.
#include "data/Enums.h"

namespace td {

class IInterfacePanel {
 public:
  virtual ~IInterfacePanel() = default;
  virtual td::UIPanelType UIPanelType() const = 0;
  virtual void Show() = 0;
  virtual void Hide() = 0;
};

}  // namespace td
