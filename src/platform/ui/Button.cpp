#include "platform/ui/Button.h"

namespace td {

bool Button::Press() {
  if (!IsPressable()) return false;
  onClick.Invoke();
  return true;
}

}  // namespace td
