#pragma once
// A flame's flicker: its node's height and width waver around the size it was built with, each
// flame out of step with the others. Scenery only.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace td {

class Flicker : public ComponentOf<Flicker> {
 public:
  Flicker() = default;
  explicit Flicker(float phase) : phase(phase) {}

  float phase = 0;     // radians, so that flames side by side do not move together
  float rate = 9;      // radians a second of the main waver
  float depth = 0.12f;  // the largest change of height, as a share of it

  void Start() override;
  void Update() override;

 private:
  Vec3 base_{1, 1, 1};
};

}  // namespace td
