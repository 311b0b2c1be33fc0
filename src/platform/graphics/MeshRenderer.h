#pragma once
// Draws its node as one procedural primitive in a flat colour, lit by the scene's light. The
// primitives keep the sizes people know from editors, so parts can be sized by scale alone:
// box 1 x 1 x 1, sphere of diameter 1, capsule and cylinder of diameter 1 and height 2 along y,
// cone of diameter 1 and height 1 (base at y -0.5, tip at +0.5), plane of 10 x 10 facing +y. All
// are centred on the node's origin.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace td {

enum class PrimitiveType { Box, Sphere, Capsule, Cylinder, Cone, Plane };
constexpr int kPrimitiveTypeCount = 6;

class MeshRenderer : public ComponentOf<MeshRenderer> {
 public:
  MeshRenderer() = default;
  MeshRenderer(PrimitiveType type, Color colour) : primitive(type), color(colour) {}

  PrimitiveType primitive = PrimitiveType::Box;
  // An alpha below 1 draws it see-through, after the solid meshes.
  Color color = Color::White();
  // Unlit meshes show their colour as it is (glows, signs, the far city).
  bool lit = true;
  // Light on the silhouette, facing away from the camera: the shadowed skins are black with a
  // faint rim. 0 is none, 1 the full rim colour.
  float rimLight = 0;
  Color rimColor = Color::White();
  // A flash over the whole part, 0 none to 1 all flashColor: a struck fighter lights up for a
  // moment. Only the picture changes.
  float flash = 0;
  Color flashColor = Color::White();
};

}  // namespace td
