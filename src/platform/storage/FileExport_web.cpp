#include <emscripten/emscripten.h>

#include "platform/storage/FileExport.h"

// The page saves the text as a file through a link with a download name; false when the browser
// refuses.
EM_JS(int, FileExportDownload, (const char* nameText, const char* data, int size), {
  try {
    var bytes = HEAPU8.slice(data, data + size);
    var url = URL.createObjectURL(new Blob([bytes], {type: "text/csv;charset=utf-8"}));
    var link = document.createElement("a");
    link.href = url;
    link.download = UTF8ToString(nameText);
    link.style.display = "none";
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(function() { URL.revokeObjectURL(url); }, 10000);
    return 1;
  } catch (e) {
    return 0;
  }
});

namespace td {

namespace {
class DownloadExport : public FileExport {
 public:
  Result Export(const std::string& fileName, std::string_view content) override {
    if (FileExportDownload(fileName.c_str(), content.data(), static_cast<int>(content.size())) == 0)
      return {false, {}, "the browser refused the download"};
    return {true, "download", {}};
  }
};
}  // namespace

std::unique_ptr<FileExport> MakeDownloadExport() { return std::make_unique<DownloadExport>(); }

// A page has no data folder; its files are downloads.
std::unique_ptr<FileExport> MakeFolderExport(std::string) { return std::make_unique<DownloadExport>(); }

}  // namespace td
