#pragma once
// A one-line text field the player types into. A press focuses it and selects its whole text, so
// that what is typed replaces it; Enter submits (onSubmit, then onEndEdit); Escape leaves without
// submitting and puts back the text it had when focused; focusing elsewhere leaves it keeping the
// text (onEndEdit only).
#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace td {

class Text;

enum class ContentType {
  Standard,       // any printable character
  IntegerNumber,  // digits, and one minus sign at the very start
};

class InputField : public ComponentOf<InputField, Selectable> {
 public:
  InputField() = default;
  // A copy starts without the keyboard, whatever the original had.
  InputField(const InputField& other)
      : ComponentOf(other),
        onValueChanged(other.onValueChanged),
        onSubmit(other.onSubmit),
        onEndEdit(other.onEndEdit),
        contentType(other.contentType),
        characterLimit(other.characterLimit),
        text_(other.text_),
        caret_(other.text_.size()),
        anchor_(other.text_.size()),
        label_(other.label_) {}

  UiEvent<const std::string&> onValueChanged;
  UiEvent<const std::string&> onSubmit;
  UiEvent<const std::string&> onEndEdit;

  ContentType contentType = ContentType::Standard;
  int characterLimit = 0;  // in characters; 0 or less for none

  const std::string& GetText() const { return text_; }
  // Set by the game, not typed: not filtered by the content type, cut at the limit.
  void SetText(std::string text);
  void SetTextWithoutNotify(std::string text);

  bool IsFocused() const { return focused_; }
  // Byte offset into the text, always on a character boundary.
  size_t CaretPosition() const { return caret_; }
  // Moves the caret and leaves nothing selected.
  void SetCaretPosition(size_t bytes);
  // The selected bytes run from the anchor to the caret, whichever comes first; empty when the
  // two are at one place.
  size_t SelectionStart() const { return std::min(anchor_, caret_); }
  size_t SelectionEnd() const { return std::max(anchor_, caret_); }
  bool HasSelection() const { return anchor_ != caret_; }

  // Takes the keyboard if the field is pressable (another focused field is left first) and
  // selects the whole text, the caret at its end. Says whether the field has the focus now.
  bool Focus();
  // Typing, while focused: the first character accepted replaces the selection. A character the
  // content type or the limit refuses is dropped.
  bool TypeChar(char32_t c);
  // A run of characters, one by one through the same filter; listeners hear one change at the end.
  size_t TypeText(std::string_view utf8);  // how many characters went in
  // Each takes the selection if there is one, else one character.
  bool Backspace();
  bool Delete();
  void MoveCaret(int characters);
  void CaretHome() { SetCaretPosition(0); }
  void CaretEnd() { SetCaretPosition(text_.size()); }
  void SubmitKey();
  void EscapeKey();
  // Loses the focus keeping the text, as when the player presses somewhere else.
  void Leave();

  // The label that shows the text, kept in step with it.
  Text* TextComponent() const { return label_.Get(); }
  void SetTextComponent(Text* label);

  void OnPointerDown(Vec2) override { Focus(); }
  void OnDisable() override;
  void RemapReferences(const CloneMap& map) override;

 private:
  // length: the text's length in characters, counted only when there is a limit. Judged as if
  // the selection were already gone.
  bool Accepts(char32_t c, size_t length) const;
  bool Insert(char32_t c, size_t& length);
  // Removes the selected bytes; says whether there were any.
  bool EraseSelection();
  void Changed(bool notify);
  void DropFocus();

  std::string text_;
  std::string textAtFocus_;
  size_t caret_ = 0;
  size_t anchor_ = 0;
  bool focused_ = false;
  Handle<Text> label_;
};

}  // namespace td
