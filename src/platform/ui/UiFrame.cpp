/*
 * Works out where nodes land by carrying a frame from parent to child. FrameOf climbs to a root
 * and composes the frames on the way back, while ForEachUiNode walks down once and shares each
 * parent's layout slots among its children. Both rely on Place for a node that is not a root.
 */
#include "platform/ui/UiFrame.h"

#include <vector>

#include "platform/core/Node.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/HorizontalLayout.h"
#include "platform/ui/RectTransform.h"

namespace td {

namespace {
UiFrame RootFrame(const Node& node) {
  const auto* canvas = node.GetComponent<Canvas>();
  Vec2 size = canvas ? canvas->Size() : kReferenceCanvasSize;
  return UiFrame{{0, 0}, {1, 1}, UiRect{0, 0, size.x, size.y}};
}

bool IsRoot(const Node& node) { return !node.Parent() || node.GetComponent<Canvas>(); }

const HorizontalLayout* LayoutOf(const Node& node) {
  const auto* layout = node.GetComponent<HorizontalLayout>();
  return layout && layout->Enabled() ? layout : nullptr;
}

// slot: where a layout put the child, in the parent's coordinates; null when it places itself.
UiFrame Place(const UiFrame& parentFrame, const Node& child, const UiRect* slot) {
  const auto* rt = child.GetComponent<RectTransform>();
  const Vec2 pivot = rt ? rt->Pivot() : Vec2{0.5f, 0.5f};
  Vec2 size, pivotAt;
  // A slot already fixes the rectangle, so anchors, size delta and local position are ignored and
  // only the pivot still counts.
  if (slot) {
    size = slot->Size();
    pivotAt = slot->Min() + Scaled(size, pivot);
  } else {
    const UiRect& p = parentFrame.localRect;
    const Vec2 lo = p.Min() + Scaled(p.Size(), rt ? rt->AnchorMin() : Vec2{0, 0});
    const Vec2 hi = p.Min() + Scaled(p.Size(), rt ? rt->AnchorMax() : Vec2{1, 1});
    // In a parent 200 wide from x = -100, anchors 0.25 and 0.75 give lo -50 and hi 50. A size
    // delta of 20 makes the width 120, and pivot 0.5 with local x 10 puts the pivot at 10.
    size = (hi - lo) + (rt ? rt->SizeDelta() : Vec2{0, 0});
    const Vec3 local = child.LocalPosition();
    pivotAt = lo + Scaled(hi - lo, pivot) + Vec2{local.x, local.y};
  }
  const Vec3 s = child.LocalScale();
  UiFrame f;
  // The parent's frame alone maps the pivot, so a node's own scale stretches its contents without
  // moving it.
  f.origin = parentFrame.ToCanvas(pivotAt);
  f.scale = Scaled(parentFrame.scale, {s.x, s.y});
  // The pivot is the local origin: width 120 with pivot 0.25 runs from -30 to 90.
  const Vec2 below = Scaled(size, pivot);
  f.localRect = UiRect{-below.x, -below.y, size.x - below.x, size.y - below.y};
  return f;
}

void Visit(const Node& node, const UiFrame& frame, const Function<void(const Node&, const UiFrame&)>& visit) {
  visit(node, frame);
  const size_t n = node.ChildCount();
  if (n == 0) return;
  std::vector<UiRect> slots;
  std::vector<unsigned char> placed;
  if (const HorizontalLayout* layout = LayoutOf(node)) layout->ComputeSlots(frame.localRect, slots, placed);
  for (size_t i = 0; i < n; ++i) {
    const Node& child = *node.Child(i);
    if (!child.ActiveSelf() || child.GetComponent<Canvas>()) continue;
    // Without an enabled layout placed stays empty, and the bounds check sends every child to its
    // anchors.
    const UiRect* slot = i < placed.size() && placed[i] ? &slots[i] : nullptr;
    Visit(child, Place(frame, child, slot), visit);
  }
}
}  // namespace

UiFrame ChildFrame(const Node& parent, const UiFrame& parentFrame, const Node& child) {
  if (child.GetComponent<Canvas>()) return RootFrame(child);
  if (const HorizontalLayout* layout = LayoutOf(parent); layout && HorizontalLayout::IsLaidOut(child)) {
    std::vector<UiRect> slots;
    std::vector<unsigned char> placed;
    layout->ComputeSlots(parentFrame.localRect, slots, placed);
    int i = child.SiblingIndex();
    if (i >= 0 && static_cast<size_t>(i) < placed.size() && placed[i]) return Place(parentFrame, child, &slots[i]);
  }
  return Place(parentFrame, child, nullptr);
}

UiFrame FrameOf(const Node& node) {
  if (IsRoot(node)) return RootFrame(node);
  const Node& parent = *node.Parent();
  return ChildFrame(parent, FrameOf(parent), node);
}

void ForEachUiNode(const Node& canvasNode, const Function<void(const Node&, const UiFrame&)>& visit) {
  if (!canvasNode.ActiveSelf()) return;
  Visit(canvasNode, IsRoot(canvasNode) ? RootFrame(canvasNode) : FrameOf(canvasNode), visit);
}

}  // namespace td
