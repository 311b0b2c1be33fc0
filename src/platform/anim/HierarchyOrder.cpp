/*
 * Orders two nodes by raising the deeper one to the other's depth, then climbing both in step
 * until they share a parent, where sibling index decides. Components on one node go by position in
 * its list.
 */
#include "platform/anim/HierarchyOrder.h"

#include "platform/core/Component.h"
#include "platform/core/Node.h"

namespace td {

namespace {

int Depth(const Node* n) {
  int d = 0;
  for (; n->Parent(); n = n->Parent()) ++d;
  return d;
}

}  // namespace

// Null, identical or unrelated nodes give false both ways, which a stable sort treats as equal.
bool HierarchyBefore(const Node* a, const Node* b) {
  if (a == b || !a || !b) return false;
  int da = Depth(a), db = Depth(b);
  const Node* x = a;
  const Node* y = b;
  for (; da > db; --da) x = x->Parent();
  for (; db > da; --db) y = y->Parent();
  if (x == y) return x == a;  // one holds the other: the ancestor comes first
  while (x->Parent() != y->Parent()) {
    x = x->Parent();
    y = y->Parent();
  }
  // The climb also stops when both parents are null, at two different roots.
  if (!x->Parent()) return false;  // two separate trees have no order
  return x->SiblingIndex() < y->SiblingIndex();
}

bool HierarchyBefore(const Component* a, const Component* b) {
  if (a == b || !a || !b) return false;
  const Node* na = a->GetNode();
  const Node* nb = b->GetNode();
  if (na != nb) return HierarchyBefore(na, nb);
  if (!na) return false;
  for (size_t i = 0; i < na->ComponentCount(); ++i) {
    const Component* c = na->ComponentAt(i);
    if (c == a) return true;
    if (c == b) return false;
  }
  return false;
}

}  // namespace td
