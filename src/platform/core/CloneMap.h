#pragma once
// What Clone() made of what: lets a copied component point at the copy's own nodes and parts.
#include <type_traits>
#include <unordered_map>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Node.h"

namespace td {

class CloneMap {
 public:
  void AddNode(const Node* original, Node* copy) { nodes_[original] = copy; }
  void AddComponent(const Component* original, Component* copy) {
    components_[dynamic_cast<const void*>(original)] = copy;
  }

  // The copy of something inside the template, or the original for anything outside it.
  template <class T>
  T* Map(T* original) const {
    if (!original) return nullptr;
    if constexpr (std::is_same_v<std::remove_const_t<T>, Node>) {
      auto it = nodes_.find(original);
      return it == nodes_.end() ? original : it->second;
    } else {
      auto it = components_.find(dynamic_cast<const void*>(original));
      if (it == components_.end()) return original;
      return dynamic_cast<T*>(it->second);
    }
  }
  template <class T>
  Handle<T> Map(const Handle<T>& original) const {
    return Handle<T>(Map(original.Get()));
  }

 private:
  std::unordered_map<const Node*, Node*> nodes_;
  std::unordered_map<const void*, Component*> components_;
};

}  // namespace td
