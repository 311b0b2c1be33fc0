#pragma once
// The key-value store in the browser's localStorage (web builds): one storage item per key,
// named prefix + key. localStorage writes synchronously, so a save made as the page is hidden
// is complete before the tab can be killed.
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "platform/storage/KeyValueStore.h"

namespace td {

class LogStream;

class WebStore : public KeyValueStore {
 public:
  static constexpr std::string_view kDefaultPrefix = "timesduel/";

  // Loads every item under prefix. Never fails: where the browser refuses storage (private
  // mode, blocked cookies) the store keeps values in memory, and each Save says so on log.
  static std::unique_ptr<WebStore> Open(LogStream& log, std::string prefix = std::string(kDefaultPrefix));

  const std::string& Prefix() const { return prefix_; }

 protected:
  // Writes the changed items and removes those of deleted keys; when the browser refuses (storage
  // full or blocked) it puts back what was there and returns false.
  bool WriteToStorage() override;

 private:
  WebStore(LogStream& log, std::string prefix) : log_(log), prefix_(std::move(prefix)) {}
  void Load();

  LogStream& log_;
  std::string prefix_;
  // Keys that may have an item in storage: a key deleted from the store has its item removed at
  // the next save, while items this store could not read are never touched.
  std::set<std::string> stored_;
  bool failureReported_ = false;  // since the last save that succeeded
};

}  // namespace td
