#pragma once
// The opponents' names, read once per run from the text resource "nickname".
#include <string>
#include <string_view>
#include <vector>

namespace td {

class CSVReader {
 public:
  static inline std::vector<std::string> EnNames;

  // Appends every name of the resource to EnNames; false when the resource is missing.
  static bool InitEnemyNames();
  // Splits at every comma and line feed. An empty piece is a name too, and a carriage return
  // before a line feed stays with its name.
  static void AppendNames(std::string_view text, std::vector<std::string>& names);
};

}  // namespace td
