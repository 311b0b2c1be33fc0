#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <tuple>

#include "render/PrimitiveMesh.h"

namespace td {
namespace {

struct Expected {
  PrimitiveType type;
  const char* name;
  Vec3 min, max;
  float volume;  // of the round shape the mesh stands for; 0 for the open plane
  bool closed;
};

constexpr float kPi6 = kPi / 6;
const Expected kShapes[] = {
    {PrimitiveType::Box, "box", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, 1, true},
    {PrimitiveType::Sphere, "sphere", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, kPi6, true},
    {PrimitiveType::Capsule, "capsule", {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}, kPi * 0.25f + kPi6, true},
    {PrimitiveType::Cylinder, "cylinder", {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}, kPi * 0.5f, true},
    {PrimitiveType::Cone, "cone", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, kPi * 0.25f / 3, true},
    {PrimitiveType::Plane, "plane", {-5, 0, -5}, {5, 0, 5}, 0, false},
};

Vec3 FaceCross(const MeshData& m, size_t t) {
  const Vec3 a = m.vertices[m.indices[t]].position, b = m.vertices[m.indices[t + 1]].position, c = m.vertices[m.indices[t + 2]].position;
  return Cross(b - a, c - a);
}

// Positions rounded to a grid, so that vertices repeated along seams count as one.
std::tuple<long, long, long> PointKey(Vec3 p) { return {std::lround(p.x * 1e4f), std::lround(p.y * 1e4f), std::lround(p.z * 1e4f)}; }

TEST(PrimitiveMeshTest, EachPrimitiveHasTheSizeEditorsKnow) {
  for (const Expected& e : kShapes) {
    const MeshData m = BuildPrimitiveMesh(e.type);
    ASSERT_FALSE(m.vertices.empty()) << e.name;
    Vec3 lo = m.vertices[0].position, hi = lo;
    for (const MeshVertex& v : m.vertices) {
      lo = {std::min(lo.x, v.position.x), std::min(lo.y, v.position.y), std::min(lo.z, v.position.z)};
      hi = {std::max(hi.x, v.position.x), std::max(hi.y, v.position.y), std::max(hi.z, v.position.z)};
    }
    for (int axis = 0; axis < 3; ++axis) {
      const float got[2] = {(&lo.x)[axis], (&hi.x)[axis]}, want[2] = {(&e.min.x)[axis], (&e.max.x)[axis]};
      EXPECT_NEAR(got[0], want[0], 1e-4f) << e.name << " axis " << axis;
      EXPECT_NEAR(got[1], want[1], 1e-4f) << e.name << " axis " << axis;
    }
  }
}

TEST(PrimitiveMeshTest, TrianglesFaceOutwardWithUnitNormals) {
  for (const Expected& e : kShapes) {
    const MeshData m = BuildPrimitiveMesh(e.type);
    ASSERT_EQ(m.indices.size() % 3, 0u) << e.name;
    for (uint16_t i : m.indices) ASSERT_LT(i, m.vertices.size()) << e.name;
    for (const MeshVertex& v : m.vertices) EXPECT_NEAR(v.normal.Length(), 1, 1e-4f) << e.name;
    for (size_t t = 0; t < m.indices.size(); t += 3) {
      const Vec3 cross = FaceCross(m, t);
      ASSERT_GT(cross.Length(), 1e-7f) << e.name << ": a triangle of no area at " << t;
      // Every shape is convex and centred: a face points away from the middle, and so do the
      // normals of its corners.
      const Vec3 centroid = (m.vertices[m.indices[t]].position + m.vertices[m.indices[t + 1]].position + m.vertices[m.indices[t + 2]].position) / 3;
      if (e.closed) {
        EXPECT_GT(Dot(cross, centroid), 0) << e.name << " triangle " << t << " winds inward";
      }
      for (int k = 0; k < 3; ++k) EXPECT_GT(Dot(cross, m.vertices[m.indices[t + k]].normal), 0) << e.name << " triangle " << t;
    }
  }
}

TEST(PrimitiveMeshTest, SolidsAreClosedAndHoldTheirVolume) {
  for (const Expected& e : kShapes) {
    if (!e.closed) continue;
    const MeshData m = BuildPrimitiveMesh(e.type);
    // Every edge, walked one way by one triangle, is walked back by another: no holes, no flips.
    std::map<std::pair<std::tuple<long, long, long>, std::tuple<long, long, long>>, int> edges;
    double volume = 0;
    for (size_t t = 0; t < m.indices.size(); t += 3) {
      for (int k = 0; k < 3; ++k) {
        const auto a = PointKey(m.vertices[m.indices[t + k]].position), b = PointKey(m.vertices[m.indices[t + (k + 1) % 3]].position);
        ++edges[{a, b}];
        --edges[{b, a}];
      }
      const Vec3 a = m.vertices[m.indices[t]].position, b = m.vertices[m.indices[t + 1]].position, c = m.vertices[m.indices[t + 2]].position;
      volume += Dot(a, Cross(b, c)) / 6.0;
    }
    int open = 0;
    for (const auto& [edge, balance] : edges) open += balance != 0;
    EXPECT_EQ(open, 0) << e.name;
    // Polygons sit inside the round shape they stand for, a few per cent short of it.
    EXPECT_LE(volume, e.volume * 1.0001) << e.name;
    EXPECT_GT(volume, e.volume * 0.95) << e.name;
  }
}

}  // namespace
}  // namespace td
