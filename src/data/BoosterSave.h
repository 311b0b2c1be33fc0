#pragma once
// One booster's level in the save data.
#include "data/Enums.h"

namespace td {

struct BoosterSave {
  td::BoosterType BoosterType = td::BoosterType::Health;
  int Level = 0;  // counted from 0, shown from 1
  bool operator==(const BoosterSave&) const = default;
};

}  // namespace td
