#pragma once
// Lends the game's focused text field a page input (web builds), so that a phone raises its own
// keyboard: the page places its input over the field where Current() says, hands back what the
// player typed (Mirror) and the confirm, escape and blur keys. The field stays the one truth: its
// content type and limit filter whatever the page sends, and the page shows the result.
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/core/Math.h"

namespace td {

class Input;
class InputField;

class WebTextEntry {
 public:
  struct Overlay {
    bool shown = false;
    // The field on the screen: top-left corner and size, in screen pixels (y down).
    float x = 0, y = 0, width = 0, height = 0;
    std::string text;
    bool numeric = false;
    int characterLimit = 0;  // 0 for none
    bool operator==(const Overlay&) const = default;
  };

  explicit WebTextEntry(Input& input) : input_(input) {}

  // What the page should show for the field that has the keyboard now (shown false for none).
  Overlay Current() const;

  // A press at this screen point that lands on a text field gives it the keyboard at once, so the
  // page can raise its own while it still handles the player's touch. Says whether it did.
  bool FocusAt(Vec2 screen);
  // Whether a press at this screen point leaves the field with the keyboard: it lands on that
  // field, or on a key of the game's own that types into it.
  bool KeepsFocusAt(Vec2 screen) const;

  // The page input's whole text and the part before its caret, taken into the focused field as
  // if typed; listeners hear one change. Returns the text the field kept.
  const std::string& Mirror(std::string_view text, std::string_view beforeCaret);
  // The field's caret and the start of its selection in UTF-16 units, the page's measure.
  size_t CaretUtf16() const;
  size_t SelectionStartUtf16() const;

  void Submit();
  void Escape();
  void Leave();

 private:
  InputField* Field() const;

  Input& input_;
  std::string kept_;
};

}  // namespace td
