#pragma once
// The event analytics service as a local back end: it records the events it is sent (a name
// each) and answers its dependency check, sending nothing anywhere. Safe to call from any
// thread, since the dependency check completes away from the game thread.
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "platform/services/ServiceRecord.h"
#include "platform/core/Function.h"

namespace td {

enum class DependencyStatus {
  Available,
  UnavailableDisabled,
  UnavailableInvalid,
  UnavailableMissing,
  UnavailablePermission,
  UnavailableUpdaterequired,
  UnavailableUpdating,
  UnavailableOther,
};

const char* DependencyStatusName(DependencyStatus status);

class EventAnalyticsBackend {
 public:
  explicit EventAnalyticsBackend(std::shared_ptr<ServiceRecord> record) : record_(std::move(record)) {}

  void LogEvent(const std::string& name);

  // Checks (and where it can, fixes) what the service needs on the device. It blocks for as
  // long as the check takes, so callers run it off the game thread.
  DependencyStatus CheckAndFixDependencies();
  // Readies the service; the app object itself carries nothing the game needs.
  void ObtainDefaultApp();
  bool AppObtained() const;

  // What the check answers; Available unless a test says otherwise.
  void SetDependencyStatus(DependencyStatus status);
  // Runs inside the check, on the checking thread: lets tests hold the check or see its thread.
  void SetCheckHook(Function<void()> hook);

 private:
  std::shared_ptr<ServiceRecord> record_;
  mutable std::mutex mutex_;
  DependencyStatus status_ = DependencyStatus::Available;
  Function<void()> hook_;
  bool appObtained_ = false;
};

}  // namespace td
