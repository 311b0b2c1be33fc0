#pragma once
// The tuning file (assets/config.json, or one given with --config): every value of DataSO that a
// designer sets. Its keys are DataSO's field names, its records keyed by their field names, and
// enumerations are written by name.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace td {

class DataSO;

class TuningFile {
 public:
  // Checks every value and, only when all are good, sets them on target. On a problem returns
  // false with error set to one line naming the field and the problem, and target unchanged.
  // Doubtful but workable values add a line each to warnings.
  static bool Apply(std::string_view text, DataSO& target, std::string& error, std::vector<std::string>& warnings);

  // The tuning file built into the program.
  static std::optional<std::string> BuiltInText();
};

}  // namespace td
