/*
 * Puts scenery and way points into the node tree as children of the given parent. Glow builds on
 * Shape, and ParkAt reads the pose that Route gave its first child.
 */
#include "scene/world/WorldKit.h"

#include "platform/core/Node.h"

namespace td::world {

Node* Shape(Node* parent, const char* name, PrimitiveType type, Vec3 position, Vec3 scale, Color color,
            Vec3 eulerDegrees) {
  Node* n = parent->AddChild(name);
  n->SetLocalPosition(position);
  n->SetLocalScale(scale);
  n->SetLocalEulerAngles(eulerDegrees);
  n->AddComponent<MeshRenderer>(type, color);
  return n;
}

Node* Glow(Node* parent, const char* name, PrimitiveType type, Vec3 position, Vec3 scale, Color color,
           Vec3 eulerDegrees) {
  Node* n = Shape(parent, name, type, position, scale, color, eulerDegrees);
  // Shape has already added the renderer, so only its lighting flag changes here.
  n->GetComponent<MeshRenderer>()->lit = false;
  return n;
}

Node* Ground(Node* level, Color color, float y) {
  // The plane is 10 wide, so a scale of 16 covers 160 x 160 around the level's origin.
  return Shape(level, "Ground", PrimitiveType::Plane, {0, y, 0}, {16, 1, 16}, color);
}

Node* Route(Node* parent, const std::string& name, Vec3 start, Vec3 end) {
  Node* route = parent->AddChild(name);
  // Start must stay the first child, because ParkAt takes Child(0).
  Node* first = route->AddChild("Start");
  first->SetPositionAndRotation(start, Quat::LookRotation(end - start));
  Node* last = route->AddChild("End");
  last->SetPositionAndRotation(end, Quat::LookRotation(start - end));
  return route;
}

void ParkAt(Node* mover, const Node* route) {
  // A missing mover or an empty route leaves everything where it is.
  if (!mover || !route || route->ChildCount() == 0) return;
  const Node* start = route->Child(0);
  mover->SetPositionAndRotation(start->Position(), start->Rotation());
}

Node* Group(Node* parent, const std::string& name) { return parent->AddChild(name); }

}  // namespace td::world
