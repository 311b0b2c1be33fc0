#pragma once
// The practice record as stored under its own key, compact because it grows with every fact:
//   {"version": 1,
//    "facts": [[a, b, asked, right, wrong, timedOut, bestMs, [rightMs...], [recent...]], ...],
//    "days": [["2026-12-24", answered, right], ...]}
// a <= b; bestMs is -1 before the first right answer; each of recent is the time in ms of a right
// answer, -1 for a wrong one or -2 for a time-out, oldest first.
#include <string>
#include <string_view>
#include <vector>

#include "data/PracticeRecord.h"
#include "platform/core/Json.h"

namespace td {

class PracticeDocument {
 public:
  static constexpr int kVersion = 1;
  static constexpr int kWrongCode = -1, kTimedOutCode = -2;

  static Json ToJson(const PracticeRecord& record);
  static std::string Write(const PracticeRecord& record);

  struct ReadResult {
    // False when the text is no practice record at all (not JSON, nested too deep, not an
    // object, another version); problem then says why and record is empty.
    bool readable = false;
    std::string problem;
    PracticeRecord record;
    // One line per repair: what was wrong and what became of it. Empty for a sound record.
    std::vector<std::string> repairs;
  };
  // Never throws, whatever the text.
  static ReadResult Read(std::string_view text);
};

}  // namespace td
