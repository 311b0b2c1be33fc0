#include "render/PrimitiveMesh.h"

#include <cmath>

namespace td {

namespace {

// Few enough sides that outlines read as low-poly, enough that heads and limbs look round.
constexpr int kRoundSides = 20;
constexpr int kSphereRings = 14;
constexpr int kCapRings = 6;  // per half sphere of a capsule

class Builder {
 public:
  explicit Builder(MeshData& mesh) : m_(mesh) {}
  uint16_t Vertex(Vec3 p, Vec3 n) {
    m_.vertices.push_back({p, n.Normalized()});
    return static_cast<uint16_t>(m_.vertices.size() - 1);
  }
  // Emits a, b, c wound so that their face points along outward.
  void Triangle(uint16_t a, uint16_t b, uint16_t c, Vec3 outward) {
    const Vec3 pa = m_.vertices[a].position, pb = m_.vertices[b].position, pc = m_.vertices[c].position;
    if (Dot(Cross(pb - pa, pc - pa), outward) < 0) std::swap(b, c);
    m_.indices.insert(m_.indices.end(), {a, b, c});
  }
  void Quad(uint16_t a, uint16_t b, uint16_t c, uint16_t d, Vec3 outward) {
    Triangle(a, b, c, outward);
    Triangle(a, c, d, outward);
  }
  const MeshVertex& At(uint16_t i) const { return m_.vertices[i]; }

