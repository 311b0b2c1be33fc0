#pragma once
// 32-bit arithmetic without undefined behaviour, whatever a save document or a tuning file holds.
// Counters and currencies saturate at the ends of int; the task arithmetic wraps like the 32-bit
// arithmetic it is written for.
#include <cstdint>
#include <limits>

namespace td {

constexpr int ClampToInt(int64_t v) {
  if (v > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (v < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(v);
}

constexpr int SaturatingAdd(int a, int b) { return ClampToInt(static_cast<int64_t>(a) + b); }
constexpr int SaturatingSub(int a, int b) { return ClampToInt(static_cast<int64_t>(a) - b); }
constexpr int SaturatingMul(int a, int b) { return ClampToInt(static_cast<int64_t>(a) * b); }

constexpr int WrappingAdd(int a, int b) {
  return static_cast<int>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}
constexpr int WrappingSub(int a, int b) {
  return static_cast<int>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}
constexpr int WrappingMul(int a, int b) {
  return static_cast<int>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
}

// Truncates toward zero; a divisor of 0 gives 0, and the one quotient that does not fit wraps.
constexpr int TruncatingDiv(int a, int b) {
  if (b == 0) return 0;
  if (b == -1) return WrappingSub(0, a);
  return a / b;
}

}  // namespace td
