#include "platform/core/Log.h"

namespace td {

namespace {

// A message may carry any bytes; on a terminal, control characters would move the cursor, clear
// the screen or end a line early. C1 controls count too, as UTF-8 encodes them (U+0080 to U+009F).
std::string EscapeControls(const std::string& message) {
  std::string out;
  out.reserve(message.size());
  static constexpr char kHex[] = "0123456789abcdef";
  for (size_t i = 0; i < message.size(); ++i) {
    const auto c = static_cast<unsigned char>(message[i]);
    const bool c1 = c == 0xC2 && i + 1 < message.size() && (static_cast<unsigned char>(message[i + 1]) & 0xE0) == 0x80;
    if (c >= 0x20 && c != 0x7F && !c1) {
      out += static_cast<char>(c);
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c == '\t') {
      out += "\\t";
    } else {
      const auto code = c1 ? static_cast<unsigned char>(message[++i]) : c;
      out += c1 ? "\\u00" : "\\x";
      out += kHex[code >> 4];
      out += kHex[code & 0xF];
    }
  }
  return out;
}

}  // namespace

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
  if (echo_) echo_(std::string(LogTypeName(type)) + ": " + EscapeControls(message));
  if (!heard_) {
    if (early_.size() == kEarlyLimit) early_.erase(early_.begin());
    early_.push_back({type, message, stackTrace});
    return;
  }
  // A listener that logs would recurse without end; one level of nesting is plenty.
  if (depth_ > 1) return;
  ++depth_;
  auto snapshot = listeners_;
  for (auto& e : snapshot) e.listener(message, stackTrace, type);
  --depth_;
}

}  // namespace td
