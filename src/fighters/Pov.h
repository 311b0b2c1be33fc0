#pragma once
// Marks a camera position and rotation by its node, with the field of view the camera takes there.
#include "data/Enums.h"
#include "platform/core/Component.h"

namespace td {

class Pov : public ComponentOf<Pov> {
 public:
  Pov() = default;
  Pov(td::PovType type, int zoom) : PovType(type), Zoom(zoom) {}

  td::PovType PovType = td::PovType::Center;
  int Zoom = 60;  // vertical field of view, degrees
};

}  // namespace td
