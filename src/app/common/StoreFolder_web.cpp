#include "app/common/ServiceReport.h"

namespace td {

// The browser keeps the save in its own storage: there is no folder for a file beside it.
std::string StoreFolder(const KeyValueStore&) { return {}; }

}  // namespace td
