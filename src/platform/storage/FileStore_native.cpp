/*
 * Keeps the store's values in one JSON file and puts new content in place by renaming complete
 * files. Opening reads the main file, moves it aside if it is unreadable, and falls back to the
 * backup. A save writes a temporary file, turns the current main file into the backup, renames the
 * temporary over the main file and flushes the folder, so an earlier complete document stays on
 * disk until the new one is in place. The store reaches the disk only through the Disk interface,
 * whose POSIX version is here.
 */
#include "platform/storage/FileStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <utility>

#include "platform/core/Json.h"
#include "platform/core/Log.h"

namespace td {

namespace {

// Far beyond any save; a bigger file is not ours and is not read into memory.
constexpr off_t kMaxFileBytes = 64 << 20;
constexpr int kMaxCorruptCopies = 1000;

// Call it straight after the failing call, since a later library call may change errno.
std::string ErrnoText() { return std::strerror(errno); }

// Each method fills error only when it fails, so callers can pass one string through several calls
// and read the reason of the one that stopped them.
class PosixDisk : public FileStore::Disk {
 public:
  ReadResult ReadFile(const std::string& path, std::string& content, std::string& error) override {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
      // ENOTDIR means that a parent in the path is not a folder, so nothing can exist at path:
      // that counts as absent, not as unreadable.
      if (errno == ENOENT || errno == ENOTDIR) return ReadResult::Missing;
      error = ErrnoText();
      return ReadResult::Failed;
    }
    ReadResult result = ReadAll(fd, content, error);
    ::close(fd);
    return result;
  }

  bool WriteFile(const std::string& path, std::string_view data, std::string& error) override {
    // O_EXCL: a write never truncates a file that may be another name of a good copy.
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
      error = ErrnoText();
      return false;
    }
    bool ok = WriteAll(fd, data, error);
    if (ok && ::fsync(fd) != 0) {
      error = ErrnoText();
      ok = false;
    }
    // Some file systems report a failed write only when the file is closed.
    if (::close(fd) != 0 && ok) {
      error = ErrnoText();
      ok = false;
    }
    return ok;
  }

  bool Rename(const std::string& from, const std::string& to, std::string& error) override {
    return Check(::rename(from.c_str(), to.c_str()) == 0, error);
  }

  bool Link(const std::string& existing, const std::string& newPath, std::string& error) override {
    return Check(::link(existing.c_str(), newPath.c_str()) == 0, error);
  }

  bool Remove(const std::string& path, std::string& error) override {
    return Check(::unlink(path.c_str()) == 0 || errno == ENOENT, error);
  }

  bool Exists(const std::string& path) override {
    struct stat info;
    // When in doubt it exists, so that nothing is renamed over it.
    return ::lstat(path.c_str(), &info) == 0 || (errno != ENOENT && errno != ENOTDIR);
  }

  bool MakeFolders(const std::string& path, std::string& error) override {
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    if (!ec && std::filesystem::is_directory(path, ec)) return true;
    error = ec ? ec.message() : "it exists and is not a folder";
    return false;
  }

  bool SyncFolder(const std::string& path, std::string& error) override {
    int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
      error = ErrnoText();
      return false;
    }
    // EINVAL: the file system keeps its folders durable without being asked.
    bool ok = ::fsync(fd) == 0 || errno == EINVAL;
    if (!ok) error = ErrnoText();
    ::close(fd);
    return ok;
  }

 private:
  static bool Check(bool ok, std::string& error) {
    if (!ok) error = ErrnoText();
    return ok;
  }

  static ReadResult ReadAll(int fd, std::string& content, std::string& error) {
    struct stat info;
    if (::fstat(fd, &info) != 0) {
      error = ErrnoText();
      return ReadResult::Failed;
    }
    if (!S_ISREG(info.st_mode)) {
      error = "not a regular file";
      return ReadResult::Failed;
    }
    if (info.st_size > kMaxFileBytes) {
      error = "it is " + std::to_string(info.st_size) + " bytes, far more than a save";
      return ReadResult::Failed;
    }
    std::string text;
    char buffer[16384];
    for (;;) {
      ssize_t n = ::read(fd, buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        error = ErrnoText();
        return ReadResult::Failed;
      }
      if (n == 0) break;
      text.append(buffer, static_cast<size_t>(n));
      // The file may grow after fstat, so the limit is checked again on what has arrived.
      if (static_cast<off_t>(text.size()) > kMaxFileBytes) {
        error = "it grew past " + std::to_string(kMaxFileBytes) + " bytes while being read";
        return ReadResult::Failed;
      }
    }
    content = std::move(text);
    return ReadResult::Ok;
  }

  static bool WriteAll(int fd, std::string_view data, std::string& error) {
    // write may take only part of the data: of 100 bytes it may accept 60, and the next turn
    // offers the other 40. Empty data succeeds at once.
    while (!data.empty()) {
      ssize_t n = ::write(fd, data.data(), data.size());
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        error = n < 0 ? ErrnoText() : "nothing could be written";
        return false;
      }
      data.remove_prefix(static_cast<size_t>(n));
    }
    return true;
  }
};

