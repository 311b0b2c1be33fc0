#pragma once
// The log stream: entries with a message, a stack trace and a type, heard by subscribers in the
// order they subscribed.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Function.h"

namespace td {

enum class LogType { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

const char* LogTypeName(LogType type);
bool ParseLogType(std::string_view name, LogType& out);  // by name ("Error") or number ("0")

class LogStream {
 public:
  using Listener = Function<void(const std::string& message, const std::string& stackTrace, LogType type)>;

  // Returns an id for Unsubscribe.
  uint64_t Subscribe(Listener listener);
  void Unsubscribe(uint64_t id);

  void Write(LogType type, std::string message, std::string stackTrace = {});
  void Error(std::string message) { Write(LogType::Error, std::move(message)); }
  void Warning(std::string message) { Write(LogType::Warning, std::move(message)); }
  void Info(std::string message) { Write(LogType::Log, std::move(message)); }

  // Where entries are echoed for a person (standard error natively); empty to keep quiet.
  void SetEcho(Function<void(const std::string& line)> echo) { echo_ = std::move(echo); }

  struct Record {
    LogType type;
    std::string message;
    std::string stackTrace;
  };
  // What was written before anyone listened (the store opened before the scene, say), the most
  // recent kEarlyLimit of it, handed over once to whoever shows reports.
  static constexpr size_t kEarlyLimit = 32;
  std::vector<Record> TakeEarlyEntries() { return std::exchange(early_, {}); }

 private:
  struct Entry {
    uint64_t id;
    Listener listener;
  };
  std::vector<Entry> listeners_;
  Function<void(const std::string&)> echo_;
  std::vector<Record> early_;
  bool heard_ = false;  // someone has subscribed since the stream began
  uint64_t nextId_ = 1;
  int depth_ = 0;
};

}  // namespace td
