#include "platform/services/LocalServices.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace td {

LocalServices::LocalServices()
    : record_(std::make_shared<ServiceRecord>()),
      events_(std::make_shared<EventAnalyticsBackend>(record_)),
      progression_(std::make_shared<ProgressionAnalyticsBackend>(record_)),
      review_(std::make_shared<ReviewBackend>(record_)) {}

void LocalServices::Update() {
  review_->Pump();
  // A Warning: the game loses nothing when its service record cannot be kept.
  if (std::string problem = record_->TakeFileProblem(); !problem.empty()) GetEngine().Log().Warning(problem);
}

}  // namespace td
