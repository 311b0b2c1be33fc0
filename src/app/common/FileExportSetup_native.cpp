#include "app/common/FileExportSetup.h"

#include "app/common/ServiceReport.h"
#include "platform/core/Engine.h"
#include "platform/storage/FileExport.h"

namespace td {

// Files go beside the store; a store in memory keeps them in memory too.
void InstallFileExport(Engine& engine) {
  if (std::string folder = StoreFolder(engine.Store()); !folder.empty()) engine.SetExporter(MakeFolderExport(folder));
}

}  // namespace td
