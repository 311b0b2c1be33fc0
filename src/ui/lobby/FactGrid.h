#pragma once
// Which operands the progress grid shows: the whole range while it is 12 wide or less, else pages
// of ten by ten. The grid is symmetric (3 x 7 is 7 x 3), so a page of rows 11-20 by columns
// 1-10 would repeat one already shown; pages run over the blocks with rows at or before columns.
#include <vector>

namespace td {

struct FactGridPage {
  int rowFrom = 0, rowTo = 0;  // operands, both included
  int colFrom = 0, colTo = 0;
  bool operator==(const FactGridPage&) const = default;
};

inline constexpr int kFactGridWhole = 12;
inline constexpr int kFactGridPageSize = 10;

// min and max as Data holds them: operands min to max - 1. None for an empty range.
std::vector<FactGridPage> FactGridPages(int min, int max);

}  // namespace td
