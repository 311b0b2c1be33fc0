/*
 * Gives callers a tree of heap-allocated nodes handled through plain pointers, which stay good
 * while the owning vectors grow, because the unique_ptrs move and the nodes do not. Local setters
 * write the fields directly, world setters go through the parent chain, and neither marks the
 * engine dirty. Component lookups match with dynamic_cast and walk up or down the same tree.
 */
#pragma once
// A scene node: name, place in the hierarchy, activation, transform and components.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace td {

class Engine;

class Node : public Tracked {
 public:
  // A copy would need a second owner for the children and components, whose back pointers name
  // this node.
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;
  ~Node() override;

  Engine& GetEngine() const { return *engine_; }
  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

  // Hierarchy.
  Node* AddChild(std::string name);
  Node* Parent() const { return parent_; }
  size_t ChildCount() const { return children_.size(); }
  Node* Child(size_t index) const { return index < children_.size() ? children_[index].get() : nullptr; }
  Node* FindChild(std::string_view name) const;            // direct children only
  Node* FindDescendant(std::string_view name) const;       // depth first, inactive included
  int SiblingIndex() const;
  void SetSiblingIndex(int index);                          // clamped to the sibling range
  // Any index past the end is clamped to the last place, so a huge one saves counting the
  // siblings.
  void SetAsLastSibling() { SetSiblingIndex(1 << 30); }
  // Re-parents; with keepWorld the world position, rotation and (approximately) scale stay put.
  // Refuses to make a node its own ancestor.
  bool SetParent(Node* parent, bool keepWorld = true);
  bool IsDescendantOf(const Node* ancestor) const;

  // Activation.
  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const;
  void SetActive(bool active);

  // Transform, local.
  Vec3 LocalPosition() const { return localPosition_; }
  Quat LocalRotation() const { return localRotation_; }
  Vec3 LocalScale() const { return localScale_; }
  Vec3 LocalEulerAngles() const { return localRotation_.EulerAngles(); }
  void SetLocalPosition(Vec3 p) { localPosition_ = p; }
  // Unit length matters because SetRotation and SetPosition on the children build on this value,
  // and Quat::Inverse holds only for unit quaternions.
  void SetLocalRotation(Quat q) { localRotation_ = q.Normalized(); }
  void SetLocalEulerAngles(Vec3 degrees) { localRotation_ = Quat::Euler(degrees); }
  void SetLocalScale(Vec3 s) { localScale_ = s; }

  // Transform, world.
  Vec3 Position() const;
  Quat Rotation() const;
  Vec3 EulerAngles() const { return Rotation().EulerAngles(); }
  Vec3 LossyScale() const;
  void SetPosition(Vec3 world);
  void SetRotation(Quat world);
  void SetEulerAngles(Vec3 degrees) { SetRotation(Quat::Euler(degrees)); }
  void SetPositionAndRotation(Vec3 world, Quat rotation);
  void Translate(Vec3 v);  // in the node's own frame
  void LookAt(Vec3 worldTarget, Vec3 up = Vec3::Up());
  Vec3 Forward() const { return Rotation() * Vec3::Forward(); }
  Vec3 Right() const { return Rotation() * Vec3::Right(); }
  Vec3 Up() const { return Rotation() * Vec3::Up(); }
  Mat4 LocalToWorld() const;

  // Components.
  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    // Attach takes ownership and returns a Component*, so the typed pointer is kept before the
    // move.
    T* raw = owned.get();
    Attach(std::move(owned));
    return raw;
  }
  Component* AddComponentInstance(std::unique_ptr<Component> component) { return Attach(std::move(component)); }
  size_t ComponentCount() const { return components_.size(); }
  // The index must be below ComponentCount(): Child() checks its index, this does not.
  Component* ComponentAt(size_t i) const { return components_[i].get(); }

  template <class T>
  T* GetComponent() const {
    // T may be a base class as well as the exact one; among several matches the one attached first
    // wins.
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  // This node first, then each ancestor in turn.
  template <class T>
  T* GetComponentInParent() const {
    for (const Node* n = this; n; n = n->parent_)
      if (auto* t = n->GetComponent<T>()) return t;
    return nullptr;
  }
  // The subtree in hierarchy order, inactive nodes included.
  template <class T>
  T* GetComponentInChildren() const {
    if (auto* t = GetComponent<T>()) return t;
    for (auto& child : children_)
      if (auto* t = child->GetComponentInChildren<T>()) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren() const {
    std::vector<T*> out;
    CollectInChildren(out);
    return out;
  }

 private:
  friend class Engine;
  Node(Engine* engine, Node* parent, std::string name);
  Component* Attach(std::unique_ptr<Component> component);
  // Appends to the caller's one vector, so the recursion keeps hierarchy order without merging
  // lists: own matches first, then each child's subtree.
  template <class T>
  void CollectInChildren(std::vector<T*>& out) const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (auto& child : children_) child->CollectInChildren(out);
  }
  std::unique_ptr<Node> Detach();

  Engine* engine_;
  // Not owned. Null for a root, and briefly inside SetParent between Detach and the new link.
  Node* parent_;
  std::string name_;
  // The order here is the sibling order that SiblingIndex and the searches follow.
  std::vector<std::unique_ptr<Node>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  // This node's own switch; ActiveInHierarchy also needs it set on every ancestor.
  bool activeSelf_ = true;
  bool destroyed_ = false;
  Vec3 localPosition_{};
  Quat localRotation_{};
  // Set to one because a default Vec3 is zero, which would flatten the node.
  Vec3 localScale_ = Vec3::One();
};

}  // namespace td
