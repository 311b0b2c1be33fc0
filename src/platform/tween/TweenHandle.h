#pragma once
// A light reference to one tween, to set its options in the chain that makes it, and later to
// kill it or ask whether it still runs. It turns inactive once the tween has finished, been
// killed or lost its target; every call on an inactive handle does nothing.
#include <cstdint>
#include <functional>

#include "platform/tween/TweenEase.h"
#include "platform/core/Function.h"

namespace td {

class TweenSystem;
class TweenSequence;

enum class LoopType : uint8_t {
  Restart,  // every loop runs from the start value to the end value
  Yoyo,     // every other loop runs backward: there, back, there...
};

constexpr int kLoopForever = -1;

class TweenHandle {
 public:
  TweenHandle() = default;

  TweenHandle SetEase(Ease ease) const;
  // count < 0 (kLoopForever) loops without end; 0 counts as 1. A finite yoyo with an even count
  // ends back at its start value.
  TweenHandle SetLoops(int count, LoopType type = LoopType::Restart) const;
  // Waits this long on game time first; the start value is then read when the wait is over.
  // Only before the tween's first advance.
  TweenHandle SetDelay(double seconds) const;
  // After every advance that sets the value, the last one included.
  TweenHandle OnUpdate(Function<void()> callback) const;
  // Once, after the end value is set; never when the tween is killed or its target is gone.
  TweenHandle OnComplete(Function<void()> callback) const;

  // Stops the tween where it stands; its completion callback is not called.
  void Kill() const;
  bool IsActive() const;
  // One loop, in seconds; 0 for an inactive handle.
  double Duration() const;

  bool operator==(const TweenHandle&) const = default;

 private:
  friend class TweenSystem;
  friend class TweenSequence;
  TweenHandle(TweenSystem* system, uint32_t slot, uint32_t generation)
      : system_(system), slot_(slot), generation_(generation) {}

  TweenSystem* system_ = nullptr;
  uint32_t slot_ = 0;
  uint32_t generation_ = 0;
};

}  // namespace td
