#pragma once
// A lobby tab's panel, switched by the lobby itself. Like a full-screen panel it stays active for
// the whole run and only switches its container.
#include "data/Enums.h"

namespace td {

class ITabPanel {
 public:
  virtual ~ITabPanel() = default;
  virtual td::TabType TabType() const = 0;
  virtual void UpdateUI() = 0;
  virtual void Show() = 0;
  virtual void Hide() = 0;
};

}  // namespace td
