#pragma once
// The store review service as a local back end: it records every request and launch and answers
// them on its next Pump, showing nothing and sending nothing anywhere. Game thread only.
#include <memory>
#include <set>
#include <vector>

#include "platform/services/ReviewClient.h"
#include "platform/services/ReviewOperation.h"
#include "platform/services/ServiceRecord.h"

namespace td {

class ReviewBackend : public std::enable_shared_from_this<ReviewBackend> {
 public:
  explicit ReviewBackend(std::shared_ptr<ServiceRecord> record) : record_(std::move(record)) {}

  std::shared_ptr<ReviewClient> CreateClient() { return std::make_shared<ReviewClient>(weak_from_this()); }

  // Answers every operation asked for before this call; the owner calls it once a frame.
  void Pump();

  // What later requests end with; NoError unless a test says otherwise.
  void SetRequestError(ReviewErrorCode error) { requestError_ = error; }
  int RequestCount() const { return requests_; }
  int LaunchCount() const { return launches_; }
  size_t PendingCount() const { return pending_.size(); }

 private:
  friend class ReviewClient;
  std::shared_ptr<const ReviewOperation> Request();
  std::shared_ptr<const ReviewOperation> Launch(const ReviewTicket& ticket);

  struct Pending {
    std::shared_ptr<ReviewOperation> op;
    ReviewErrorCode error;
    ReviewTicket ticket;
  };
  std::shared_ptr<ServiceRecord> record_;
  std::vector<Pending> pending_;
  std::set<uint64_t> openTickets_;  // issued and not launched yet
  ReviewErrorCode requestError_ = ReviewErrorCode::NoError;
  uint64_t nextTicket_ = 1;
  int requests_ = 0;
  int launches_ = 0;
};

}  // namespace td
