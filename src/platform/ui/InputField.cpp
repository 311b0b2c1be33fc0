/*
 * Edits a UTF-8 string at a caret or over a selection, and takes and gives up the keyboard through
 * the engine's Input. Typed characters go through Insert, which checks them with Accepts, removes
 * the selection and adds the bytes; Changed then settles the caret, updates the label and, if
 * asked, tells listeners. Typing and erasing need the focus. Each way of losing it runs DropFocus
 * before any event, so listeners find the field already left. Caret and anchor count bytes, while
 * the limit counts characters.
 */
#include "platform/ui/InputField.h"

#include "platform/core/CloneMap.h"
#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/core/Node.h"
#include "platform/ui/Text.h"
#include "platform/ui/Utf8.h"

namespace td {

namespace {
// Refuses control characters, line breaks and tabs among them, as well as surrogates and values
// beyond Unicode's last code point.
bool Printable(char32_t c) {
  return c >= 0x20 && c != 0x7F && !(c >= 0x80 && c < 0xA0) && !(c >= 0xD800 && c <= 0xDFFF) && c <= 0x10FFFF;
}

std::string CutToLimit(std::string text, int limit) {
  if (limit <= 0) return text;
  size_t pos = 0;
  // Steps by whole characters so that the cut cannot split one: a limit of 2 on "éab" keeps three
  // bytes, "éa".
  for (int i = 0; i < limit && pos < text.size(); ++i) pos = NextCodePoint(text, pos);
  text.resize(pos);
  return text;
}
}  // namespace

void InputField::SetText(std::string text) {
  text = CutToLimit(std::move(text), characterLimit);
  // Compared after the cut, so a text differing only beyond the limit counts as unchanged and
  // listeners hear nothing.
  if (text == text_) return;
  text_ = std::move(text);
  Changed(true);
}

void InputField::SetTextWithoutNotify(std::string text) {
  text_ = CutToLimit(std::move(text), characterLimit);
  Changed(false);
}

void InputField::SetCaretPosition(size_t bytes) { anchor_ = caret_ = SnapToCodePoint(text_, bytes); }

void InputField::Changed(bool notify) {
  // The old caret offset may lie past the end of the new text or inside one of its characters.
  // Moving the anchor along drops the selection.
  anchor_ = caret_ = SnapToCodePoint(text_, caret_);
  if (Text* label = label_.Get()) label->text = text_;
  // Listeners get a copy, since one of them may set the text again while the reference is in use.
  if (notify) onValueChanged.Invoke(std::string(text_));
}

bool InputField::Focus() {
  if (focused_) return true;
  if (!IsPressable()) return false;
  Input& input = GetEngine().GetInput();
  if (InputField* other = input.FocusedField(); other && other != this) other->Leave();
  // A listener of the field just left may have switched this one off.
  if (!IsPressable()) return false;
  focused_ = true;
  // Kept for EscapeKey to put back.
  textAtFocus_ = text_;
  caret_ = text_.size();
  anchor_ = 0;
  input.SetFocusedField(this);
  return true;
}

bool InputField::Accepts(char32_t c, size_t length) const {
  const size_t start = SelectionStart(), end = SelectionEnd();
  if (characterLimit > 0) {
    // The selection is about to be replaced, so it does not count: five characters with two
    // selected leave 3, and a limit of 5 still has room.
    length -= CountCodePoints(std::string_view(text_).substr(start, end - start));
    if (length >= static_cast<size_t>(characterLimit)) return false;
  }
  if (contentType == ContentType::Standard) return Printable(c);
  // What stays of the text once the selection is typed over, and where the caret is then.
  const char first = start > 0 ? text_[0] : (end < text_.size() ? text_[end] : '\0');
  // In "-12" with only the minus selected, first is '1', so a digit or a new minus may replace it.
  // With the caret at 0 and nothing selected, first is '-' and both are refused.
  const bool hasSign = first == '-';
  if (c == '-') return start == 0 && !hasSign;
  // Nothing may go in front of the sign.
  return c >= '0' && c <= '9' && !(start == 0 && hasSign);
}

bool InputField::EraseSelection() {
  if (!HasSelection()) return false;
  const size_t start = SelectionStart();
  text_.erase(start, SelectionEnd() - start);
  anchor_ = caret_ = start;
  return true;
}

bool InputField::Insert(char32_t c, size_t& length) {
  if (!Accepts(c, length)) return false;
  // Counted before EraseSelection, while the selected bytes are still there. A refused character
  // has already returned, leaving text, selection and length untouched.
  if (characterLimit > 0)
    length -= CountCodePoints(std::string_view(text_).substr(SelectionStart(), SelectionEnd() - SelectionStart()));
  EraseSelection();
  std::string encoded;
  AppendUtf8(encoded, c);
  text_.insert(caret_, encoded);
  caret_ += encoded.size();
  anchor_ = caret_;
  ++length;
  return true;
}

bool InputField::TypeChar(char32_t c) {
  if (!focused_) return false;
  size_t length = characterLimit > 0 ? CountCodePoints(text_) : 0;
  if (!Insert(c, length)) return false;
  Changed(true);
  return true;
}

size_t InputField::TypeText(std::string_view utf8) {
  if (!focused_) return 0;
  // One change for the whole run, as for a paste: listeners need not hear every keystroke.
  size_t length = characterLimit > 0 ? CountCodePoints(text_) : 0;
  size_t typed = 0;
  // A refused character is skipped and the run goes on: "1a2" typed into an empty integer field
  // gives "12" and a count of 2.
  for (char32_t c : DecodeUtf8(utf8))
    if (Insert(c, length)) ++typed;
  if (typed > 0) Changed(true);
  return typed;
}

bool InputField::Backspace() {
  if (!focused_) return false;
  if (EraseSelection()) {
    Changed(true);
    return true;
  }
  if (caret_ == 0) return false;
  size_t from = PreviousCodePoint(text_, caret_);
  text_.erase(from, caret_ - from);
  caret_ = from;
  Changed(true);
  return true;
}

bool InputField::Delete() {
  if (!focused_) return false;
  if (EraseSelection()) {
    Changed(true);
    return true;
  }
  if (caret_ >= text_.size()) return false;
  size_t to = NextCodePoint(text_, caret_);
  text_.erase(caret_, to - caret_);
  Changed(true);
  return true;
}

void InputField::MoveCaret(int characters) {
  // An arrow over a selection lands at its end on that side.
  if (HasSelection()) {
    anchor_ = caret_ = characters < 0 ? SelectionStart() : SelectionEnd();
    return;
  }
  for (; characters < 0; ++characters) caret_ = PreviousCodePoint(text_, caret_);
  for (; characters > 0; --characters) caret_ = NextCodePoint(text_, caret_);
  anchor_ = caret_;
}

void InputField::SubmitKey() {
  if (!focused_) return;
  // Comes before the events so that a listener focusing another field cannot make this one send
  // onEndEdit twice.
  DropFocus();
  onSubmit.Invoke(std::string(text_));
  onEndEdit.Invoke(std::string(text_));
}

void InputField::EscapeKey() {
  if (!focused_) return;
  DropFocus();
  text_ = textAtFocus_;
  // DropFocus left the caret at the end of the edited text, which may be past the end of the
  // restored one; this brings it back in range and updates the label without telling listeners.
  Changed(false);
}

void InputField::Leave() {
  if (!focused_) return;
  DropFocus();
  onEndEdit.Invoke(std::string(text_));
}

void InputField::DropFocus() {
  focused_ = false;
  anchor_ = caret_ = text_.size();
  if (GetNode()) GetEngine().GetInput().ClearFocusedField(this);
}

void InputField::SetTextComponent(Text* label) {
  label_ = Handle<Text>(label);
  if (label) label->text = text_;
}

void InputField::OnDisable() {
  Selectable::OnDisable();
  // Hidden mid-edit: the keyboard lets go, the typing stays, and no game code runs from a hook.
  if (focused_) DropFocus();
}

// Events and label are passed through the map so that a copied field can work with its own copies
// instead of the original's.
void InputField::RemapReferences(const CloneMap& map) {
  onValueChanged.RemapReferences(map);
  onSubmit.RemapReferences(map);
  onEndEdit.RemapReferences(map);
  label_ = map.Map(label_);
}

}  // namespace td
