#pragma once
// The practice record as a spreadsheet reads it: one line per fact, then, after a blank line, one
// per day played. Times are in seconds with a decimal point, whatever the player's locale.
#include <string>

#include "data/PracticeRecord.h"

namespace td {

inline constexpr const char* kPracticeCsvName = "practice.csv";

std::string PracticeCsv(const PracticeRecord& record);

}  // namespace td