std::string Join(const std::string& folder, std::string_view name) {
  if (folder.empty()) return std::string(name);
  return folder.back() == '/' ? folder + std::string(name) : folder + "/" + std::string(name);
}

}  // namespace

std::shared_ptr<FileStore::Disk> FileStore::SystemDisk() { return std::make_shared<PosixDisk>(); }

std::unique_ptr<FileStore> FileStore::Open(std::string folder, LogStream& log) {
  return Open(std::move(folder), log, SystemDisk());
}

// The constructor only stores its arguments; Load does the reading. The log is kept by reference,
// so it must outlive the store.
std::unique_ptr<FileStore> FileStore::Open(std::string folder, LogStream& log, std::shared_ptr<Disk> disk) {
  std::unique_ptr<FileStore> store(new FileStore(std::move(folder), log, std::move(disk)));
  store->Load();
  return store;
}

// mainPath_ is built from folder_, so folder_ must stay declared before it. An empty folder
// becomes ".", which gives "./store.json" and a name that the folder calls can open.
FileStore::FileStore(std::string folder, LogStream& log, std::shared_ptr<Disk> disk)
    : folder_(folder.empty() ? std::string(".") : std::move(folder)),
      mainPath_(Join(folder_, kFileName)),
      log_(log),
      disk_(std::move(disk)) {}

FileStore::Disk::ReadResult FileStore::ReadDocument(const std::string& path, std::string& text,
                                                    std::map<std::string, std::string>& values,
                                                    std::string& error) {
  Disk::ReadResult read = disk_->ReadFile(path, text, error);
  if (read != Disk::ReadResult::Ok) return read;
  return ParseStringMap(text, values, error) ? Disk::ReadResult::Ok : Disk::ReadResult::Failed;
}

bool FileStore::KeepAside(const std::string& path, std::string& outcome) {
  std::string error = "every name for it is taken";
  for (int n = 1; n <= kMaxCorruptCopies; ++n) {
    std::string aside = path + std::string(kCorruptSuffix) + std::to_string(n);
    // With ".corrupt-1" taken, ".corrupt-2" is tried, up to 1000. The check comes first because
    // Rename would replace an existing copy.
    if (disk_->Exists(aside)) continue;
    if (disk_->Rename(path, aside, error)) {
      outcome = "it was kept as " + aside;
      return true;
    }
    break;
  }
  outcome = "it could not be moved aside (" + error + ") and stays in place";
  return false;
}

void FileStore::Load() {
  std::string error;
  // A folder that cannot be made may still hold something to read.
  if (!disk_->MakeFolders(folder_, error))
    log_.Error("Cannot open " + mainPath_ + ": its folder cannot be made (" + error + "); progress will not be saved.");
  std::string text;
  std::map<std::string, std::string> values;
  Disk::ReadResult main = ReadDocument(mainPath_, text, values, error);
  if (main == Disk::ReadResult::Ok) {
    values_ = std::move(values);
    return;
  }

  std::string problem;
  bool setAside = true;
  if (main == Disk::ReadResult::Missing) {
    problem = mainPath_ + " is missing";
  } else {
    std::string outcome;
    setAside = KeepAside(mainPath_, outcome);
    problem = mainPath_ + " could not be read (" + error + "); " + outcome;
  }

  const std::string backupPath = BackupPath();
  Disk::ReadResult backup = ReadDocument(backupPath, text, values, error);
  // The backup's values go into memory only. If the main file is gone at the next save,
  // RefreshBackup leaves the backup alone, so it stays until the new main file is in place.
  if (backup == Disk::ReadResult::Ok) {
    values_ = std::move(values);
    std::string message = problem + ". The previous save was restored from " + backupPath + ".";
    // A main file that stayed in place is logged as an error, because the next save meets it again
    // and is refused while it can be neither read nor moved.
    if (setAside)
      log_.Warning(message);
    else
      log_.Error(message);
    return;
  }
  if (backup == Disk::ReadResult::Missing) {
    // No file at all is a first start, not a problem.
    if (main != Disk::ReadResult::Missing) log_.Error(problem + ". There is no backup: starting from an empty store.");
    return;
  }
  std::string outcome;
  // Moved aside because a later backup refresh would otherwise rename over it.
  KeepAside(backupPath, outcome);
  log_.Error(problem + ". The backup " + backupPath + " could not be read either (" + error + "); " + outcome +
             ". Starting from an empty store.");
}

