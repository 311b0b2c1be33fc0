#pragma once
// The values a designer sets in the tuning file, held together so that a checked file replaces
// them in one step. The file's keys are these fields' names.
#include <vector>

#include "data/BoosterData.h"
#include "data/DifficultyData.h"
#include "data/FlagSprite.h"
#include "data/SkinData.h"

namespace td {

struct TuningValues {
  int roundTime_s = 0;
  int answerTime_s = 0;
  int block_pct = 0;
  int x1_pct = 0;
  int x2_pct = 0;
  int x3_pct = 0;
  int x5_pct = 0;
  int boostersMaxLvl = 0;
  std::vector<BoosterData> boosters;
  std::vector<DifficultyData> difficulties;
  int rankExpPerWin = 0;
  int rankExpPerLose = 0;
  int skinExpPerWin_pct = 0;
  int coinsPerWin = 0;
  std::vector<SkinData> skinSprites;
  std::vector<FlagSprite> flagSprites;
};

}  // namespace td
