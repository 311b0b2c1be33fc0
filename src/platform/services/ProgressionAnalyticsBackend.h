#pragma once
// The progression analytics service as a local back end: it records what it is sent, sending
// nothing anywhere. Events sent before it is initialised are recorded all the same; a real
// service would queue them.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/ServiceRecord.h"

namespace td {

enum class ProgressionStatus { Start, Complete, Fail };

const char* ProgressionStatusName(ProgressionStatus status);

class ProgressionAnalyticsBackend {
 public:
  static constexpr size_t kMaxNames = 3;

  explicit ProgressionAnalyticsBackend(std::shared_ptr<ServiceRecord> record) : record_(std::move(record)) {}

  void Initialize();
  bool Initialized() const { return initialized_; }
  // One to three progression names; any other count is refused (false) and nothing recorded.
  bool AddProgressionEvent(ProgressionStatus status, const std::vector<std::string>& names,
                           std::optional<int> score = std::nullopt);

 private:
  std::shared_ptr<ServiceRecord> record_;
  bool initialized_ = false;
};

}  // namespace td