 private:
  MeshData& m_;
};

Vec3 Ring(float angle, float radius, float y) { return {radius * std::cos(angle), y, radius * std::sin(angle)}; }

void Box(Builder& b) {
  const Vec3 axes[3] = {Vec3::Right(), Vec3::Up(), Vec3::Forward()};
  for (int axis = 0; axis < 3; ++axis)
    for (float sign : {1.0f, -1.0f}) {
      const Vec3 n = axes[axis] * sign;
      const Vec3 u = axes[(axis + 1) % 3] * 0.5f, v = axes[(axis + 2) % 3] * 0.5f;
      const Vec3 c = n * 0.5f;
      uint16_t i0 = b.Vertex(c - u - v, n), i1 = b.Vertex(c + u - v, n), i2 = b.Vertex(c + u + v, n), i3 = b.Vertex(c - u + v, n);
      b.Quad(i0, i1, i2, i3, n);
    }
}

// Rings from the top down, each (the y of the sphere centre it belongs to, its polar angle),
// stitched into bands with smooth normals: a sphere, or a capsule's two halves and the band
// between them.
void LatLong(MeshData& mesh, const std::vector<std::pair<float, float>>& rings, float radius) {
  Builder b(mesh);
  std::vector<uint16_t> first;
  for (auto [centreY, polar] : rings) {
    first.push_back(static_cast<uint16_t>(mesh.vertices.size()));
    const float y = std::cos(polar), r = std::sin(polar);
    for (int s = 0; s <= kRoundSides; ++s) {
      const float a = 2 * kPi * s / kRoundSides;
      const Vec3 n{r * std::cos(a), y, r * std::sin(a)};
      b.Vertex(Vec3{0, centreY, 0} + n * radius, n);
    }
  }
  for (size_t ring = 0; ring + 1 < rings.size(); ++ring)
    for (int s = 0; s < kRoundSides; ++s) {
      const uint16_t a = static_cast<uint16_t>(first[ring] + s), c = static_cast<uint16_t>(first[ring + 1] + s);
      const Vec3 out = (b.At(a).normal + b.At(c).normal + b.At(static_cast<uint16_t>(a + 1)).normal);
      // Rings at a pole collapse to a point: one triangle there, none of zero area.
      const bool topPole = rings[ring].second <= 0, bottomPole = rings[ring + 1].second >= kPi;
      if (!topPole) b.Triangle(a, static_cast<uint16_t>(a + 1), c, out);
      if (!bottomPole) b.Triangle(static_cast<uint16_t>(a + 1), static_cast<uint16_t>(c + 1), c, out);
    }
}

void Sphere(MeshData& mesh) {
  std::vector<std::pair<float, float>> rings;
  for (int i = 0; i <= kSphereRings; ++i) rings.push_back({0.0f, kPi * i / kSphereRings});
  LatLong(mesh, rings, 0.5f);
}

void Capsule(MeshData& mesh) {
  std::vector<std::pair<float, float>> rings;
  for (int i = 0; i <= kCapRings; ++i) rings.push_back({0.5f, 0.5f * kPi * i / kCapRings});
  for (int i = 0; i <= kCapRings; ++i) rings.push_back({-0.5f, 0.5f * kPi + 0.5f * kPi * i / kCapRings});
  LatLong(mesh, rings, 0.5f);
}

// A flat disc at height y facing up (or down), as a fan around its centre.
void Cap(Builder& b, float y, float radius, bool up) {
  const Vec3 n = up ? Vec3::Up() : -Vec3::Up();
  const uint16_t centre = b.Vertex({0, y, 0}, n);
  uint16_t previous = b.Vertex(Ring(0, radius, y), n);
  for (int s = 1; s <= kRoundSides; ++s) {
    const uint16_t next = b.Vertex(Ring(2 * kPi * s / kRoundSides, radius, y), n);
    b.Triangle(centre, previous, next, n);
    previous = next;
  }
}

void Cylinder(MeshData& mesh) {
  Builder b(mesh);
  for (int s = 0; s < kRoundSides; ++s) {
    const float a0 = 2 * kPi * s / kRoundSides, a1 = 2 * kPi * (s + 1) / kRoundSides;
    const Vec3 n0 = Ring(a0, 1, 0), n1 = Ring(a1, 1, 0);
    const uint16_t i0 = b.Vertex(Ring(a0, 0.5f, -1), n0), i1 = b.Vertex(Ring(a1, 0.5f, -1), n1);
    const uint16_t i2 = b.Vertex(Ring(a1, 0.5f, 1), n1), i3 = b.Vertex(Ring(a0, 0.5f, 1), n0);
    b.Quad(i0, i1, i2, i3, n0 + n1);
  }
  Cap(b, 1, 0.5f, true);
  Cap(b, -1, 0.5f, false);
}

void Cone(MeshData& mesh) {
  Builder b(mesh);
  const float radius = 0.5f, height = 1;
  // The side's normal leans up by the slope: (cos, radius / height, sin) for a unit ring.
  auto slope = [&](float a) { return Vec3{std::cos(a) * height, radius, std::sin(a) * height}; };
  for (int s = 0; s < kRoundSides; ++s) {
    const float a0 = 2 * kPi * s / kRoundSides, a1 = 2 * kPi * (s + 1) / kRoundSides, mid = (a0 + a1) / 2;
    const uint16_t i0 = b.Vertex(Ring(a0, radius, -0.5f), slope(a0)), i1 = b.Vertex(Ring(a1, radius, -0.5f), slope(a1));
    const uint16_t tip = b.Vertex({0, 0.5f, 0}, slope(mid));
    b.Triangle(i0, i1, tip, slope(mid));
  }
  Cap(b, -0.5f, radius, false);
}

// A grid rather than one quad: fog and light are worked out at the vertices, and a ground that
// reaches the horizon needs them close enough to fade smoothly.
void Plane(Builder& b) {
  constexpr int kCells = 10;
  const Vec3 n = Vec3::Up();
  uint16_t first = 0;
  for (int z = 0; z <= kCells; ++z)
    for (int x = 0; x <= kCells; ++x) {
      const uint16_t i = b.Vertex({-5 + 10.0f * x / kCells, 0, -5 + 10.0f * z / kCells}, n);
      if (x == 0 && z == 0) first = i;
    }
  auto at = [&](int x, int z) { return static_cast<uint16_t>(first + z * (kCells + 1) + x); };
  for (int z = 0; z < kCells; ++z)
    for (int x = 0; x < kCells; ++x) b.Quad(at(x, z), at(x + 1, z), at(x + 1, z + 1), at(x, z + 1), n);
}

}  // namespace

MeshData BuildPrimitiveMesh(PrimitiveType type) {
  MeshData mesh;
  Builder b(mesh);
  switch (type) {
    case PrimitiveType::Box: Box(b); break;
    case PrimitiveType::Sphere: Sphere(mesh); break;
    case PrimitiveType::Capsule: Capsule(mesh); break;
    case PrimitiveType::Cylinder: Cylinder(mesh); break;
    case PrimitiveType::Cone: Cone(mesh); break;
    case PrimitiveType::Plane: Plane(b); break;
  }
  return mesh;
}

}  // namespace td
