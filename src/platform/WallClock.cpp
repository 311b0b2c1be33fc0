#include "platform/WallClock.h"

#include <chrono>

namespace td {

DateTime WallClock::UtcNow() const {
  if (fixed_) return {fixedAt_.ticks + offsetTicks_};
  auto since = std::chrono::system_clock::now().time_since_epoch();
  int64_t ticks = std::chrono::duration_cast<std::chrono::nanoseconds>(since).count() / 100;
  return {DateTime::kUnixEpochTicks + ticks + offsetTicks_};
}

}  // namespace td
