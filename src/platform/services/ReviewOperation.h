#pragma once
// One asynchronous operation of the store review service: done once the service has answered,
// with an error code and, for a successful request, the ticket that the launch takes.
#include <cstdint>

namespace td {

enum class ReviewErrorCode { NoError, PlayStoreNotFound, ErrorRequestingFlow, ErrorLaunchingFlow, InvalidReviewInfo };

const char* ReviewErrorCodeName(ReviewErrorCode code);

struct ReviewTicket {
  uint64_t id = 0;  // 0 is no ticket
};

class ReviewOperation {
 public:
  bool IsDone() const { return done_; }
  ReviewErrorCode Error() const { return error_; }
  const ReviewTicket& Result() const { return ticket_; }

 private:
  friend class ReviewBackend;
  friend class ReviewClient;
  void Finish(ReviewErrorCode error, ReviewTicket ticket = {}) {
    done_ = true;
    error_ = error;
    ticket_ = ticket;
  }
  bool done_ = false;
  ReviewErrorCode error_ = ReviewErrorCode::NoError;
  ReviewTicket ticket_;
};

}  // namespace td
