/*
 * Cuts the operand range into square blocks and returns those on or right of the diagonal, row by
 * row.
 */
#include "ui/lobby/FactGrid.h"

#include <algorithm>
#include <cstdint>

namespace td {

std::vector<FactGridPage> FactGridPages(int min, int max) {
  std::vector<FactGridPage> pages;
  if (max <= min) return pages;
  const int64_t n = static_cast<int64_t>(max) - min;
  if (n <= kFactGridWhole) return {{min, max - 1, min, max - 1}};
  // Rounds up: operands 1 to 25 give 3 blocks, the last cut to 21 to 25, and so 6 pages.
  const int blocks = static_cast<int>((n + kFactGridPageSize - 1) / kFactGridPageSize);
  auto from = [&](int block) { return min + block * kFactGridPageSize; };
  auto to = [&](int block) { return std::min(max - 1, from(block) + kFactGridPageSize - 1); };
  for (int r = 0; r < blocks; ++r)
    for (int c = r; c < blocks; ++c) pages.push_back({from(r), to(r), from(c), to(c)});
  return pages;
}

}  // namespace td
