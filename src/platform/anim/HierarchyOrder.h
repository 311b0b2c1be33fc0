#pragma once
// The order the engine runs components in: depth first through the scene, parents before
// children, siblings by index, and components on one node as they were added.
namespace td {

class Node;
class Component;

bool HierarchyBefore(const Node* a, const Node* b);
bool HierarchyBefore(const Component* a, const Component* b);

// Sorts a short, mostly sorted list in place without allocating; equal entries keep their order.
template <class T>
void SortByHierarchy(T* begin, T* end) {
  for (T* i = begin + (begin != end ? 1 : 0); i < end; ++i) {
    for (T* j = i; j > begin && HierarchyBefore(*j, *(j - 1)); --j) {
      T held = *j;
      *j = *(j - 1);
      *(j - 1) = held;
    }
  }
}

}  // namespace td
