// The page keeps no files (the record lives in memory and the driver's report): nothing sets the
// record's file there, and an append would have nowhere to go.
#include "platform/services/ServiceRecord.h"

namespace td {

bool ServiceRecord::AppendToFile(std::string_view, std::string& error) {
  error = "the page keeps no files";
  return false;
}

}  // namespace td
