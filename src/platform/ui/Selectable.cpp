/*
 * Decides whether a control can be pressed now and which tint it shows, non-interactable taking
 * precedence over held.
 */
#include "platform/ui/Selectable.h"

#include "platform/core/Node.h"

namespace td {

bool Selectable::IsPressable() const { return interactable && Enabled() && GetNode() && GetNode()->ActiveInHierarchy(); }

Color Selectable::CurrentTint() const {
  if (!interactable) return disabledColor;
  return held_ ? pressedColor : normalColor;
}

}  // namespace td
