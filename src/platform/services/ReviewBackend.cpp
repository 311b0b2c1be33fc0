/*
 * Queues an operation for each request and launch, and finishes it at the next Pump, so callers
 * first receive it not done. The outcome is settled when the call is made: a later SetRequestError
 * does not alter operations already queued.
 */
#include "platform/services/ReviewBackend.h"

#include <utility>

namespace td {

const char* ReviewErrorCodeName(ReviewErrorCode code) {
  switch (code) {
    case ReviewErrorCode::NoError: return "NoError";
    case ReviewErrorCode::PlayStoreNotFound: return "PlayStoreNotFound";
    case ReviewErrorCode::ErrorRequestingFlow: return "ErrorRequestingFlow";
    case ReviewErrorCode::ErrorLaunchingFlow: return "ErrorLaunchingFlow";
    case ReviewErrorCode::InvalidReviewInfo: return "InvalidReviewInfo";
  }
  return "ErrorRequestingFlow";
}

std::shared_ptr<const ReviewOperation> ReviewBackend::Request() {
  ++requests_;
  auto op = std::make_shared<ReviewOperation>();
  ReviewTicket ticket;
  if (requestError_ == ReviewErrorCode::NoError) {
    // Ids start at 1, so the id 0 that a failed request carries is never in the open set, and
    // launching with it ends in InvalidReviewInfo.
    ticket.id = nextTicket_++;
    openTickets_.insert(ticket.id);
  }
  pending_.push_back({op, requestError_, ticket});
  if (record_) record_->Add({{"service", "review"}, {"call", "request"}, {"error", ReviewErrorCodeName(requestError_)}});
  return op;
}

std::shared_ptr<const ReviewOperation> ReviewBackend::Launch(const ReviewTicket& ticket) {
  ++launches_;
  auto op = std::make_shared<ReviewOperation>();
  // A ticket serves one launch, and only one this service issued.
  const bool valid = openTickets_.erase(ticket.id) == 1;
  // Launching ticket 1 twice gives NoError, then InvalidReviewInfo, as the first launch erased it.
  const ReviewErrorCode error = valid ? ReviewErrorCode::NoError : ReviewErrorCode::InvalidReviewInfo;
  pending_.push_back({op, error, {}});
  if (record_) record_->Add({{"service", "review"}, {"call", "launch"}, {"error", ReviewErrorCodeName(error)}});
  return op;
}

void ReviewBackend::Pump() {
  // Emptying the queue first leaves anything queued later for the next Pump.
  std::vector<Pending> due = std::exchange(pending_, {});
  for (Pending& p : due) p.op->Finish(p.error, p.ticket);
}

}  // namespace td
