#pragma once
// Where UI nodes land on their canvas. A node's frame maps its own coordinates (origin at its
// pivot) to canvas pixels; the frames are worked out from the canvas down, through anchors,
// layouts and scales.
#include <functional>

#include "platform/core/Math.h"
#include "platform/ui/UiRect.h"
#include "platform/core/Function.h"

namespace td {

class Node;

constexpr Vec2 kReferenceCanvasSize{1080, 1920};

struct UiFrame {
  Vec2 origin;               // the node's pivot, in canvas pixels
  Vec2 scale{1, 1};          // canvas pixels per local unit (the product of the nodes' scales)
  UiRect localRect;          // the node's rectangle in its own coordinates

  Vec2 ToCanvas(Vec2 local) const { return origin + Scaled(scale, local); }
  UiRect CanvasRect() const {
    return UiRect{ToCanvas(localRect.Min()).x, ToCanvas(localRect.Min()).y, ToCanvas({localRect.xMax, localRect.yMax}).x,
                  ToCanvas({localRect.xMax, localRect.yMax}).y}
        .Ordered();
  }
};

// The frame of a node: a node with a Canvas (or the top of the scene) spans the whole canvas;
// any other node sits in its parent's rectangle. A node without a RectTransform fills its parent.
UiFrame FrameOf(const Node& node);
// The frame of child, knowing its parent's.
UiFrame ChildFrame(const Node& parent, const UiFrame& parentFrame, const Node& child);

// Every active node under a canvas node in drawing order (parents before children, siblings in
// order), with its frame. Nodes carrying a Canvas of their own are not entered: each canvas is
// drawn and hit on its own. The callback must not change the hierarchy.
void ForEachUiNode(const Node& canvasNode, const Function<void(const Node&, const UiFrame&)>& visit);

}  // namespace td
