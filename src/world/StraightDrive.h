#pragma once
// The one motion every mover uses: placed on a way point, then straight ahead along its own
// forward axis until it is close enough to the end point. Nothing steers on the way.
#include "platform/core/Math.h"

namespace td {

class Node;

namespace drive {

// At the way point's world position and rotation, in one operation.
void PlaceAt(Node& object, const Node& wayPoint);

// Within the arrival distance of the end, or the end already behind: a long frame can step a
// mover over its arrival zone, and nothing would ever bring it back.
bool Reached(const Node& object, Vec3 end, float arrivalDistance);

// Along the object's own forward axis, so it keeps the heading it was given at the start.
void Advance(Node& object, float distance);

}  // namespace drive
}  // namespace td
