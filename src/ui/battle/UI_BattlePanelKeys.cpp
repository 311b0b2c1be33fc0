// The keyboard's way into the HUD: keys 1 to 4 are the answer buttons in their order.
#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/core/Node.h"
#include "platform/ui/Button.h"
#include "ui/battle/AnswerBtn.h"
#include "ui/battle/UI_BattlePanel.h"

namespace td {

void UI_BattlePanel::BindKeys() {
  Input& input = GetEngine().GetInput();
  constexpr Key answerKeys[] = {Key::Key1, Key::Key2, Key::Key3, Key::Key4};
  for (int i = 0; i < 4; ++i) keyBindings.push_back(input.Bind(answerKeys[i], [this, i] { PressAnswerKey(i); }));
}

void UI_BattlePanel::UnbindKeys() {
  Input& input = GetEngine().GetInput();
  for (Input::BindingId id : keyBindings) input.Unbind(id);
  keyBindings.clear();
}

void UI_BattlePanel::PressAnswerKey(int id) {
  if (!answerOpen) return;
  if (AnswerBtn* b = Btn(id)) PressLikeAThumb(b->btn.Get());
}

bool UI_BattlePanel::PressLikeAThumb(Button* button) const {
  if (!button || !button->IsPressable()) return false;
  // Whatever covers the button (the settings card, a tutorial page, an error report) takes the
  // thumb instead.
  if (!GetEngine().GetInput().ReachesCentre(*button)) return false;
  return button->Press();
}

}  // namespace td
