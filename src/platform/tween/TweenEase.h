#pragma once
// How a tween's progress turns into its value: the shape of the motion between start and end.
#include <cstdint>

namespace td {

enum class Ease : uint8_t {
  Linear,
  InQuad,
  OutQuad,  // quick off the mark, gentle at the end: 1 - (1 - t)^2
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
};

// What a tween uses when none is set.
constexpr Ease kDefaultEase = Ease::OutQuad;

// Eased progress for t in [0, 1] (clamped; NaN counts as 0): exactly 0 at 0 and 1 at 1.
float EaseValue(Ease ease, float t);

}  // namespace td
