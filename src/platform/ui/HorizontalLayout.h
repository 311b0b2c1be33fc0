#pragma once
// Places the active children of its node in a row, left to right, sized by their widths: each
// gets at least its minimum, then its preferred width as room allows, then a share of what is
// left by its flexible width. The layout owns its children's horizontal place and size; their
// own anchors and positions are not used while it is enabled.
#include <vector>

#include "platform/core/Component.h"
#include "platform/ui/UiRect.h"

namespace td {

class Node;

enum class RowAlignment { Left, Center, Right };

class HorizontalLayout : public ComponentOf<HorizontalLayout> {
 public:
  float paddingLeft = 0, paddingRight = 0, paddingTop = 0, paddingBottom = 0;
  float spacing = 0;
  // Every child is at least flexible 1, so the row is filled end to end.
  bool childForceExpandWidth = true;
  // Children span the padded height of the row; otherwise they keep their own height, centred.
  bool childControlHeight = true;
  // Where the children sit when they do not fill the row.
  RowAlignment childAlignment = RowAlignment::Left;

  // Whether this child is placed by the layout.
  static bool IsLaidOut(const Node& child);
  // The slot of each child of the layout's node, in the node's own coordinates (parentLocal is
  // the node's rectangle there); children the layout does not place get an empty slot and
  // placed[i] false. A byte a flag: std::vector<bool> would bring its own bit-packing code into
  // the download for this one use.
  void ComputeSlots(const UiRect& parentLocal, std::vector<UiRect>& slots, std::vector<unsigned char>& placed) const;
};

}  // namespace td
