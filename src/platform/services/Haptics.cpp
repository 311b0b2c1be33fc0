#include "platform/services/Haptics.h"

#include <algorithm>

namespace td {

void Haptics::Pulse(int milliseconds) {
  // Browsers refuse very long patterns; a pulse is a pulse, not an alarm.
  const int ms = std::clamp(milliseconds, 1, 1000);
  ++pulses_;
  lastMs_ = ms;
  PlatformVibrate(ms);
}

}  // namespace td
