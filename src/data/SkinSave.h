#pragma once
// Ownership of one skin and its progress toward unlocking.
#include "data/Enums.h"

namespace td {

struct SkinSave {
  td::SkinType SkinType = td::SkinType::Sniper;
  bool IsOwned = false;
  int Exp = 0;  // whole percent; 100 unlocks, and it may pass 100
  bool operator==(const SkinSave&) const = default;
};

}  // namespace td
