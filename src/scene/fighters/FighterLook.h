#pragma once
// How each of the ten skins looks: palette, build and its accessory, and the figure they dress.
#include "data/Enums.h"
#include "platform/core/Math.h"
#include "platform/graphics/MeshRenderer.h"

namespace td {

class Node;

enum class FigureBuild { Slim, Regular, Broad };

struct FighterLook {
  FigureBuild build = FigureBuild::Regular;
  Color skin, top, bottom, shoes, accent, hair;
};

// The bones of one figure and the sizes of its body, for the accessories to fit.
struct Figure {
  Node* root = nullptr;
  Node* pelvis = nullptr;
  Node* spine = nullptr;
  Node* head = nullptr;
  Node* upperArm[2] = {};  // left, right
  Node* forearm[2] = {};
  Node* hand[2] = {};
  Node* thigh[2] = {};
  Node* shin[2] = {};
  Node* foot[2] = {};
  float torsoWidth = 0, torsoDepth = 0, limb = 0, headSize = 0, shoulder = 0;
  bool shadowed = false;  // every part black with a faint rim light
};

// A mesh part under parent; a shadowed figure paints it as a silhouette.
Node* AddPart(const Figure& f, Node* parent, const char* name, PrimitiveType type, Vec3 position, Vec3 scale, Color colour,
              Vec3 eulerDegrees = {});

// Lighter or darker by a factor, alpha kept.
Color Shade(Color c, float f);

// For a plain skin (a shadowed one looks like its plain skin).
FighterLook LookOf(SkinType skin);
void AddAccessory(SkinType skin, const Figure& f, const FighterLook& look);

}  // namespace td
