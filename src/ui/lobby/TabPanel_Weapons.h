#pragma once
// The weapons tab: an armoury to look at, not to equip; locked in a new game.
#include "ui/lobby/TabPanel.h"

namespace td {

class TabPanel_Weapons : public TabPanel {
 public:
  TabPanel_Weapons() : TabPanel(td::TabType::Weapons) {}
};

}  // namespace td
