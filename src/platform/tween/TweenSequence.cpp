/*
 * Builds a timeline by turning each way of adding a tween into a start time, which Place hands to
 * the tween system. The order of calls matters, since Append and Join start from the length and
 * join point that earlier calls left behind. Options go to the sequence's own handle.
 */
#include "platform/tween/TweenSequence.h"

#include <utility>

#include "platform/tween/Tween.h"
#include "platform/tween/TweenRecord.h"

namespace td {

TweenSequence TweenSequence::Place(TweenHandle tween, double at, bool setsJoinPoint) const {
  if (self_.system_) self_.system_->Adopt(self_, tween, at, setsJoinPoint);
  return *this;
}

TweenSequence TweenSequence::Append(TweenHandle tween) const { return Place(tween, Duration(), true); }

TweenSequence TweenSequence::Join(TweenHandle tween) const {
  const TweenRecord* r = self_.system_ ? self_.system_->Find(self_.slot_, self_.generation_) : nullptr;
  // Passes false to leave the join point alone, so several joins in a row share one start.
  return Place(tween, r ? r->joinPoint : 0, false);
}

TweenSequence TweenSequence::Insert(double atSeconds, TweenHandle tween) const {
  // Sets the join point, so a Join after this one starts together with the inserted tween.
  return Place(tween, atSeconds, true);
}

TweenSequence TweenSequence::AppendInterval(double seconds) const {
  if (self_.system_) self_.system_->AppendInterval(self_, seconds);
  return *this;
}

TweenSequence TweenSequence::AppendCallback(Function<void()> callback) const {
  if (self_.system_) self_.system_->AppendCallback(self_, std::move(callback));
  return *this;
}

TweenSequence TweenSequence::SetDelay(double seconds) const {
  self_.SetDelay(seconds);
  return *this;
}

TweenSequence TweenSequence::OnUpdate(Function<void()> callback) const {
  self_.OnUpdate(std::move(callback));
  return *this;
}

TweenSequence TweenSequence::OnComplete(Function<void()> callback) const {
  self_.OnComplete(std::move(callback));
  return *this;
}

}  // namespace td
