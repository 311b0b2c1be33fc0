#pragma once
// A booster's table from the tuning file: its value and upgrade price at every level.
#include <vector>

#include "data/Enums.h"

namespace td {

struct BoosterData {
  td::BoosterType BoosterType = td::BoosterType::Health;
  // By level. Health: hit points per round; Damage: damage per blow; Coins: offline coins per hour.
  std::vector<int> Value;
  // By current level: the coin price of the next level.
  std::vector<int> UpgradeCost;
};

}  // namespace td
