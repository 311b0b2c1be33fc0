#pragma once
// The persistent key-value store of strings. Set changes memory only; Save writes it to storage.
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace td {

class KeyValueStore {
 public:
  virtual ~KeyValueStore() = default;
  void SetString(const std::string& key, std::string value) { values_[key] = std::move(value); }
  std::string GetString(const std::string& key, std::string fallback = {}) const {
    auto it = values_.find(key);
    return it == values_.end() ? fallback : it->second;
  }
  bool HasKey(const std::string& key) const { return values_.count(key) != 0; }
  void DeleteKey(const std::string& key) { values_.erase(key); }
  const std::map<std::string, std::string>& Values() const { return values_; }

  // Writes every value to storage; false (with the reason on the log stream) when that failed,
  // in which case what storage held before is still there.
  virtual bool Save() { return true; }

 protected:
  std::map<std::string, std::string> values_;
};

// Keeps values in memory only: for tests, and the fallback when no storage can be had.
class MemoryStore : public KeyValueStore {};

}  // namespace td
