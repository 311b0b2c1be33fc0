#pragma once
// Seconds as the practice record writes them, with a decimal point whatever the locale.
#include <string>

#include "platform/core/DecimalText.h"

namespace td {

inline std::string SecondsText(double seconds, int decimals = 2) { return FixedText(seconds, decimals); }

}  // namespace td
