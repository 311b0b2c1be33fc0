/*
 * Joins the page's text input to the focused InputField. Apart from FocusAt, which finds its
 * target by screen point, the methods look the field up afresh through Field() and do nothing or
 * give an empty answer when there is none. Mirror replays the page's text into the field, and the
 * UTF-16 functions then tell the page where the caret and selection ended up.
 */
#include "platform/ui/WebTextEntry.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/core/Input.h"
#include "platform/core/Node.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/InputField.h"
#include "platform/ui/UiFrame.h"
#include "platform/ui/Utf8.h"

namespace td {

InputField* WebTextEntry::Field() const {
  InputField* field = input_.FocusedField();
  // Current dereferences the node without a test of its own, so a field without one must count as
  // no field.
  return field && field->IsFocused() && field->GetNode() ? field : nullptr;
}

WebTextEntry::Overlay WebTextEntry::Current() const {
  Overlay out;
  const InputField* field = Field();
  if (!field || !field->GetNode()->ActiveInHierarchy()) return out;
  const Node& node = *field->GetNode();
  const UiRect r = FrameOf(node).CanvasRect();
  const Canvas* canvas = node.GetComponentInParent<Canvas>();
  auto toScreen = [&](Vec2 p) {
    // With no canvas above, this uses the same reference size as the root frame that FrameOf
    // started from.
    return canvas ? canvas->CanvasToScreen(p) : Canvas::MapCanvasToScreen(p, input_.ScreenSize(), kReferenceCanvasSize);
  };
  // Canvas y runs up, screen y down: the canvas's top-left corner is (xMin, yMax).
  const Vec2 a = toScreen({r.xMin, r.yMax});
  const Vec2 b = toScreen({r.xMax, r.yMin});
  out.shown = true;
  out.x = std::min(a.x, b.x);
  out.y = std::min(a.y, b.y);
  out.width = std::abs(b.x - a.x);
  out.height = std::abs(b.y - a.y);
  out.text = field->GetText();
  out.numeric = field->contentType == ContentType::IntegerNumber;
  out.characterLimit = std::max(0, field->characterLimit);
  return out;
}

bool WebTextEntry::FocusAt(Vec2 screen) {
  auto* field = dynamic_cast<InputField*>(input_.TargetAt(screen));
  return field && field->Focus();
}

const std::string& WebTextEntry::Mirror(std::string_view text, std::string_view beforeCaret) {
  InputField* field = Field();
  if (!field) {
    kept_.clear();
    return kept_;
  }
  // A caret part that is not a prefix of the text is replaced by the whole text, which also keeps
  // the substr below in range.
  if (beforeCaret.size() > text.size() || text.substr(0, beforeCaret.size()) != beforeCaret) beforeCaret = text;
  const std::string before = field->GetText();
  // Typed again from empty through the field's own filter, with its listeners held back so that
  // they hear the outcome once rather than the replay.
  UiEvent<const std::string&> listeners = std::exchange(field->onValueChanged, {});
  field->SetTextWithoutNotify("");
  field->TypeText(beforeCaret);
  // Read between the two halves because the filter may drop characters: if "1a" comes before the
  // caret and the letter is refused, the caret belongs after the 1.
  const size_t caret = field->CaretPosition();
  field->TypeText(text.substr(beforeCaret.size()));
  // Must come back before Invoke, or nobody would hear the change.
  field->onValueChanged = std::move(listeners);
  field->SetCaretPosition(caret);
  kept_ = field->GetText();
  // Compared with the text before the replay, so input that was refused entirely stays silent.
  if (kept_ != before) field->onValueChanged.Invoke(kept_);
  return kept_;
}

bool WebTextEntry::KeepsFocusAt(Vec2 screen) const {
  const InputField* field = Field();
  const Selectable* target = field ? input_.TargetAt(screen) : nullptr;
  return target && (target == field || target->keepsFieldFocus);
}

namespace {
size_t Utf16Units(const std::string& text, size_t bytes) {
  size_t units = 0;
  // Characters above U+FFFF take a surrogate pair: for "a" followed by U+1F600, byte position 5
  // becomes 3 units.
  for (char32_t c : DecodeUtf8(std::string_view(text).substr(0, bytes))) units += c > 0xFFFF ? 2 : 1;
  return units;
}
}  // namespace

size_t WebTextEntry::CaretUtf16() const {
  const InputField* field = Field();
  return field ? Utf16Units(field->GetText(), field->CaretPosition()) : 0;
}

size_t WebTextEntry::SelectionStartUtf16() const {
  const InputField* field = Field();
  return field ? Utf16Units(field->GetText(), field->SelectionStart()) : 0;
}

void WebTextEntry::Submit() {
  if (InputField* field = Field()) field->SubmitKey();
}

void WebTextEntry::Escape() {
  if (InputField* field = Field()) field->EscapeKey();
}

void WebTextEntry::Leave() {
  if (InputField* field = Field()) field->Leave();
}

}  // namespace td
