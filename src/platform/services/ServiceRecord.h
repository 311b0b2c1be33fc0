#pragma once
// What the local service back ends were sent, in order: kept in memory for the driver and, once
// a file is given, appended to it as one JSON document a line. Nothing leaves the machine. Safe
// to use from any thread.
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Json.h"

namespace td {

class ServiceRecord {
 public:
  static constexpr std::string_view kFileName = "services.jsonl";
  // The file is rolled over to its name + kPreviousSuffix, replacing the one before, rather than
  // grow past this.
  static constexpr size_t kMaxFileBytes = 1 << 20;
  static constexpr std::string_view kPreviousSuffix = ".1";

  void Add(Json entry);
  std::vector<Json> Entries() const;
  size_t Count() const;

  // Later entries are appended to path too; empty keeps them in memory only. A symbolic link or
  // anything else but a plain file at path is not written to.
  void SetFile(std::string path);
  std::string File() const;
  // The first problem met writing the file since the last call, or empty: whoever is on the game
  // thread reports it, since the log stream belongs there.
  std::string TakeFileProblem();

 private:
  void Append(const std::string& line);
  bool AppendToFile(std::string_view text, std::string& error);

  mutable std::mutex mutex_;
  std::vector<Json> entries_;
  std::string path_;
  std::string problem_;
  bool failing_ = false;
};

}  // namespace td
