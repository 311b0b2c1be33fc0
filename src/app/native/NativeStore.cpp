#include "app/native/NativeStore.h"

#include "platform/Engine.h"
#include "platform/FileStore.h"

namespace td {

void UseNativeStore(Engine& engine, const Options& options) {
  engine.SetStore(FileStore::Open(options.dataDir.empty() ? DefaultDataDir() : options.dataDir, engine.Log()));
}

}  // namespace td
