/*
 * Sends each message to an optional echo and then to the subscribed listeners. Until the first
 * Subscribe, messages are kept in a bounded buffer that drops its oldest entry when full.
 */
#include "platform/Log.h"

namespace td {

const char* LogTypeName(LogType type) {
  switch (type) {
    case LogType::Error: return "Error";
    case LogType::Assert: return "Assert";
    case LogType::Warning: return "Warning";
    case LogType::Log: return "Log";
    case LogType::Exception: return "Exception";
  }
  return "Log";
}

// Accepts the exact name or a single digit equal to the enum's value; out is untouched when
// nothing matches.
bool ParseLogType(std::string_view name, LogType& out) {
  static constexpr LogType all[] = {LogType::Error, LogType::Assert, LogType::Warning, LogType::Log,
                                    LogType::Exception};
  for (LogType t : all) {
    if (name == LogTypeName(t) || (name.size() == 1 && name[0] == char('0' + static_cast<int>(t)))) {
      out = t;
      return true;
    }
  }
  return false;
}

uint64_t LogStream::Subscribe(Listener listener) {
  heard_ = true;
  listeners_.push_back({nextId_, std::move(listener)});
  return nextId_++;
}

void LogStream::Unsubscribe(uint64_t id) {
  for (auto it = listeners_.begin(); it != listeners_.end(); ++it)
    if (it->id == id) {
      listeners_.erase(it);
      return;
    }
}

void LogStream::Write(LogType type, std::string message, std::string stackTrace) {
  if (echo_) echo_(std::string(LogTypeName(type)) + ": " + message);
  if (!heard_) {
    if (early_.size() == kEarlyLimit) early_.erase(early_.begin());
    early_.push_back({type, message, stackTrace});
    return;
  }
  // A listener that logs would recurse without end; one level of nesting is plenty.
  if (depth_ > 1) return;
  // A message logged by a listener is still delivered; one logged while handling that message is
  // only echoed.
  ++depth_;
  // Iterating over a copy lets a listener subscribe or unsubscribe during the call.
  auto snapshot = listeners_;
  for (auto& e : snapshot) e.listener(message, stackTrace, type);
  --depth_;
}

}  // namespace td
