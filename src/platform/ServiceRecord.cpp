/*
 * Keeps JSON entries in memory and, when a path is set, also appends each one to that file as a
 * line. Append takes no lock itself and relies on Add holding the mutex.
 */
#include "platform/ServiceRecord.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

namespace td {

void ServiceRecord::Add(Json entry) {
  std::lock_guard lock(mutex_);
  // Dumped before the move below empties the entry. A failed write does not stop the entry from
  // being kept in memory.
  if (!path_.empty()) Append(DumpJson(entry));
  entries_.push_back(std::move(entry));
}

std::vector<Json> ServiceRecord::Entries() const {
  std::lock_guard lock(mutex_);
  return entries_;
}

size_t ServiceRecord::Count() const {
  std::lock_guard lock(mutex_);
  return entries_.size();
}

void ServiceRecord::SetFile(std::string path) {
  std::lock_guard lock(mutex_);
  path_ = std::move(path);
  // Lets the new file's first failure be reported even if the old file was failing.
  failing_ = false;
}

std::string ServiceRecord::File() const {
  std::lock_guard lock(mutex_);
  return path_;
}

std::string ServiceRecord::TakeFileProblem() {
  std::lock_guard lock(mutex_);
  // Leaves the text empty, so a problem is handed out once.
  return std::exchange(problem_, {});
}

void ServiceRecord::Append(const std::string& line) {
  // Opened per line: a few lines a battle, and a crash never leaves a half-buffered record.
  std::FILE* f = std::fopen(path_.c_str(), "ab");
  int error = f ? 0 : errno;
  bool failed = !f;
  if (f) {
    if (std::fwrite(line.data(), 1, line.size(), f) != line.size() || std::fputc('\n', f) == EOF) {
      failed = true;
      error = errno;
    }
    // Closing flushes buffered data, so a write error may show only here; an earlier error keeps
    // its own code.
    if (std::fclose(f) != 0 && !failed) {
      failed = true;
      error = errno;
    }
  }
  if (!failed) {
    failing_ = false;
    return;
  }
  // One report per run of failures, not one per line.
  if (!failing_) problem_ = "the service record " + path_ + " could not be written: " + (error ? std::strerror(error) : "write failed");
  failing_ = true;
}

}  // namespace td
