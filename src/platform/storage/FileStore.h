#pragma once
// The key-value store as one JSON file in the data folder (native builds). A save replaces the
// file atomically and keeps the document it replaces as a backup, so a crash or a full disk at
// any moment leaves at least one complete copy; a copy that cannot be read is moved aside, never
// deleted.
#include <memory>
#include <string>
#include <string_view>

#include "platform/storage/KeyValueStore.h"

namespace td {

class LogStream;

class FileStore : public KeyValueStore {
 public:
  static constexpr std::string_view kFileName = "store.json";
  static constexpr std::string_view kBackupSuffix = ".bak";
  static constexpr std::string_view kTempSuffix = ".tmp";
  // A copy that could not be read becomes "<name>.corrupt-<n>", n the first number free.
  static constexpr std::string_view kCorruptSuffix = ".corrupt-";

  // The file operations the store is made of; tests wrap them to fail at any step.
  class Disk {
   public:
    enum class ReadResult { Ok, Missing, Failed };
    virtual ~Disk() = default;
    virtual ReadResult ReadFile(const std::string& path, std::string& content, std::string& error) = 0;
    // Creates or truncates path, writes all of data and flushes it to the device.
    virtual bool WriteFile(const std::string& path, std::string_view data, std::string& error) = 0;
    // Replaces to, if it exists, in one step.
    virtual bool Rename(const std::string& from, const std::string& to, std::string& error) = 0;
    // A second name for the same file; fails if newPath exists.
    virtual bool Link(const std::string& existing, const std::string& newPath, std::string& error) = 0;
    // Succeeds when the file is already gone.
    virtual bool Remove(const std::string& path, std::string& error) = 0;
    virtual bool Exists(const std::string& path) = 0;
    // The folder with its missing parents.
    virtual bool MakeFolders(const std::string& path, std::string& error) = 0;
    // Makes the folder's entries (renames, links) durable.
    virtual bool SyncFolder(const std::string& path, std::string& error) = 0;
  };
  // The real file system (POSIX calls).
  static std::shared_ptr<Disk> SystemDisk();

  // Loads what can be recovered from folder/kFileName, or its backup; every problem is reported
  // on log. Never fails: without a usable folder the store keeps values in memory and each Save
  // returns false, the first of a run of failures with the reason on log.
  static std::unique_ptr<FileStore> Open(std::string folder, LogStream& log);
  static std::unique_ptr<FileStore> Open(std::string folder, LogStream& log, std::shared_ptr<Disk> disk);

  const std::string& Folder() const { return folder_; }
  const std::string& FilePath() const { return mainPath_; }
  std::string BackupPath() const { return mainPath_ + std::string(kBackupSuffix); }

 protected:
  bool WriteToStorage() override;

 private:
  FileStore(std::string folder, LogStream& log, std::shared_ptr<Disk> disk);
  void Load();
  // Ok with text and values when path holds a readable document, Missing when there is no file,
  // Failed with the reason in error otherwise.
  Disk::ReadResult ReadDocument(const std::string& path, std::string& text, std::map<std::string, std::string>& values,
                                std::string& error);
  // Renames an unreadable copy to the first free corrupt name; outcome says what became of it.
  bool KeepAside(const std::string& path, std::string& outcome);
  // Before the file is replaced: its document becomes the backup, or an unreadable file is moved
  // aside. False only when an unreadable file had to stay, so it must not be replaced.
  bool RefreshBackup();
  bool Fail(std::string message);

  std::string folder_;
  std::string mainPath_;
  LogStream& log_;
  std::shared_ptr<Disk> disk_;
  bool failureReported_ = false;  // since the last save that succeeded
};

}  // namespace td
