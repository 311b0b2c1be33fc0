/*
 * Installs the download exporter unconditionally, without looking at the engine's store.
 */
#include "app/common/FileExportSetup.h"

#include "platform/core/Engine.h"
#include "platform/storage/FileExport.h"

namespace td {

void InstallFileExport(Engine& engine) { engine.SetExporter(MakeDownloadExport()); }

}  // namespace td
