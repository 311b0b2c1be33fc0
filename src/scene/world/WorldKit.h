#pragma once
// Builders for the levels' static scenery: primitives placed, sized and coloured (meshes keep
// the editor sizes: box 1, sphere and cylinder diameter 1, cylinder and capsule height 2, cone
// height 1, plane 10 x 10).
#include <string>

#include "platform/core/Math.h"
#include "platform/graphics/MeshRenderer.h"

namespace td {

class Node;

namespace world {

// Fighters stand around the origin, facing each other along x; the camera looks from -z. Tall
// scenery keeps out of |x| < kArenaHalfWidth for z below kArenaBack.
inline constexpr float kArenaHalfWidth = 5;
inline constexpr float kArenaBack = 5;

// Names are mostly literals, passed as they are: a string made and freed at each of a few hundred
// calls would only add to the code. Names built at run time take the overloads below.
Node* Shape(Node* parent, const char* name, PrimitiveType type, Vec3 position, Vec3 scale, Color color,
            Vec3 eulerDegrees = {});
// Shown as its colour, unlit: flames, lamps, glowing crystals, the far city.
Node* Glow(Node* parent, const char* name, PrimitiveType type, Vec3 position, Vec3 scale, Color color,
           Vec3 eulerDegrees = {});
inline Node* Shape(Node* parent, const std::string& name, PrimitiveType type, Vec3 position, Vec3 scale, Color color,
                   Vec3 eulerDegrees = {}) {
  return Shape(parent, name.c_str(), type, position, scale, color, eulerDegrees);
}
inline Node* Glow(Node* parent, const std::string& name, PrimitiveType type, Vec3 position, Vec3 scale, Color color,
                  Vec3 eulerDegrees = {}) {
  return Glow(parent, name.c_str(), type, position, scale, color, eulerDegrees);
}
// One strong colour under everything, wide enough to reach the horizon in the fog.
Node* Ground(Node* level, Color color, float y = 0);

// A straight route: two way points, the first heading at the last and the last back at the
// first, so that a mover sent either way passes right over the other end.
Node* Route(Node* parent, const std::string& name, Vec3 start, Vec3 end);
// Hidden movers wait at the start of a route until their environment sends them, out of the
// arena and where the driver's report finds them.
void ParkAt(Node* mover, const Node* route);
// An empty node to hold routes or a pool, at the parent's origin.
Node* Group(Node* parent, const std::string& name);

}  // namespace world
}  // namespace td
