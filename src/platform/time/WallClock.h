#pragma once
// The UTC wall clock. Nothing else in the game reads the system clock: the front end owns this
// one, and tests and the driver move or fix it.
#include <compare>
#include <cstdint>
#include <optional>

namespace td {

// A point in UTC time as 100 ns ticks since 0001-01-01 00:00:00.
struct DateTime {
  int64_t ticks = 0;
  auto operator<=>(const DateTime&) const = default;

  static constexpr int64_t kTicksPerSecond = 10'000'000;
  static constexpr int64_t kTicksPerHour = kTicksPerSecond * 3600;
  // Ticks between 0001-01-01 and 1601-01-01, the epoch of a Windows file time.
  static constexpr int64_t kFileTimeEpochTicks = 504'911'232'000'000'000;
  // Ticks between 0001-01-01 and 1970-01-01.
  static constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;

  // A Windows file time (100 ns since 1601-01-01 UTC), as the save document stores it.
  int64_t ToFileTimeUtc() const { return ticks - kFileTimeEpochTicks; }
  static DateTime FromFileTimeUtc(int64_t fileTime) { return {fileTime + kFileTimeEpochTicks}; }
  static DateTime FromUnixSeconds(double seconds) {
    return {kUnixEpochTicks + static_cast<int64_t>(seconds * kTicksPerSecond)};
  }
};

// (later - earlier) in hours, fractional.
inline double HoursBetween(DateTime earlier, DateTime later) {
  return static_cast<double>(later.ticks - earlier.ticks) / static_cast<double>(DateTime::kTicksPerHour);
}

class WallClock {
 public:
  DateTime UtcNow() const;
  // Moves every later reading by this many hours (the driver's `clock H`). The total move is held
  // within 10,000 years either way, and a value that is not a number is ignored.
  void Advance(double hours);
  // Fixes the clock at a moment; Advance still moves it. For tests.
  void Fix(DateTime at) {
    fixed_ = true;
    fixedAt_ = at;
    offsetTicks_ = 0;
  }

  // The local calendar day of a moment, as days since 1970-01-01: by the time zone of the
  // process (TZ natively, the browser's on a page), unless a zone offset has been fixed.
  int64_t LocalDayNumber(DateTime utc) const;
  int64_t LocalDayNumber() const { return LocalDayNumber(UtcNow()); }
  // Local time is UTC plus this many minutes from now on, whatever the process's zone. For tests.
  void FixUtcOffset(int minutes) { fixedOffsetMinutes_ = minutes; }

 private:
  std::optional<int> fixedOffsetMinutes_;
  bool fixed_ = false;
  DateTime fixedAt_{};
  int64_t offsetTicks_ = 0;
};

}  // namespace td
