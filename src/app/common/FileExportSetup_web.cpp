#include "app/common/FileExportSetup.h"

#include "platform/Engine.h"
#include "platform/FileExport.h"

namespace td {

void InstallFileExport(Engine& engine) { engine.SetExporter(MakeDownloadExport()); }

}  // namespace td
