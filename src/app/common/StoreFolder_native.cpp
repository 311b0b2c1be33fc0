/*
 * Finds the folder by a dynamic_cast to FileStore; another kind of store gives an empty string.
 */
#include "app/common/ServiceReport.h"
#include "platform/storage/FileStore.h"

namespace td {

std::string StoreFolder(const KeyValueStore& store) {
  const auto* file = dynamic_cast<const FileStore*>(&store);
  return file ? file->Folder() : std::string();
}

}  // namespace td
