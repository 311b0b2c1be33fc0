#pragma once
// The phone platform's outside services as local back ends: the event and the progression
// analytics services and the store review service. They record what they are sent (in memory,
// and as JSON lines in a file once one is given) and send nothing anywhere. The scene holds one;
// components reach the back ends through it.
#include <memory>

#include "platform/core/Component.h"
#include "platform/services/EventAnalyticsBackend.h"
#include "platform/services/ProgressionAnalyticsBackend.h"
#include "platform/services/ReviewBackend.h"
#include "platform/services/ServiceRecord.h"

namespace td {

class LocalServices : public Component {
 public:
  LocalServices();

  const std::shared_ptr<ServiceRecord>& Record() const { return record_; }
  const std::shared_ptr<EventAnalyticsBackend>& EventAnalytics() const { return events_; }
  const std::shared_ptr<ProgressionAnalyticsBackend>& ProgressionAnalytics() const { return progression_; }
  const std::shared_ptr<ReviewBackend>& Review() const { return review_; }

  // Answers the review service's operations and reports a record that cannot be written.
  void Update() override;

 private:
  std::shared_ptr<ServiceRecord> record_;
  std::shared_ptr<EventAnalyticsBackend> events_;
  std::shared_ptr<ProgressionAnalyticsBackend> progression_;
  std::shared_ptr<ReviewBackend> review_;
};

}  // namespace td
