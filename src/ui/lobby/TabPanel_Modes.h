#pragma once
// The game modes tab: modes announced, not playable yet; locked in a new game.
#include "ui/lobby/TabPanel.h"

namespace td {

class TabPanel_Modes : public TabPanel {
 public:
  TabPanel_Modes() : TabPanel(td::TabType::Modes) {}
};

}  // namespace td
