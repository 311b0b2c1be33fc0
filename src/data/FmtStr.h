#pragma once
// Short labels for big numbers: 1.1K, 2.5M.
#include <string>

namespace td {

class FmtStr {
 public:
  // At most one decimal, truncated and never rounded, and none when it would be 0.
  static std::string GetShortNumStr(int val);
};

}  // namespace td
