#pragma once
// What a player can press: a button, toggle, slider or input field. Input finds the topmost one
// under the pointer and hands it the press.
#include "platform/core/Channel.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace td {

class Selectable : public Component {
 public:
  Selectable() = default;
  // A copy is not held, whatever the original was.
  Selectable(const Selectable& other)
      : Component(other),
        interactable(other.interactable),
        keepsFieldFocus(other.keepsFieldFocus),
        normalColor(other.normalColor),
        pressedColor(other.pressedColor),
        disabledColor(other.disabledColor) {}

  // Every press a button or toggle takes, before its listeners run (a click sound hears it).
  static inline Channel<> PressedAction;

  // A control that is not interactable ignores the player; presses pass through it.
  bool interactable = true;
  // A key of the game's own on-screen keyboard: pressing it leaves the text field being edited
  // with the focus, as a key of the system's keyboard would.
  bool keepsFieldFocus = false;
  // Tints the renderer multiplies into the control's own image.
  Color normalColor = Color::White();
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

  // Shown, enabled and interactable: a player could use it now.
  bool IsPressable() const;
  // While the pointer that went down on it is still held.
  bool IsHeld() const { return held_; }
  Color CurrentTint() const;

  // The pointer's part, in canvas pixels. Down starts a press, Drag follows it while held, Click
  // ends it on the same control.
  virtual void OnPointerDown(Vec2 /*canvasPoint*/) {}
  virtual void OnPointerDrag(Vec2 /*canvasPoint*/) {}
  virtual void OnPointerClick() {}

  void OnDisable() override { held_ = false; }

 private:
  friend class Input;
  bool held_ = false;
};

}  // namespace td
