#pragma once
// How wide a child of a HorizontalLayout wants to be. A negative width means "not set".
#include "platform/core/Component.h"

namespace td {

class LayoutElement : public ComponentOf<LayoutElement> {
 public:
  float minWidth = -1;        // never narrower than this (unset: 0)
  float preferredWidth = -1;  // what it gets when there is room (unset: its own width)
  float flexibleWidth = -1;   // its share of any room left over (unset: 0)
  bool ignoreLayout = false;  // placed by its own anchors, as if the layout were not there
};

}  // namespace td
