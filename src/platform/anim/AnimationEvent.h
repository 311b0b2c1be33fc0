#pragma once
// A named moment on a clip's timeline; the components on the animator's node hear it.
#include <string>

namespace td {

struct AnimationEvent {
  std::string name;
  float time = 0;  // seconds into the clip
  // One optional argument, as the clip was authored; the listener knows which it expects.
  int intParameter = 0;
  float floatParameter = 0;
  std::string stringParameter;
};

}  // namespace td
