#pragma once
// The lock state of one lobby tab.
#include "data/Enums.h"

namespace td {

struct TabData {
  td::TabType TabType = td::TabType::Store;
  bool Locked = true;
  int RankReq = 0;  // kept with the tab; no rule reads it
  bool operator==(const TabData&) const = default;
};

}  // namespace td
