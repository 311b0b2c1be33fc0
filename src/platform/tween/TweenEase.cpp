/*
 * Maps linear progress to eased progress with plain polynomials, the Out curves being the In
 * curves mirrored through u = 1 - t.
 */
#include "platform/tween/TweenEase.h"

namespace td {

float EaseValue(Ease ease, float t) {
  // Negated so that NaN, which fails every comparison, also returns 0.
  if (!(t > 0)) return 0;
  if (t >= 1) return 1;
  const float u = 1 - t;
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return 1 - u * u;
    case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - 2 * u * u;
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: return 1 - u * u * u;
    case Ease::InOutCubic: return t < 0.5f ? 4 * t * t * t : 1 - 4 * u * u * u;
  }
  return t;
}

}  // namespace td
