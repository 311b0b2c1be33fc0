#pragma once
// The light of the 3D scene: one directional light, a sky-and-ground ambient and distance fog.
// The renderer takes the first live one in hierarchy order; a scene without one gets these
// defaults, a bright sunny afternoon.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace td {

class Lighting : public ComponentOf<Lighting> {
 public:
  Vec3 direction{0.35f, -1.0f, 0.55f};  // the way the light travels, world space
  Color lightColor{1.0f, 0.97f, 0.92f, 1};
  float intensity = 0.7f;
  // Ambient from above and from below: normals facing up get the first, facing down the second.
  // With the light, a face turned up shows its colour about as authored, one facing the camera
  // a little darker, and one turned from the light at under half.
  Color ambientSky{0.42f, 0.45f, 0.52f, 1};
  Color ambientGround{0.30f, 0.27f, 0.26f, 1};
  // Fog towards the colour at the horizon between these distances from the camera; fogEnd at or
  // below fogStart turns it off. With fogFromSky the colour is the camera's lower sky colour.
  float fogStart = 25, fogEnd = 90;
  bool fogFromSky = true;
  Color fogColor{0.86f, 0.91f, 0.96f, 1};
};

}  // namespace td
