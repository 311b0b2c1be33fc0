/*
 * Turns progression events into JSON entries for the record, whether or not Initialize has run.
 */
#include "platform/services/ProgressionAnalyticsBackend.h"

namespace td {

const char* ProgressionStatusName(ProgressionStatus status) {
  switch (status) {
    case ProgressionStatus::Start: return "start";
    case ProgressionStatus::Complete: return "complete";
    case ProgressionStatus::Fail: return "fail";
  }
  return "start";
}

void ProgressionAnalyticsBackend::Initialize() {
  initialized_ = true;
  if (record_) record_->Add({{"service", "progression"}, {"call", "initialize"}});
}

bool ProgressionAnalyticsBackend::AddProgressionEvent(ProgressionStatus status, const std::vector<std::string>& names,
                                                      std::optional<int> score) {
  // Tested before an entry is built: zero or four names return false and leave no trace.
  if (names.empty() || names.size() > kMaxNames) return false;
  Json entry{{"service", "progression"}, {"status", ProgressionStatusName(status)}, {"names", names}};
  // The key exists only when a score was given, so a score of 0 stays distinct from none.
  if (score) entry["score"] = *score;
  if (record_) record_->Add(std::move(entry));
  return true;
}

}  // namespace td
