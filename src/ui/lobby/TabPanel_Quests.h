#pragma once
// The quests tab: a board of quests that do not count yet; locked in a new game.
#include "ui/lobby/TabPanel.h"

namespace td {

class TabPanel_Quests : public TabPanel {
 public:
  TabPanel_Quests() : TabPanel(td::TabType::Quests) {}
};

}  // namespace td
