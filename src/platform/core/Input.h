#pragma once
// Pointer and key input. The front end queues what the player did, in screen pixels (top-left
// origin, y down); the frame's input phase delivers it: a press to the topmost pressable control
// under the pointer, typed characters and editing keys to the focused text field, and other keys
// to the game's key bindings.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/ui/EdgeInsets.h"
#include "platform/ui/UiRect.h"
#include "platform/core/Function.h"

namespace td {

class Canvas;
class InputField;
class Node;
class Selectable;

// Keys name what they do, not what they type: text reaches a field through TypeChar, so a
// front end reports a digit key both as a key (for the bindings) and as a character.
enum class Key {
  Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
  Minus, Backspace, Delete, Enter, Escape, Left, Right, Home, End,
  Key1 = Digit1, Key2 = Digit2, Key3 = Digit3, Key4 = Digit4,
};

class Input {
 public:
  using BindingId = uint64_t;
  static constexpr size_t kMaxQueued = 4096;

  Input();
  ~Input();
  Input(const Input&) = delete;
  Input& operator=(const Input&) = delete;

  // From the front end. The screen size is what canvases scale to (by default the reference
  // size, so the headless driver maps one to one).
  void SetScreenSize(Vec2 pixels) { screenSize_ = pixels; }
  Vec2 ScreenSize() const { return screenSize_; }
  // The strips along the screen's edges that a notch, a rounded corner or a home bar may cover,
  // in screen pixels (none on a desktop window).
  using EdgeInsets = td::EdgeInsets;
  void SetSafeInsets(EdgeInsets insets) { safeInsets_ = insets; }
  EdgeInsets SafeInsets() const { return safeInsets_; }
  void PointerDown(Vec2 screen);
  void PointerMove(Vec2 screen);
  void PointerUp(Vec2 screen);
  void Tap(Vec2 screen) {
    PointerDown(screen);
    PointerUp(screen);
  }
  void KeyDown(Key key);
  void TypeChar(char32_t c);
  size_t PendingCount() const { return queue_.size(); }

  // The frame's input phase: delivers everything queued before it began.
  void Process();

  // Game code's keys: every binding of a key runs, in the order bound, when the key goes down
  // and no text field has the keyboard.
  BindingId Bind(Key key, Function<void()> action);
  void Unbind(BindingId id);
  void Unbind(Key key);

  // What a press at a screen point lands on: the control it reaches (null when none does) and the
  // node that took it, which is that control's, or a picture drawn over what lies beneath.
  struct PointerHit {
    Selectable* control = nullptr;
    const Node* node = nullptr;
  };
  PointerHit HitAt(Vec2 screen) const;
  // The control a press at this screen point would reach: null when none is there, or when an
  // image drawn over it stops presses.
  Selectable* TargetAt(Vec2 screen) const { return HitAt(screen).control; }
  // Whether a press at the centre of the control's picture would reach it, rather than whatever
  // is drawn over it.
  bool ReachesCentre(const Selectable& control) const;
  // The centre of a control's picture, in screen pixels.
  Vec2 CentreOf(const Selectable& control) const;

  // Every control takes presses over at least this much of the canvas, centred on its picture,
  // so that a small picture is still a finger's size (canvas pixels; none by default).
  void SetMinimumHitSize(Vec2 canvasPixels) { minHitSize_ = canvasPixels; }
  Vec2 MinimumHitSize() const { return minHitSize_; }
  // The part of the canvas where a press reaches this control, if nothing is drawn over it.
  UiRect HitRectOf(const Selectable& control) const;

  // Whether the presses come from a touch screen (the last press did); a keyboard the screen
  // raises may then lack keys the game needs.
  void SetTouchScreen(bool touch) { touchScreen_ = touch; }
  bool TouchScreen() const { return touchScreen_; }
  // Live canvases in drawing order: by sort order, then in hierarchy order.
  std::vector<Canvas*> Canvases() const;
  InputField* FocusedField() const { return focused_.Get(); }

  // Kept up by the canvases and fields themselves.
  void AddCanvas(Canvas* canvas);
  void RemoveCanvas(Canvas* canvas);
  void SetFocusedField(InputField* field);
  void ClearFocusedField(InputField* field);

 private:
  enum class EventType { Down, Move, Up, KeyDown, Char };
  struct Event {
    EventType type;
    Vec2 position;
    Key key;
    char32_t character;
  };
  struct Hit {
    Selectable* target = nullptr;
    Canvas* canvas = nullptr;
    const Node* node = nullptr;
  };
  struct Binding {
    BindingId id;
    Key key;
    Function<void()> action;
  };

  void Queue(Event e);
  void Deliver(const Event& e);
  void DeliverKey(Key key);
  Hit HitTest(Vec2 screen) const;
  Vec2 CanvasPointFor(const Selectable& control, Vec2 screen) const;

  Vec2 screenSize_;
  std::vector<Event> queue_, batch_;
  std::vector<Handle<Canvas>> canvases_;
  std::vector<Binding> bindings_;
  BindingId nextBinding_ = 1;
  Handle<InputField> focused_;
  Handle<Selectable> held_;
  EdgeInsets safeInsets_;
  Vec2 minHitSize_{};
  bool touchScreen_ = false;
};

}  // namespace td
