#include "platform/time/WallClock.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>

#include "platform/time/CivilDate.h"

namespace td {

namespace {
constexpr int64_t kMaxOffsetTicks = 10000LL * 8766 * DateTime::kTicksPerHour;  // 10,000 years of 365.25 days
constexpr int64_t kTicksPerDay = DateTime::kTicksPerHour * 24;
// Beyond these the C library's local time may not reach; the UTC date stands in for it.
constexpr int64_t kLocalTimeFrom = -62'135'596'800, kLocalTimeTo = 253'402'300'799;  // years 1 to 9999
}  // namespace

int64_t WallClock::LocalDayNumber(DateTime utc) const {
  const int64_t sinceEpoch = utc.ticks - DateTime::kUnixEpochTicks;
  if (fixedOffsetMinutes_)
    return FloorDivide(sinceEpoch + *fixedOffsetMinutes_ * 60 * DateTime::kTicksPerSecond, kTicksPerDay);
  const int64_t seconds = FloorDivide(sinceEpoch, DateTime::kTicksPerSecond);
  std::tm local{};
  const auto t = static_cast<std::time_t>(seconds);
  if (seconds >= kLocalTimeFrom && seconds <= kLocalTimeTo && static_cast<int64_t>(t) == seconds &&
      localtime_r(&t, &local))
    return DaysFromCivil({local.tm_year + 1900LL, local.tm_mon + 1, local.tm_mday});
  return FloorDivide(sinceEpoch, kTicksPerDay);
}

void WallClock::Advance(double hours) {
  if (!std::isfinite(hours)) return;
  // Rounded, so that a third of an hour is 20 minutes to the tick; clamped while still a double,
  // since converting an out-of-range double to an integer is undefined.
  double limit = static_cast<double>(kMaxOffsetTicks);
  double ticks = std::round(hours * static_cast<double>(DateTime::kTicksPerHour));
  auto delta = static_cast<int64_t>(std::clamp(ticks, -limit, limit));
  offsetTicks_ = std::clamp(offsetTicks_ + delta, -kMaxOffsetTicks, kMaxOffsetTicks);
}

DateTime WallClock::UtcNow() const {
  if (fixed_) return {fixedAt_.ticks + offsetTicks_};
  auto since = std::chrono::system_clock::now().time_since_epoch();
  int64_t ticks = std::chrono::duration_cast<std::chrono::nanoseconds>(since).count() / 100;
  return {DateTime::kUnixEpochTicks + ticks + offsetTicks_};
}

}  // namespace td
