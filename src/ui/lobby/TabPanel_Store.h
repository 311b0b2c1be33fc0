#pragma once
// The store tab: a shop front with nothing on sale yet; locked in a new game.
#include "ui/lobby/TabPanel.h"

namespace td {

class TabPanel_Store : public TabPanel {
 public:
  TabPanel_Store() : TabPanel(td::TabType::Store) {}
};

}  // namespace td
