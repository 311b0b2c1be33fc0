#pragma once
// A soft dark disc on the ground under a figure, standing in for its shadow. It lies flat at the
// ground's height under the followed node, and shrinks and fades as that node rises.
#include "platform/core/CloneMap.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace td {

class Node;

class BlobShadow : public ComponentOf<BlobShadow> {
 public:
  float radius = 0.5f;  // world units, while the figure stands on the ground
  float opacity = 0.45f;
  float groundHeight = 0;  // world y of the surface it falls on
  // Height above the ground at which it has faded out; halfway up it is 70 % as wide.
  float fadeHeight = 3;
  // The shadow sits under this node when set (a figure's pelvis), else under its own node.
  Handle<Node> follow;

  void RemapReferences(const CloneMap& map) override { follow = map.Map(follow); }
};

}  // namespace td
