#pragma once
// The persistent key-value store of strings. Set changes memory only; Save writes it to storage,
// SaveSoon asks for a write at the end of the frame, so that several changes in one frame cost
// one write.
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace td {

class KeyValueStore {
 public:
  virtual ~KeyValueStore() = default;
  void SetString(const std::string& key, std::string value) {
    auto [it, added] = values_.try_emplace(key);
    if (!added && it->second == value) return;
    it->second = std::move(value);
    unsaved_ = true;
  }
  std::string GetString(const std::string& key, std::string fallback = {}) const {
    auto it = values_.find(key);
    return it == values_.end() ? fallback : it->second;
  }
  bool HasKey(const std::string& key) const { return values_.count(key) != 0; }
  void DeleteKey(const std::string& key) {
    if (values_.erase(key) != 0) unsaved_ = true;
  }
  const std::map<std::string, std::string>& Values() const { return values_; }

  // Writes every value to storage; false (with the reason on the log stream) when that failed,
  // in which case what storage held before is still there.
  bool Save() {
    saveRequested_ = false;
    const bool written = WriteToStorage();
    if (written) unsaved_ = false;
    return written;
  }
  void SaveSoon() { saveRequested_ = true; }
  bool SaveRequested() const { return saveRequested_; }
  // Whether memory holds a change that storage does not: nothing set since the last write that
  // succeeded, or nothing set at all, is false.
  bool HasUnsavedChanges() const { return unsaved_; }

 protected:
  virtual bool WriteToStorage() { return true; }

  std::map<std::string, std::string> values_;

 private:
  bool saveRequested_ = false;
  bool unsaved_ = false;
};

// Keeps values in memory only: for tests, and the fallback when no storage can be had.
class MemoryStore : public KeyValueStore {};

}  // namespace td
