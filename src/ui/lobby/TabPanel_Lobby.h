#pragma once
// The lobby's own content, shown while no other tab is open.
#include "ui/lobby/TabPanel.h"

namespace td {

class TabPanel_Lobby : public TabPanel {
 public:
  TabPanel_Lobby() : TabPanel(td::TabType::Lobby) {}
};

}  // namespace td
