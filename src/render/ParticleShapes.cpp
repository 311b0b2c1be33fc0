#include "render/ParticleShapes.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Math.h"

namespace td {

namespace {

float Smooth(float edge0, float edge1, float x) {
  const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

// Distance-like value inside a five-pointed star of outer radius 1: > 0 inside.
float StarInside(float x, float y) {
  const float r = std::sqrt(x * x + y * y);
  float a = std::atan2(x, -y);  // 0 pointing up, clockwise
  const float sector = 2 * kPi / 5;
  a = std::fmod(a + 2 * kPi, sector) - sector / 2;  // -half..half around a point
  // The outline's radius at this angle: from the point (1) down to the notch (0.45).
  const float edge = Lerp(1.0f, 0.45f, std::fabs(a) / (sector / 2));
  return edge - r;
}

}  // namespace

std::vector<uint8_t> ParticleShapes::Build() {
  std::vector<uint8_t> pixels(static_cast<size_t>(kWidth) * kHeight, 0);
  const float half = kCell * 0.5f;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kCell; ++x) {
      const float px = (x + 0.5f - half) / half, py = (y + 0.5f - half) / half;  // -1..1
      const float r = std::sqrt(px * px + py * py);
      const float dot = 1 - Smooth(0.35f, 1.0f, r);
      const float star = Smooth(-0.04f, 0.04f, StarInside(px, py) * 0.96f) * (0.75f + 0.25f * (1 - r));
      // A streak thin across (x) and long (y), brightest at its head.
      const float across = 1 - Smooth(0.1f, 0.6f, std::fabs(px));
      const float along = 1 - Smooth(0.5f, 1.0f, std::fabs(py));
      const float spark = across * along;
      const size_t row = static_cast<size_t>(y) * kWidth;
      pixels[row + x] = static_cast<uint8_t>(std::lround(dot * 255));
      pixels[row + kCell + x] = static_cast<uint8_t>(std::lround(star * 255));
      pixels[row + 2 * kCell + x] = static_cast<uint8_t>(std::lround(spark * 255));
    }
  return pixels;
}

}  // namespace td
