/*
 * Turns an accepted press into two notifications, PressedAction before onClick.
 */
#include "platform/ui/Button.h"

namespace td {

bool Button::Press() {
  if (!IsPressable()) return false;
  PressedAction.Publish();
  onClick.Invoke();
  return true;
}

}  // namespace td
