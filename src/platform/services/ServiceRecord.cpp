#include "platform/services/ServiceRecord.h"

#include <utility>

namespace td {

void ServiceRecord::Add(Json entry) {
  std::lock_guard lock(mutex_);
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
  failing_ = false;
}

std::string ServiceRecord::File() const {
  std::lock_guard lock(mutex_);
  return path_;
}

std::string ServiceRecord::TakeFileProblem() {
  std::lock_guard lock(mutex_);
  return std::exchange(problem_, {});
}

void ServiceRecord::Append(const std::string& line) {
  // Opened per line: a few lines a battle, and a crash never leaves a half-buffered record.
  std::string error;
  if (AppendToFile(line + '\n', error)) {
    failing_ = false;
    return;
  }
  // One report per run of failures, not one per line.
  if (!failing_) problem_ = "the service record " + path_ + " could not be written: " + error;
  failing_ = true;
}

}  // namespace td
