#pragma once
// Animators: parameters, clips of keyframed node transforms with named events, a state machine.
#include <string>

namespace td {

struct AnimationEvent {
  std::string name;
};

class AnimatorSystem {
 public:
  void Advance(double scaledDt);
};

}  // namespace td
