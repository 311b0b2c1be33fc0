#include "platform/core/Random.h"

#include <algorithm>

namespace td {

namespace {
uint64_t SplitMix(uint64_t& x) {
  uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}
uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
}  // namespace

void Random::Seed(uint64_t seed) {
  for (auto& s : s_) s = SplitMix(seed);
}

uint64_t Random::Next() {
  // xoshiro256**
  uint64_t result = Rotl(s_[1] * 5, 7) * 9;
  uint64_t t = s_[1] << 17;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = Rotl(s_[3], 45);
  return result;
}

int Random::Range(int min, int max) {
  if (max <= min) return min;
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
  // Rejection keeps every value equally likely.
  uint64_t limit = UINT64_MAX - UINT64_MAX % span;
  uint64_t r;
  do r = Next();
  while (r >= limit);
  return static_cast<int>(min + static_cast<int64_t>(r % span));
}

float Random::Range(float min, float max) {
  // 24 bits over [0, 2^24] so that both ends can come up.
  uint64_t r = Next() >> 39;  // 25 bits
  const uint64_t steps = 1u << 24;
  while (r > steps) r = Next() >> 39;
  // In double, where max - min cannot overflow; the clamp catches a rounding past either end.
  double t = static_cast<double>(r) / static_cast<double>(steps);
  double value = static_cast<double>(min) + (static_cast<double>(max) - static_cast<double>(min)) * t;
  return std::clamp(static_cast<float>(value), std::min(min, max), std::max(min, max));
}

}  // namespace td
