#pragma once
// The vertices and triangles of the procedural primitives (sizes in MeshRenderer.h). Triangles
// wind counter-clockwise seen from outside in the right-handed sense: the cross product of their
// edges points along the outward normal.
#include <cstdint>
#include <vector>

#include "platform/core/Math.h"
#include "platform/graphics/MeshRenderer.h"

namespace td {

struct MeshVertex {
  Vec3 position;
  Vec3 normal;
};

struct MeshData {
  std::vector<MeshVertex> vertices;
  std::vector<uint16_t> indices;
};

MeshData BuildPrimitiveMesh(PrimitiveType type);

}  // namespace td
