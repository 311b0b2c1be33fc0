#pragma once
// Several tweens played on one timeline: joined ones start together, appended ones one after
// another. Killing the sequence kills every tween in it; it completes once the last has ended.
#include <functional>

#include "platform/tween/TweenHandle.h"
#include "platform/core/Function.h"

namespace td {

class TweenSequence {
 public:
  TweenSequence() = default;

  // The tween added must be fresh: made in this frame's code and not yet advanced, and in no
  // other sequence. One that cannot be added keeps running on its own, with a warning.
  // Starts the tween once everything added so far has ended.
  TweenSequence Append(TweenHandle tween) const;
  // Starts the tween at the same moment as the one added just before it (at 0 for the first).
  TweenSequence Join(TweenHandle tween) const;
  // Starts the tween at this many seconds into the sequence.
  TweenSequence Insert(double atSeconds, TweenHandle tween) const;
  // Empty time at the end, before whatever is appended next.
  TweenSequence AppendInterval(double seconds) const;
  // Called when the timeline reaches the end of everything added so far.
  TweenSequence AppendCallback(Function<void()> callback) const;

  TweenSequence SetDelay(double seconds) const;
  TweenSequence OnUpdate(Function<void()> callback) const;
  // After every tween in it has set its end value and run its own completion callback.
  TweenSequence OnComplete(Function<void()> callback) const;

  void Kill() const { self_.Kill(); }
  bool IsActive() const { return self_.IsActive(); }
  // The length of the timeline so far, in seconds.
  double Duration() const { return self_.Duration(); }

 private:
  friend class TweenSystem;
  explicit TweenSequence(TweenHandle self) : self_(self) {}
  TweenSequence Place(TweenHandle tween, double at, bool setsJoinPoint) const;

  TweenHandle self_;
};

}  // namespace td
