/*
 * Settles the data folder at once but opens the store later, so the factory keeps its own copy.
 */
#include "app/native/NativeStore.h"

#include "platform/storage/FileStore.h"

namespace td {

Host::StoreFactory NativeStoreFactory(const Options& options) {
  std::string folder = options.dataDir.empty() ? DefaultDataDir() : options.dataDir;
  return [folder](LogStream& log) -> std::unique_ptr<KeyValueStore> { return FileStore::Open(folder, log); };
}

}  // namespace td
