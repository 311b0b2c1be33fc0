/*
 * Answers the dependency check from a status set beforehand and adds an entry to the record, when
 * there is one, for each event, check and app request. The mutex guards the status, the hook and
 * the app flag; record entries are added outside it.
 */
#include "platform/services/EventAnalyticsBackend.h"

namespace td {

const char* DependencyStatusName(DependencyStatus status) {
  switch (status) {
    case DependencyStatus::Available: return "Available";
    case DependencyStatus::UnavailableDisabled: return "UnavailableDisabled";
    case DependencyStatus::UnavailableInvalid: return "UnavailableInvalid";
    case DependencyStatus::UnavailableMissing: return "UnavailableMissing";
    case DependencyStatus::UnavailablePermission: return "UnavailablePermission";
    case DependencyStatus::UnavailableUpdaterequired: return "UnavailableUpdaterequired";
    case DependencyStatus::UnavailableUpdating: return "UnavailableUpdating";
    case DependencyStatus::UnavailableOther: return "UnavailableOther";
  }
  return "UnavailableOther";
}

void EventAnalyticsBackend::LogEvent(const std::string& name) {
  if (record_) record_->Add({{"service", "event"}, {"name", name}});
}

DependencyStatus EventAnalyticsBackend::CheckAndFixDependencies() {
  // The hook is copied under the lock but runs without it, since a hook that calls
  // SetDependencyStatus or AppObtained would otherwise deadlock on this non-recursive mutex.
  Function<void()> hook;
  {
    std::lock_guard lock(mutex_);
    hook = hook_;
  }
  if (hook) hook();
  // Read only after the hook returns, so a status set while the hook holds the check is the one
  // answered.
  DependencyStatus status;
  {
    std::lock_guard lock(mutex_);
    status = status_;
  }
  if (record_) record_->Add({{"service", "event"}, {"call", "checkDependencies"}, {"status", DependencyStatusName(status)}});
  return status;
}

void EventAnalyticsBackend::ObtainDefaultApp() {
  {
    std::lock_guard lock(mutex_);
    appObtained_ = true;
  }
  if (record_) record_->Add({{"service", "event"}, {"call", "defaultApp"}});
}

bool EventAnalyticsBackend::AppObtained() const {
  std::lock_guard lock(mutex_);
  return appObtained_;
}

void EventAnalyticsBackend::SetDependencyStatus(DependencyStatus status) {
  std::lock_guard lock(mutex_);
  status_ = status;
}

void EventAnalyticsBackend::SetCheckHook(Function<void()> hook) {
  std::lock_guard lock(mutex_);
  hook_ = std::move(hook);
}

}  // namespace td
