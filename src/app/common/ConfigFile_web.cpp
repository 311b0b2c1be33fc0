// The page reads no files: its tuning is the built-in one, and nothing gives it a --config path.
#include "app/common/ConfigFile.h"

namespace td {

bool ReadConfigFile(const std::string&, std::string&, std::string& problem) {
  problem = "cannot be read (the page reads no files)";
  return false;
}

}  // namespace td