bool FileStore::RefreshBackup() {
  std::string text, error;
  std::map<std::string, std::string> values;
  // The main file is read and parsed again at each save, so a damaged one cannot push out a good
  // backup.
  switch (ReadDocument(mainPath_, text, values, error)) {
    case Disk::ReadResult::Missing: return true;
    case Disk::ReadResult::Failed: {
      // Never replace a file that was not kept aside: it may be the only trace of a save.
      std::string outcome;
      bool moved = KeepAside(mainPath_, outcome);
      std::string message = mainPath_ + " could not be read (" + error + "); " + outcome + ".";
      if (moved) {
        log_.Warning(message);
        return true;
      }
      return Fail("Cannot save: " + message);
    }
    case Disk::ReadResult::Ok: break;
  }

  const std::string backupPath = BackupPath();
  const std::string backupTemp = backupPath + std::string(kTempSuffix);
  std::string linkError;
  // The temporary name is cleared first because Link and WriteFile both refuse an existing one. A
  // hard link leaves the main file under its own name and copies nothing; where linking fails, the
  // text just read is written out instead. The backup may then share the main file's data, so the
  // main file must be replaced by rename and not written in place.
  bool ready = disk_->Remove(backupTemp, error) &&
               (disk_->Link(mainPath_, backupTemp, linkError) || disk_->WriteFile(backupTemp, text, error)) &&
               disk_->Rename(backupTemp, backupPath, error);
  std::string ignored;
  // POSIX rename does nothing and reports success when both names already belong to the same file,
  // as after a save that linked the backup but failed to replace the main file. The temporary name
  // would then remain, so it is removed here.
  disk_->Remove(backupTemp, ignored);
  // The save itself can still go ahead: the current file stays complete until it is replaced.
  if (!ready) log_.Warning("Could not refresh the backup " + backupPath + " (" + error + "); it keeps an older save.");
  return true;
}

bool FileStore::WriteToStorage() {
  std::string error, ignored;
  if (!disk_->MakeFolders(folder_, error))
    return Fail("Cannot save " + mainPath_ + ": its folder cannot be made (" + error + ").");

  const std::string tempPath = mainPath_ + std::string(kTempSuffix);
  // A leftover from an interrupted save has to go, because WriteFile creates only new files.
  if (!disk_->Remove(tempPath, error)) {
    // A folder that cannot be written refuses even the removal of a file it does not hold.
    if (!disk_->Exists(tempPath))
      return Fail("Cannot save " + mainPath_ + ": the folder " + folder_ + " cannot be written (" + error + ").");
    return Fail("Cannot save: the stale " + tempPath + " cannot be removed (" + error + ").");
  }
  if (!disk_->WriteFile(tempPath, DumpStringMap(values_, 1), error)) {
    disk_->Remove(tempPath, ignored);
    return Fail("Cannot save: writing " + tempPath + " failed (" + error + "); " + mainPath_ + " is unchanged.");
  }
  // Runs once the new document is fully written and before the rename takes the old one's name. A
  // refusal was already reported through Fail, so only the temporary file is cleaned up.
  if (!RefreshBackup()) {
    disk_->Remove(tempPath, ignored);
    return false;
  }
  if (!disk_->Rename(tempPath, mainPath_, error)) {
    disk_->Remove(tempPath, ignored);
    return Fail("Cannot save: replacing " + mainPath_ + " failed (" + error + "); it is unchanged.");
  }
  // The renames live in the folder's entries, which the file's own fsync need not cover. On
  // failure the new file is in place, yet the change still counts as unsaved.
  if (!disk_->SyncFolder(folder_, error))
    return Fail("Saved to " + mainPath_ + ", but the folder could not be flushed to disk (" + error +
                "): the save may not survive a power cut.");
  failureReported_ = false;
  return true;
}

// Returns false each time, so callers can return its result directly. The first failure sets the
// flag, and later ones stay silent until WriteToStorage clears it.
bool FileStore::Fail(std::string message) {
  // Every pause saves: a disk that stays full would otherwise put the same error up each time.
  if (!std::exchange(failureReported_, true))
    log_.Error(std::move(message) + " Further failures are not reported until a save succeeds.");
  return false;
}

}  // namespace td
