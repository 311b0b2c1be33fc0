// The record's file on the desktop: appended to a line at a time, rolled over when it grows large.
#include "platform/services/ServiceRecord.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace td {

namespace {

// O_NOFOLLOW: a link placed in the data folder must not lead the writes out of it. O_NONBLOCK: a
// named pipe in the file's place must not hold the game up.
int OpenForAppend(const std::string& path, std::string& error) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
  if (fd < 0) {
    // ENXIO: a pipe with no reader, or a device with nothing behind it.
    error = errno == ELOOP ? "it is a symbolic link, which is not followed"
            : errno == ENXIO ? "it is not a plain file"
                             : std::strerror(errno);
    return -1;
  }
  struct stat info;
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    error = "it is not a plain file";
    ::close(fd);
    return -1;
  }
  return fd;
}

}  // namespace

bool ServiceRecord::AppendToFile(std::string_view text, std::string& error) {
  int fd = OpenForAppend(path_, error);
  if (fd < 0) return false;
  struct stat info;
  if (::fstat(fd, &info) == 0 && info.st_size > 0 && static_cast<size_t>(info.st_size) + text.size() > kMaxFileBytes) {
    ::close(fd);
    const std::string previous = path_ + std::string(kPreviousSuffix);
    if (::rename(path_.c_str(), previous.c_str()) != 0) {
      error = "it cannot be rolled over to " + previous + " (" + std::strerror(errno) + ")";
      return false;
    }
    fd = OpenForAppend(path_, error);
    if (fd < 0) return false;
  }
  bool ok = true;
  while (ok && !text.empty()) {
    const ssize_t n = ::write(fd, text.data(), text.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      error = n < 0 ? std::strerror(errno) : "nothing could be written";
      ok = false;
    } else {
      text.remove_prefix(static_cast<size_t>(n));
    }
  }
  if (::close(fd) != 0 && ok) {
    error = std::strerror(errno);
    ok = false;
  }
  return ok;
}

}  // namespace td
