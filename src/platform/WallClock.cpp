#include "platform/WallClock.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace td {

namespace {
constexpr int64_t kMaxOffsetTicks = 10000LL * 8766 * DateTime::kTicksPerHour;  // 10,000 years of 365.25 days
}  // namespace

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
