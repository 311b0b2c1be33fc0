#pragma once
// A point in time as the save document carries it: a Windows file time, 100 ns ticks since
// 1601-01-01 00:00:00 UTC, kept as an exact 64-bit integer.
#include <cstdint>

#include "platform/time/WallClock.h"

namespace td {

struct JsonDateTime {
  int64_t value = 0;

  // The largest file time a date can have (9999-12-31 23:59:59.9999999 UTC).
  static constexpr int64_t kMaxValue = 2'650'467'743'999'999'999;
  static constexpr bool IsValidValue(int64_t v) { return v >= 0 && v <= kMaxValue; }

  // Times outside the range of dates are held at its ends, both ways: a document never carries a
  // value that the next start would have to repair.
  static JsonDateTime FromDateTime(DateTime utc) { return {Held(utc.ToFileTimeUtc())}; }
  DateTime ToDateTime() const { return DateTime::FromFileTimeUtc(Held(value)); }
  bool operator==(const JsonDateTime&) const = default;

 private:
  static constexpr int64_t Held(int64_t v) { return v < 0 ? 0 : (v > kMaxValue ? kMaxValue : v); }
};

}  // namespace td
