#pragma once
// The CPU time this process has used, in seconds: what the headless benchmarks time frames with.
#include <time.h>

namespace bench {

inline double CpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

}  // namespace bench
