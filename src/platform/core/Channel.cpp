/*
 * Changes the reaction list by swapping in an edited copy, so a snapshot held by Publish stays as
 * it was.
 */
#include "platform/core/Channel.h"

namespace td {

void ChannelBase::Join(const Reaction& r) {
  auto next = std::make_shared<List>(list_ ? *list_ : List{});
  next->push_back(r);
  list_ = std::move(next);
}

void ChannelBase::Leave(const Reaction& r) {
  if (!list_) return;
  for (size_t i = 0; i < list_->size(); ++i) {
    if ((*list_)[i].SameAs(r)) {
      auto next = std::make_shared<List>(*list_);
      next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
      // An emptied list becomes null, which Publish tests first.
      list_ = next->empty() ? nullptr : std::move(next);
      return;
    }
  }
}

}  // namespace td
