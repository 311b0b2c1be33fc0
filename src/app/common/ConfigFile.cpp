/*
 * Reads a whole tuning file into memory, or says in a phrase why it cannot. ReadConfigFile opens
 * and closes the descriptor, and ReadOpened does the checks and the reading in between. Each
 * problem text starts with a verb and leaves out the path, so a caller can put the file's name in
 * front.
 */
#include "app/common/ConfigFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace td {

namespace {

// What a path that is not a plain file is, for the message.
const char* KindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a named pipe";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  if (S_ISSOCK(mode)) return "a socket";
  return "not a plain file";
}

bool ReadOpened(int fd, std::string& text, std::string& problem) {
  struct stat info;
  // Asks the open descriptor, not the path, so the file checked is the file read even if the path
  // is replaced meanwhile.
  if (::fstat(fd, &info) != 0) {
    problem = std::string("cannot be read (") + std::strerror(errno) + ")";
    return false;
  }
  if (!S_ISREG(info.st_mode)) {
    problem = std::string("is ") + KindOf(info.st_mode) + ", not a file";
    return false;
  }
  const std::string limit = "more than the " + std::to_string(kMaxConfigFileBytes) + " bytes a tuning file may have";
  if (info.st_size > kMaxConfigFileBytes) {
    problem = "is " + std::to_string(info.st_size) + " bytes, " + limit;
    return false;
  }
  std::string read;
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      problem = std::string("cannot be read (") + std::strerror(errno) + ")";
      return false;
    }
    if (n == 0) break;
    read.append(buffer, static_cast<size_t>(n));
    // The size checked above was a snapshot. Counting again here stops a growing file at most one
    // buffer past the limit.
    if (read.size() > static_cast<size_t>(kMaxConfigFileBytes)) {
      problem = "grew while being read to " + limit;
      return false;
    }
  }
  // Set only after a complete read, so a failure leaves the caller's text as it was.
  text = std::move(read);
  return true;
}

}  // namespace

bool ReadConfigFile(const std::string& path, std::string& text, std::string& problem) {
  // O_NONBLOCK: opening a named pipe would otherwise wait for a writer.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    problem = std::string("cannot be read (") + std::strerror(errno) + ")";
    return false;
  }
  const bool ok = ReadOpened(fd, text, problem);
  ::close(fd);
  return ok;
}

}  // namespace td
