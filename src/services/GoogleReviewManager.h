#pragma once
// The store's in-app review request.
#include "platform/Channel.h"
#include "platform/Component.h"

namespace td {

class GoogleReviewManager : public Component {
 public:
  static inline Channel<> RequestReviewAction;
};

}  // namespace td
