/*
 * Passes text, picture and pressability to the button's parts, skipping a part that is not set,
 * and publishes the button's id on the battle panel's channel when it is pressed.
 */
#include "ui/battle/AnswerBtn.h"

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/battle/UI_BattlePanel.h"

namespace td {

std::string AnswerBtn::Txt() const { return txt ? txt->text : std::string(); }

void AnswerBtn::SetTxt(std::string value) {
  if (txt) txt->text = std::move(value);
}

void AnswerBtn::SetInteractive(bool _set) {
  if (btn) btn->SetEnabled(_set);
}

void AnswerBtn::SetImage(const std::string& _sprite) {
  if (img) img->sprite = _sprite;
}

void AnswerBtn::Start() {
  if (!btn) return;
  // Clearing first also drops listeners added earlier by others.
  btn->onClick.RemoveAllListeners();
  btn->onClick.AddListener(this, &AnswerBtn::OnBtnClick);
}

void AnswerBtn::OnBtnClick() { UI_BattlePanel::AnswerBtnClickedAction.Publish(id); }

}  // namespace td
