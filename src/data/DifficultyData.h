#pragma once
// One opponent difficulty: when it changes, and how well the opponent answers.
#include <vector>

#include "data/Enums.h"

namespace td {

struct DifficultyData {
  td::DifficultyType DifficultyType = td::DifficultyType::Normal;
  int WinCount = 1;   // wins at this difficulty that raise it
  int LoseCount = 1;  // losses at this difficulty that lower it
  // Thresholds on a roll of 0 to 100: each one the roll passes lifts the answer a grade above Block.
  std::vector<int> EnHitRates;
};

}  // namespace td
