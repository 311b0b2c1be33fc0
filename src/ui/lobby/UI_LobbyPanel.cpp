#include "ui/lobby/UI_LobbyPanel.h"

#include "core/GameManager.h"
#include "platform/Node.h"
#include "platform/ui/Button.h"
#include "ui/battle/UICtrl.h"

namespace td {

void UI_LobbyPanel::Show() {
  if (Node* c = container.Get()) c->SetActive(true);
}

void UI_LobbyPanel::Hide() {
  if (Node* c = container.Get()) c->SetActive(false);
}

void UI_LobbyPanel::Start() {
  if (Button* b = startBtn.Get()) {
    b->onClick.RemoveAllListeners();
    b->onClick.AddListener(this, &UI_LobbyPanel::OnStartClicked);
  }
  if (Button* b = settingsBtn.Get()) {
    b->onClick.RemoveAllListeners();
    b->onClick.AddListener(this, &UI_LobbyPanel::OnSettingsClicked);
  }
}

void UI_LobbyPanel::OnStartClicked() { GameManager::GoToBattleAction.Publish(); }

// The lobby stays shown under the settings.
void UI_LobbyPanel::OnSettingsClicked() { UICtrl::ShowUIPanelAction.Publish(td::UIPanelType::Settings); }

}  // namespace td
