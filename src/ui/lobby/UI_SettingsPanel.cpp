/*
 * Turns toggle flips into stored settings and button presses into a pause, a resume or a retreat.
 * Start wires the controls; a publish on UpdateUIAction copies the stored values into the toggles,
 * and each flip travels the other way through its own handler to dataSO. Leaving a battle takes
 * two presses: the first shows the question, the second publishes RetreatAction.
 */
#include "ui/lobby/UI_SettingsPanel.h"

#include "core/GameManager.h"
#include "data/DataSO.h"
#include "platform/core/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/Toggle.h"

namespace td {

void UI_SettingsPanel::Show() {
  // A question left open on an earlier visit must not be up when the panel appears.
  ShowLeaveQuestion(false);
  if (dataSO && dataSO->BattleMode()) GameManager::SetPauseAction.Publish(true);
  if (Node* c = container.Get()) c->SetActive(true);
}

void UI_SettingsPanel::Hide() {
  ShowLeaveQuestion(false);
  if (dataSO && dataSO->BattleMode()) GameManager::SetPauseAction.Publish(false);
  if (Node* c = container.Get()) c->SetActive(false);
}

UI_SettingsPanel::UI_SettingsPanel() { Listen(UpdateUIAction, &UI_SettingsPanel::UpdateUIReaction); }

void UI_SettingsPanel::Start() {
  // Clearing the listeners first leaves one handler per button, so a repeated Start cannot make a
  // press count twice; the toggles below follow the same rule.
  auto press = [this](const Handle<Button>& button, void (UI_SettingsPanel::*op)()) {
    if (Button* b = button.Get()) {
      b->onClick.RemoveAllListeners();
      b->onClick.AddListener(this, op);
    }
  };
  press(closeBtn, &UI_SettingsPanel::Hide);
  press(goToLobbyBtn, &UI_SettingsPanel::OnGoToLobbyClicked);
  press(confirmLeaveBtn, &UI_SettingsPanel::OnConfirmLeaveClicked);
  press(stayBtn, &UI_SettingsPanel::OnStayClicked);
  auto wire = [this](const Handle<Toggle>& toggle, void (UI_SettingsPanel::*op)(bool)) {
    if (Toggle* t = toggle.Get()) {
      t->onValueChanged.RemoveAllListeners();
      t->onValueChanged.AddListener(this, op);
    }
  };
  wire(bgmToggle, &UI_SettingsPanel::OnBgmChanged);
  wire(sfxToggle, &UI_SettingsPanel::OnSfxChanged);
  wire(vibroToggle, &UI_SettingsPanel::OnVibroChanged);
  wire(motionToggle, &UI_SettingsPanel::OnMotionChanged);
}

// Show does not call this: the toggles and the leave button's visibility are brought up to date
// only by a publish on UpdateUIAction.
void UI_SettingsPanel::UpdateUIReaction() {
  if (!dataSO) return;
  const td::Data& data = dataSO->Data();
  if (Toggle* t = bgmToggle.Get()) t->SetIsOn(data.IsBgmOn());
  if (Toggle* t = sfxToggle.Get()) t->SetIsOn(data.IsSfxOn());
  if (Toggle* t = vibroToggle.Get()) t->SetIsOn(data.IsVibroOn());
  if (Toggle* t = motionToggle.Get()) t->SetIsOn(dataSO->Motion().reduceSwitch);
  // The tutorial battle cannot be abandoned; in the lobby there is no battle to leave.
  if (Node* n = goToLobbyBtn.Get() ? goToLobbyBtn->GetNode() : nullptr)
    n->SetActive(dataSO->BattleMode() && data.IsTutorialDone());
}

// A battle left by a slip of the thumb is lost for good: the button only asks.
void UI_SettingsPanel::OnGoToLobbyClicked() { ShowLeaveQuestion(true); }

// The panel stays up: the lobby transition hides every panel, this one included, and that hide
// lifts the pause because battle mode is still on at that moment.
void UI_SettingsPanel::OnConfirmLeaveClicked() {
  ShowLeaveQuestion(false);
  GameManager::RetreatAction.Publish();
}

void UI_SettingsPanel::OnStayClicked() { ShowLeaveQuestion(false); }

void UI_SettingsPanel::ShowLeaveQuestion(bool shown) {
  if (Node* n = confirmLeaveObj.Get()) n->SetActive(shown);
}

void UI_SettingsPanel::OnBgmChanged(bool v) {
  // This method is itself the toggle's listener, so the value is set without notifying, which
  // would call back into it. Without dataSO the toggle still moves but nothing is stored.
  if (Toggle* t = bgmToggle.Get()) t->SetIsOnWithoutNotify(v);
  if (!dataSO) return;
  dataSO->Data().SetIsBgmOn(v);
  dataSO->RequestSave();
}

void UI_SettingsPanel::OnSfxChanged(bool v) {
  if (Toggle* t = sfxToggle.Get()) t->SetIsOnWithoutNotify(v);
  if (!dataSO) return;
  dataSO->Data().SetIsSfxOn(v);
  dataSO->RequestSave();
}

void UI_SettingsPanel::OnVibroChanged(bool v) {
  if (Toggle* t = vibroToggle.Get()) t->SetIsOnWithoutNotify(v);
  if (!dataSO) return;
  dataSO->Data().SetIsVibroOn(v);
  dataSO->RequestSave();
}

void UI_SettingsPanel::OnMotionChanged(bool v) {
  if (Toggle* t = motionToggle.Get()) t->SetIsOnWithoutNotify(v);
  // No RequestSave here, unlike the other three: this switch goes through dataSO's own setter
  // instead of Data().
  if (dataSO) dataSO->SetReduceMotionSwitch(v);
}

}  // namespace td
