/*
 * Keeps a switch's value, check mark and listeners in step: SetIsOnWithoutNotify is the one place
 * that writes isOn_, and it refreshes the graphic too.
 */
#include "platform/ui/Toggle.h"

#include "platform/core/CloneMap.h"
#include "platform/core/Node.h"

namespace td {

void Toggle::SetIsOn(bool on) {
  if (on == isOn_) return;
  // Done before Invoke, so a listener that asks IsOn() gets the new value.
  SetIsOnWithoutNotify(on);
  onValueChanged.Invoke(on);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
  isOn_ = on;
  ShowGraphic();
}

bool Toggle::Press() {
  if (!IsPressable()) return false;
  PressedAction.Publish();
  SetIsOn(!isOn_);
  return true;
}

void Toggle::SetGraphic(Node* graphic) {
  graphic_ = Handle<Node>(graphic);
  ShowGraphic();
}

void Toggle::ShowGraphic() {
  if (Node* g = graphic_.Get()) g->SetActive(isOn_);
}

void Toggle::RemapReferences(const CloneMap& map) {
  onValueChanged.RemapReferences(map);
  graphic_ = map.Map(graphic_);
}

}  // namespace td
