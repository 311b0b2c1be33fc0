#pragma once
// Seconds as the practice record writes them, with a decimal point whatever the locale.
#include <cstdio>
#include <string>

namespace td {

inline std::string SecondsText(double seconds, int decimals = 2) {
  char text[32];
  std::snprintf(text, sizeof text, "%.*f", decimals, seconds);
  return text;
}

}  // namespace td
