/*
 * Filters the facts of a record to an operand range, adds up their counts and ranks those not yet
 * mastered, weakest first, with WeakerThan as the order.
 */
#include "data/PracticeRange.h"

#include <algorithm>

namespace td {

bool WeakerThan(const PracticeFact& x, const PracticeFact& y) {
  const bool xShaky = x.State() == FactState::Shaky, yShaky = y.State() == FactState::Shaky;
  if (xShaky != yShaky) return xShaky;
  // right/asked compared without division.
  const int64_t lhs = static_cast<int64_t>(x.right) * y.asked, rhs = static_cast<int64_t>(y.right) * x.asked;
  if (lhs != rhs) return lhs < rhs;
  // Without a right time a fact counts as the slowest.
  const double xm = x.MedianSeconds().value_or(1e9), ym = y.MedianSeconds().value_or(1e9);
  if (xm != ym) return xm > ym;
  return std::pair(x.a, x.b) < std::pair(y.a, y.b);
}

PracticeRangeSummary SummariseRange(const PracticeRecord& record, int min, int max) {
  PracticeRangeSummary s;
  const int64_t n = std::max(0, max - min);
  // Unordered pairs, doubles included: min 2 and max 5 give operands 2, 3 and 4, so 3 * 4 / 2 = 6.
  s.facts = static_cast<int>(n * (n + 1) / 2);
  std::vector<int> times;
  for (const auto& [key, f] : record.Facts()) {
    // a is the smaller operand, so these two tests bound both.
    if (f.a < min || f.b >= max) continue;
    s.asked += f.asked;
    s.right += f.right;
    times.insert(times.end(), f.rightMs.begin(), f.rightMs.end());
    const FactState state = f.State();
    if (state == FactState::Mastered)
      ++s.mastered;
    else
      s.weakest.push_back(&f);
  }
  s.medianSeconds = MedianSeconds(std::move(times));
  const size_t shown = std::min(kWeakestShown, s.weakest.size());
  std::partial_sort(s.weakest.begin(), s.weakest.begin() + static_cast<std::ptrdiff_t>(shown), s.weakest.end(),
                    [](const PracticeFact* x, const PracticeFact* y) { return WeakerThan(*x, *y); });
  s.weakest.resize(shown);
  return s;
}

}  // namespace td
