// The range of the task numbers: two fields whose submitted text becomes the bounds, kept at
// least 1, at most 100, at least five apart, and with an upper bound of at least 10; and the
// confirm key that submits them on a touch screen.
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "data/DataSO.h"
#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/core/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "ui/lobby/UI_LobbyPanel.h"

namespace td {

namespace {
constexpr int kLowest = 1;
constexpr int kHighest = 100;
constexpr int kSpan = 5;
constexpr int kLowestMax = 10;

bool Blank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// A 32-bit decimal integer with blanks around it and one leading sign; nothing else.
std::optional<int32_t> ParseInt32(std::string_view s) {
  while (!s.empty() && Blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && Blank(s.back())) s.remove_suffix(1);
  bool negative = false;
  if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
    negative = s.front() == '-';
    s.remove_prefix(1);
  }
  if (s.empty()) return std::nullopt;
  int64_t v = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return std::nullopt;
    v = v * 10 + (c - '0');
    if (v > int64_t{INT32_MAX} + 1) return std::nullopt;
  }
  if (negative) v = -v;
  if (v < INT32_MIN || v > INT32_MAX) return std::nullopt;
  return static_cast<int32_t>(v);
}

int Clamped(int v) { return v < kLowest ? kLowest : (v > kHighest ? kHighest : v); }

void ShowBound(const Handle<InputField>& field, int value) {
  if (InputField* f = field.Get()) f->SetTextWithoutNotify(std::to_string(value));
}
}  // namespace

void UI_LobbyPanel::InitDiffUI() {
  if (!dataSO) return;
  ShowBound(inputMin, dataSO->Data().Min());
  ShowBound(inputMax, dataSO->Data().Max());
}

void UI_LobbyPanel::OnDiffChanged(const std::string& text, bool isMin) {
  const std::optional<int32_t> parsed = ParseInt32(text);
  if (!parsed) {
    if (InputField* f = (isMin ? inputMin : inputMax).Get()) f->SetTextWithoutNotify("");
    return;
  }
  if (!dataSO) return;
  Data& data = dataSO->Data();
  if (isMin)
    data.SetMin(Clamped(*parsed));
  else
    data.SetMax(Clamped(*parsed));
  // The other bound comes from the save, which is already held to this range; this only keeps a
  // bound set some other way from leaking out of it.
  data.SetMin(Clamped(data.Min()));
  data.SetMax(Clamped(data.Max()));
  if (data.Min() > data.Max()) {
    memoV = data.Min();
    data.SetMin(data.Max());
    data.SetMax(memoV);
  }
  memoV = std::abs(data.Min() - data.Max());
  if (memoV < kSpan) {
    const int widen = kSpan - memoV;
    if (data.Min() - widen >= kLowest)
      data.SetMin(data.Min() - widen);
    else
      data.SetMax(data.Max() + widen);
  }
  if (data.Max() < kLowestMax) data.SetMax(kLowestMax);
  dataSO->RequestSave();
  ShowBound(inputMin, data.Min());
  ShowBound(inputMax, data.Max());
}

InputField* UI_LobbyPanel::EditedRangeField() const {
  for (const Handle<InputField>& ref : {inputMin, inputMax})
    if (InputField* f = ref.Get(); f && f->IsFocused()) return f;
  return nullptr;
}

void UI_LobbyPanel::Update() { ShowConfirmKey(); }

// A phone's number pad may have no confirm key, and only a submit applies a bound: the game's own
// key stands beside the field, under the range card, while it is edited on a touch screen.
void UI_LobbyPanel::ShowConfirmKey() {
  // Most frames no field is edited and the key is already away.
  if (!GetEngine().GetInput().FocusedField() && !confirmShown) return;
  Button* key = confirmBtn.Get();
  Node* node = key ? key->GetNode() : nullptr;
  if (!node) return;
  InputField* field = EditedRangeField();
  const bool shown = field && GetEngine().GetInput().TouchScreen();
  if (shown) {
    auto* keyRect = node->GetComponent<RectTransform>();
    const auto* fieldRect = field->GetNode()->GetComponent<RectTransform>();
    if (keyRect && fieldRect) {
      const Vec2 at = keyRect->AnchoredPosition();
      keyRect->SetAnchoredPosition({fieldRect->AnchoredPosition().x, at.y});
    }
  }
  if (node->ActiveSelf() != shown) node->SetActive(shown);
  confirmShown = shown;
}

void UI_LobbyPanel::OnConfirmClicked() {
  if (InputField* f = EditedRangeField()) f->SubmitKey();
}

void UI_LobbyPanel::OnMinSubmitted(const std::string& text) {
  submitted = true;
  OnDiffChanged(text, true);
}

void UI_LobbyPanel::OnMaxSubmitted(const std::string& text) {
  submitted = true;
  OnDiffChanged(text, false);
}

// Left without Enter: nothing is applied, so the field goes back to the bound it stands for
// rather than showing a number the tasks do not use.
void UI_LobbyPanel::OnMinEditEnded(const std::string&) {
  if (!std::exchange(submitted, false) && dataSO) ShowBound(inputMin, dataSO->Data().Min());
}

void UI_LobbyPanel::OnMaxEditEnded(const std::string&) {
  if (!std::exchange(submitted, false) && dataSO) ShowBound(inputMax, dataSO->Data().Max());
}

}  // namespace td
