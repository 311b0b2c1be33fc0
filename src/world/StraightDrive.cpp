/*
 * Places a mover, steps it forward and decides when its pass is over; the callers test Reached
 * before each Advance.
 */
#include "world/StraightDrive.h"

#include "platform/core/Node.h"

namespace td::drive {

void PlaceAt(Node& object, const Node& wayPoint) { object.SetPositionAndRotation(wayPoint.Position(), wayPoint.Rotation()); }

bool Reached(const Node& object, Vec3 end, float arrivalDistance) {
  const Vec3 toEnd = end - object.Position();
  if (toEnd.Length() <= arrivalDistance) return true;
  // Facing +z at z 12 with the end at z 10, the dot product is -2: passed.
  return Dot(object.Forward(), toEnd) <= 0;
}

void Advance(Node& object, float distance) { object.Translate({0, 0, distance}); }

}  // namespace td::drive
