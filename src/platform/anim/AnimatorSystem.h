#pragma once
// Advances every live animator once a frame, after the tweens, in hierarchy order.
#include <cstddef>
#include <vector>

#include "platform/core/Handle.h"

namespace td {

class Animator;

class AnimatorSystem {
 public:
  AnimatorSystem() = default;
  AnimatorSystem(const AnimatorSystem&) = delete;
  AnimatorSystem& operator=(const AnimatorSystem&) = delete;

  // scaledDt is the frame's game time; 0 (a paused game) leaves every animator as it is.
  void Advance(double scaledDt);
  size_t LiveCount() const { return live_.size(); }

 private:
  friend class Animator;
  void Register(Animator* animator);
  void Unregister(Animator* animator);

  std::vector<Animator*> live_;
  // The pass runs on a copy, so events that switch animators on or off leave it intact.
  std::vector<Handle<Animator>> batch_;
  bool advancing_ = false;
};

}  // namespace td
