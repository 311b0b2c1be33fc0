#pragma once
// Short vibration pulses where the device has them (the browser's vibration API); elsewhere a
// pulse only counts, which is what tests and reports read.
#include <cstdint>

namespace td {

class Haptics {
 public:
  void Pulse(int milliseconds);
  uint64_t PulseCount() const { return pulses_; }
  int LastPulseMs() const { return lastMs_; }

 private:
  uint64_t pulses_ = 0;
  int lastMs_ = 0;
};

// The platform's vibrator; false where there is none.
bool PlatformVibrate(int milliseconds);

}  // namespace td
