#pragma once
// A client of the store review service: asks for a review ticket, then launches the rating
// dialog with it. Both answers come on a later frame.
#include <memory>

#include "platform/services/ReviewOperation.h"

namespace td {

class ReviewBackend;

class ReviewClient {
 public:
  explicit ReviewClient(std::weak_ptr<ReviewBackend> backend) : backend_(std::move(backend)) {}

  std::shared_ptr<const ReviewOperation> RequestReviewFlow();
  // Takes the ticket of a successful request; the store decides whether the dialog shows.
  std::shared_ptr<const ReviewOperation> LaunchReviewFlow(const ReviewTicket& ticket);

 private:
  static std::shared_ptr<const ReviewOperation> Failed(ReviewErrorCode error);
  std::weak_ptr<ReviewBackend> backend_;
};

}  // namespace td
