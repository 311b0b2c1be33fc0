#pragma once
// Hands a finished file to the player: natively a file in the data folder, replaced in one step
// and never written through a symbolic link; in the browser a download. Without either (tests,
// a store in memory) the last file is kept in memory.
#include <memory>
#include <string>
#include <string_view>

namespace td {

class FileExport {
 public:
  struct Result {
    bool ok = false;
    std::string where;  // the file's path, or "download"; empty when it failed
    std::string error;  // why it failed
  };
  virtual ~FileExport() = default;
  // fileName is a plain name, without a folder.
  virtual Result Export(const std::string& fileName, std::string_view content) = 0;
};

class MemoryExport : public FileExport {
 public:
  Result Export(const std::string& fileName, std::string_view content) override {
    lastName_ = fileName;
    lastContent_ = std::string(content);
    return {true, "memory", {}};
  }
  const std::string& LastName() const { return lastName_; }
  const std::string& LastContent() const { return lastContent_; }

 private:
  std::string lastName_, lastContent_;
};

// The file in folder (native builds).
std::unique_ptr<FileExport> MakeFolderExport(std::string folder);
// A download of the page (the browser).
std::unique_ptr<FileExport> MakeDownloadExport();

}  // namespace td
