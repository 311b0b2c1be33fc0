#pragma once
// A stable sort for the short lists the engine orders (an animation's keys and events, the
// canvases, a few actors): insertion, which keeps equal elements in their order as
// std::stable_sort does, and so gives the same result, without the merge machinery each of
// std::stable_sort's instances brings into the download. Quadratic: not for long lists.
#include <iterator>
#include <utility>

namespace td {

template <class It, class Less>
void StableSortShort(It first, It last, Less less) {
  if (first == last) return;
  for (It i = std::next(first); i != last; ++i)
    for (It j = i; j != first && less(*j, *std::prev(j)); --j) std::iter_swap(j, std::prev(j));
}

}  // namespace td
