/*
 * Forwards requests and launches to the back end, which it does not keep alive: once that is gone,
 * callers get an operation already done with PlayStoreNotFound, needing no Pump.
 */
#include "platform/services/ReviewClient.h"

#include "platform/services/ReviewBackend.h"

namespace td {

// Without a service the operation has already failed.
std::shared_ptr<const ReviewOperation> ReviewClient::Failed(ReviewErrorCode error) {
  auto op = std::make_shared<ReviewOperation>();
  op->Finish(error);
  return op;
}

std::shared_ptr<const ReviewOperation> ReviewClient::RequestReviewFlow() {
  // The locked pointer keeps the back end alive until Request returns.
  if (auto backend = backend_.lock()) return backend->Request();
  return Failed(ReviewErrorCode::PlayStoreNotFound);
}

std::shared_ptr<const ReviewOperation> ReviewClient::LaunchReviewFlow(const ReviewTicket& ticket) {
  if (auto backend = backend_.lock()) return backend->Launch(ticket);
  return Failed(ReviewErrorCode::PlayStoreNotFound);
}

}  // namespace td
