#pragma once
// The one random source. Same seed, same draws on every platform: the generator and the range
// mapping are our own, not the standard library's distributions (which differ between libraries).
#include <cstdint>

namespace td {

class Random {
 public:
  explicit Random(uint64_t seed = 1) { Seed(seed); }
  void Seed(uint64_t seed);
  uint64_t Next();  // 64 random bits
  // An integer in [min, max); min when the range is empty.
  int Range(int min, int max);
  // A float in [min, max], both ends included.
  float Range(float min, float max);
  float Value() { return Range(0.0f, 1.0f); }

 private:
  uint64_t s_[4] = {};
};

}  // namespace td
