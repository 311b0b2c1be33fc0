#include "world/Flicker.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Node.h"

namespace td {

void Flicker::Start() { base_ = GetNode()->LocalScale(); }

void Flicker::Update() {
  const float t = static_cast<float>(GetEngine().Clock().time);
  // Two wavers out of step read as a flame rather than a pulse.
  const float w = 0.6f * std::sin(t * rate + phase) + 0.4f * std::sin(t * rate * 2.7f + phase * 1.7f);
  GetNode()->SetLocalScale({base_.x * (1 - 0.4f * depth * w), base_.y * (1 + depth * w), base_.z * (1 - 0.4f * depth * w)});
}

}  // namespace td
