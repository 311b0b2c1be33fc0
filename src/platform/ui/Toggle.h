#pragma once
// An on/off switch. A press flips it; listeners hear every change of value, whoever made it.
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace td {

class Node;

class Toggle : public ComponentOf<Toggle, Selectable> {
 public:
  UiEvent<bool> onValueChanged;

  bool IsOn() const { return isOn_; }
  // Tells the listeners when the value changes.
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);
  // As a player's press: flips the toggle if it is pressable; says whether it was.
  bool Press();

  // The check mark: shown while the toggle is on.
  Node* Graphic() const { return graphic_.Get(); }
  void SetGraphic(Node* graphic);

  void OnPointerClick() override { Press(); }
  void RemapReferences(const CloneMap& map) override;

 private:
  void ShowGraphic();
  bool isOn_ = false;
  Handle<Node> graphic_;
};

}  // namespace td
