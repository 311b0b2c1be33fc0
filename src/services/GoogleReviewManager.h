#pragma once
// The store's in-app review request: asks the store for a review ticket, then launches the
// rating dialog with it. A failure ends the request silently.
#include <memory>

#include "platform/core/Channel.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/time/Routine.h"

namespace td {

class LocalServices;
class ReviewClient;

class GoogleReviewManager : public Component {
 public:
  static inline Channel<> RequestReviewAction;

  // Set by the scene.
  Handle<LocalServices> services;

  GoogleReviewManager();

  const std::shared_ptr<ReviewClient>& ReviewManager() const { return _reviewManager; }

 private:
  void RequestReviewReaction();
  Routine RequestReviewRoutine();

  std::shared_ptr<ReviewClient> _reviewManager;
};

}  // namespace td
