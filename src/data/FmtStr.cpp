/*
 * Cuts a number down to a K or M label by integer division, so 1999 gives 1.9K, 1050 gives 1K and
 * negatives come out in full.
 */
#include "data/FmtStr.h"

namespace td {

std::string FmtStr::GetShortNumStr(int val) {
  auto shortened = [](int v, int unit, const char* suffix) {
    std::string text = std::to_string(v / unit);
    const int rest = v % unit;
    if (rest >= unit / 10) text += "." + std::to_string(rest / (unit / 10));
    return text + suffix;
  };
  if (val >= 1000000) return shortened(val, 1000000, "M");
  if (val < 1000) return std::to_string(val);
  return shortened(val, 1000, "K");
}

}  // namespace td
