#pragma once
// A push button: a press runs its click listeners.
#include "platform/core/Component.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace td {

class Button : public ComponentOf<Button, Selectable> {
 public:
  UiEvent<> onClick;

  // Runs the listeners if the button is pressable; says whether it was.
  bool Press();

  void OnPointerClick() override { Press(); }
  void RemapReferences(const CloneMap& map) override { onClick.RemapReferences(map); }
};

}  // namespace td
