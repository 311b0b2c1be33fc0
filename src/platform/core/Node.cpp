/*
 * Builds and edits the scene tree, in which a node owns its children and components and only
 * points back at its parent. World position, rotation and scale are not stored: the getters walk
 * up the parents on each call, and the world setters turn their input back into local values.
 * SetParent and SetActive call the engine's Activate or Deactivate only when the node's state in
 * the hierarchy changes.
 */
#include "platform/core/Node.h"

#include <algorithm>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"

namespace td {

Node::Node(Engine* engine, Node* parent, std::string name) : engine_(engine), parent_(parent), name_(std::move(name)) {}

// Left to the language, components_ would go before children_, since members are destroyed in
// reverse order of declaration, so both are cleared by hand.
Node::~Node() {
  // Children first, then own components: the reverse of how they were put together.
  children_.clear();
  components_.clear();
}

Node* Node::AddChild(std::string name) {
  children_.push_back(std::unique_ptr<Node>(new Node(engine_, this, std::move(name))));
  engine_->MarkDirty();
  return children_.back().get();
}

Node* Node::FindChild(std::string_view name) const {
  for (auto& c : children_)
    if (c->name_ == name) return c.get();
  return nullptr;
}

// An earlier child's whole subtree is searched before the next child, so a deep match there wins
// over a shallow one further on.
Node* Node::FindDescendant(std::string_view name) const {
  for (auto& c : children_) {
    if (c->name_ == name) return c.get();
    if (Node* found = c->FindDescendant(name)) return found;
  }
  return nullptr;
}

int Node::SiblingIndex() const {
  if (!parent_) return 0;
  auto& s = parent_->children_;
  for (size_t i = 0; i < s.size(); ++i)
    if (s[i].get() == this) return static_cast<int>(i);
  return 0;
}

void Node::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& s = parent_->children_;
  int from = SiblingIndex();
  int to = std::clamp(index, 0, static_cast<int>(s.size()) - 1);
  if (from == to) return;
  // The target index counts places after the removal: moving A to 2 in [A, B, C] first leaves [B,
  // C], then inserts at its end to give [B, C, A].
  auto owned = std::move(s[from]);
  s.erase(s.begin() + from);
  s.insert(s.begin() + to, std::move(owned));
  engine_->MarkDirty();
}

bool Node::IsDescendantOf(const Node* ancestor) const {
  for (const Node* n = parent_; n; n = n->parent_)
    if (n == ancestor) return true;
  return false;
}

// Needs a parent. Ownership moves out before the erase, which would otherwise destroy this node.
std::unique_ptr<Node> Node::Detach() {
  auto& s = parent_->children_;
  auto it = std::find_if(s.begin(), s.end(), [this](auto& c) { return c.get() == this; });
  std::unique_ptr<Node> owned = std::move(*it);
  s.erase(it);
  parent_ = nullptr;
  return owned;
}

bool Node::SetParent(Node* parent, bool keepWorld) {
  if (!parent) parent = engine_->Root();
  if (parent == this || parent->IsDescendantOf(this) || !parent_) return false;
  if (parent == parent_) return true;
  // The active state and the world transform are read through the old parent, so they must be
  // taken before Detach clears it.
  bool wasActive = ActiveInHierarchy();
  Vec3 worldPos = Position();
  Quat worldRot = Rotation();
  Vec3 worldScale = LossyScale();
  std::unique_ptr<Node> owned = Detach();
  parent->children_.push_back(std::move(owned));
  parent_ = parent;
  if (keepWorld) {
    SetPositionAndRotation(worldPos, worldRot);
    Vec3 ps = parent->LossyScale();
    // A parent scale of 0 cannot be divided out, so that axis keeps the world value; otherwise
    // world 2 under a parent of 4 gives local 0.5.
    auto safeDiv = [](float a, float b) { return b != 0 ? a / b : a; };
    localScale_ = {safeDiv(worldScale.x, ps.x), safeDiv(worldScale.y, ps.y), safeDiv(worldScale.z, ps.z)};
  }
  engine_->MarkDirty();
  bool nowActive = ActiveInHierarchy();
  if (wasActive && !nowActive) engine_->Deactivate(this);
  if (!wasActive && nowActive) engine_->Activate(this);
  return true;
}

bool Node::ActiveInHierarchy() const {
  for (const Node* n = this; n; n = n->parent_)
    if (!n->activeSelf_) return false;
  return true;
}

void Node::SetActive(bool active) {
  if (activeSelf_ == active) return;
  bool parentActive = !parent_ || parent_->ActiveInHierarchy();
  activeSelf_ = active;
  engine_->MarkDirty();
  // Under an inactive ancestor the node stays inactive either way, so the engine has nothing to
  // switch.
  if (!parentActive) return;
  if (active)
    engine_->Activate(this);
  else
    engine_->Deactivate(this);
}

Vec3 Node::Position() const { return parent_ ? parent_->LocalToWorld().MultiplyPoint(localPosition_) : localPosition_; }

Quat Node::Rotation() const { return parent_ ? parent_->Rotation() * localRotation_ : localRotation_; }

Vec3 Node::LossyScale() const { return parent_ ? parent_->LossyScale().Scaled(localScale_) : localScale_; }

void Node::SetPosition(Vec3 world) {
  localPosition_ = parent_ ? parent_->LocalToWorld().InverseAffine().MultiplyPoint(world) : world;
}

void Node::SetRotation(Quat world) {
  // Inverse only flips the vector part, which holds for unit quaternions; normalising keeps
  // rounding errors from building up.
  localRotation_ = (parent_ ? parent_->Rotation().Inverse() * world : world).Normalized();
}

void Node::SetPositionAndRotation(Vec3 world, Quat rotation) {
  SetPosition(world);
  SetRotation(rotation);
}

// v is turned by the node's rotation but not scaled, so its length is in world units.
void Node::Translate(Vec3 v) { SetPosition(Position() + Rotation() * v); }

void Node::LookAt(Vec3 worldTarget, Vec3 up) { SetRotation(Quat::LookRotation(worldTarget - Position(), up)); }

Mat4 Node::LocalToWorld() const {
  Mat4 local = Mat4::TRS(localPosition_, localRotation_, localScale_);
  return parent_ ? parent_->LocalToWorld() * local : local;
}

Component* Node::Attach(std::unique_ptr<Component> component) {
  Component* raw = component.get();
  raw->node_ = this;
  components_.push_back(std::move(component));
  engine_->ComponentAttached(raw);
  return raw;
}

}  // namespace td
