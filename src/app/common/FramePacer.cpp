#include "app/common/FramePacer.h"

#include <algorithm>

namespace td {

double FramePacer::WakeTime(double frameStart, double now) const {
  const double wake = frameStart + period_ - lateness_;
  return wake - now >= kLeastWaitSeconds ? wake : now;
}

void FramePacer::Woke(double wake, double woke) {
  // Smoothed, so that one wait the system ran late (a busy machine) moves it little; bounded, so
  // that no run of them can make the loop outrun the display by more than a tenth.
  const double late = std::clamp(woke - wake, 0.0, period_ / 10);
  lateness_ += (late - lateness_) / 8;
}

}  // namespace td
