/*
 * Divides a rectangle into side-by-side slots for a node's children without moving the children
 * itself. ComputeSlots goes over them three times: it measures each with WidthsOf and adds up
 * totals, settles each width from the room those totals leave, then lays the slots out from the
 * left. The vectors are indexed by child number throughout, so skipped children keep their place
 * in them.
 */
#include "platform/ui/HorizontalLayout.h"

#include <algorithm>

#include "platform/core/Node.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/RectTransform.h"

namespace td {

namespace {
struct Widths {
  float min = 0, preferred = 0, flexible = 0;
};

Widths WidthsOf(const Node& child, bool forceExpand) {
  Widths w;
  const auto* rt = child.GetComponent<RectTransform>();
  const auto* le = child.GetComponent<LayoutElement>();
  float own = rt ? std::max(0.0f, rt->SizeDelta().x) : 0.0f;
  w.min = le && le->minWidth >= 0 ? le->minWidth : 0;
  // Preferred never falls below the minimum, which keeps the later blend from shrinking a child:
  // minimum 50 with an own width of 30 gives 50.
  w.preferred = std::max(w.min, le && le->preferredWidth >= 0 ? le->preferredWidth : own);
  w.flexible = le && le->flexibleWidth >= 0 ? le->flexibleWidth : 0;
  // Raises small shares only; a child asking for 3 still gets three times the extra of one at 1.
  if (forceExpand) w.flexible = std::max(w.flexible, 1.0f);
  return w;
}
}  // namespace

bool HorizontalLayout::IsLaidOut(const Node& child) {
  if (!child.ActiveSelf()) return false;
  const auto* le = child.GetComponent<LayoutElement>();
  return !(le && le->Enabled() && le->ignoreLayout);
}

void HorizontalLayout::ComputeSlots(const UiRect& parentLocal, std::vector<UiRect>& slots,
                                    std::vector<unsigned char>& placed) const {
  const Node* node = GetNode();
  const size_t n = node ? node->ChildCount() : 0;
  slots.assign(n, UiRect{});
  placed.assign(n, false);
  std::vector<Widths> widths(n);
  size_t count = 0;
  float sumMin = 0, sumPreferred = 0, sumFlexible = 0;
  for (size_t i = 0; i < n; ++i) {
    const Node& child = *node->Child(i);
    if (!IsLaidOut(child)) continue;
    placed[i] = true;
    widths[i] = WidthsOf(child, childForceExpandWidth);
    sumMin += widths[i].min;
    sumPreferred += widths[i].preferred;
    sumFlexible += widths[i].flexible;
    ++count;
  }
  // Besides saving work, this keeps the unsigned count - 1 below from wrapping around.
  if (count == 0) return;

  const float innerLeft = parentLocal.xMin + paddingLeft;
  const float innerBottom = parentLocal.yMin + paddingBottom;
  const float innerHeight = std::max(0.0f, parentLocal.Height() - paddingTop - paddingBottom);
  const float available = parentLocal.Width() - paddingLeft - paddingRight - spacing * static_cast<float>(count - 1);

  // Below the minimums the row overflows; between minimum and preferred every child gets the
  // same fraction of its way there; beyond, the rest goes by flexible width.
  float t = 1, extra = 0;
  // With minimums of 100, preferred widths of 300 and 200 available, t is 0.5. The middle branch
  // is reached only when sumPreferred exceeds sumMin, so its division never has a zero divisor.
  if (available <= sumMin)
    t = 0;
  else if (available < sumPreferred)
    t = (available - sumMin) / (sumPreferred - sumMin);
  else
    extra = available - sumPreferred;

  float used = 0;
  std::vector<float> width(n, 0);
  for (size_t i = 0; i < n; ++i) {
    if (!placed[i]) continue;
    const Widths& w = widths[i];
    width[i] = w.min + (w.preferred - w.min) * t;
    // An extra of 90 shared by flexible widths 1 and 2 adds 30 and 60.
    if (extra > 0 && sumFlexible > 0) width[i] += extra * w.flexible / sumFlexible;
    used += width[i];
  }
  // Zero for an overflowing row, which therefore starts at the left padding whatever the alignment
  // and runs out on the right.
  float leftover = std::max(0.0f, available - used);
  float x = innerLeft;
  if (childAlignment == RowAlignment::Center) x += leftover * 0.5f;
  if (childAlignment == RowAlignment::Right) x += leftover;

  for (size_t i = 0; i < n; ++i) {
    if (!placed[i]) continue;
    float height = innerHeight, bottom = innerBottom;
    if (!childControlHeight) {
      const auto* rt = node->Child(i)->GetComponent<RectTransform>();
      height = rt ? rt->SizeDelta().y : innerHeight;
      // A child 60 high in a row of 100 starts 20 up; one of 140 starts 20 below and sticks out
      // equally at both ends.
      bottom = innerBottom + (innerHeight - height) * 0.5f;
    }
    slots[i] = UiRect{x, bottom, x + width[i], bottom + height};
    x += width[i] + spacing;
  }
}

}  // namespace td
