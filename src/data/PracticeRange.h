#pragma once
// The practice record seen through the player's operand range (Min to Max - 1, the operands tasks
// draw): how many of its facts are mastered, how accurate and quick the answers were, and the
// weakest facts to practise next.
#include <optional>
#include <vector>

#include "data/PracticeRecord.h"

namespace td {

struct PracticeRangeSummary {
  int facts = 0;     // distinct facts in the range
  int mastered = 0;
  int asked = 0, right = 0;
  std::optional<double> medianSeconds;  // over the kept right-answer times of those facts
  std::vector<const PracticeFact*> weakest;
};

inline constexpr size_t kWeakestShown = 5;

// min and max as Data holds them (max excluded). The pointers point into record.
PracticeRangeSummary SummariseRange(const PracticeRecord& record, int min, int max);

// The weaker first: missed lately, then being learnt; less accurate; slower.
bool WeakerThan(const PracticeFact& x, const PracticeFact& y);

}  // namespace td
