#include <sys/stat.h>

#include <filesystem>
#include <system_error>

#include "platform/storage/FileExport.h"
#include "platform/storage/FileStore.h"

namespace td {

namespace {

class FolderExport : public FileExport {
 public:
  explicit FolderExport(std::string folder) : folder_(std::move(folder)), disk_(FileStore::SystemDisk()) {}

  Result Export(const std::string& fileName, std::string_view content) override {
    if (fileName.empty() || fileName.find('/') != std::string::npos || fileName == "." || fileName == "..")
      return Failed("\"" + fileName + "\" is not a plain file name");
    std::string error;
    if (!disk_->MakeFolders(folder_, error)) return Failed("the folder " + folder_ + " cannot be made (" + error + ")");
    std::error_code ec;
    const std::filesystem::path folder = std::filesystem::absolute(folder_, ec).lexically_normal();
    const std::string path = (ec ? std::filesystem::path(folder_) : folder).string() + "/" + fileName;
    struct stat info;
    if (::lstat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode))
      return Failed(path + (S_ISLNK(info.st_mode) ? " is a symbolic link" : " is not a regular file") +
                    "; it was left as it is");
    // A whole new file renamed over the old one: a reader never sees half of it. The new file is
    // made exclusively, so no link is followed, and a rename replaces a name, not a link's target.
    const std::string temp = path + std::string(FileStore::kTempSuffix);
    std::string ignored;
    if (!disk_->Remove(temp, error) || !disk_->WriteFile(temp, content, error) || !disk_->Rename(temp, path, error)) {
      disk_->Remove(temp, ignored);
      return Failed("cannot write " + path + " (" + error + ")");
    }
    disk_->SyncFolder(folder_, ignored);
    return {true, path, {}};
  }

 private:
  static Result Failed(std::string why) { return {false, {}, std::move(why)}; }
  std::string folder_;
  std::shared_ptr<FileStore::Disk> disk_;
};

}  // namespace

std::unique_ptr<FileExport> MakeFolderExport(std::string folder) { return std::make_unique<FolderExport>(std::move(folder)); }

// Only a page can download; natively the file lands in the data folder.
std::unique_ptr<FileExport> MakeDownloadExport() { return std::make_unique<MemoryExport>(); }

}  // namespace td
