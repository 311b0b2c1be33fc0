#include "ui/lobby/TabPanel.h"

#include "platform/core/Node.h"
#include "platform/ui/Button.h"
#include "ui/lobby/UI_LobbyPanel.h"

namespace td {

void TabPanel::Show() {
  if (Node* c = container.Get()) c->SetActive(true);
}

void TabPanel::Hide() {
  if (Node* c = container.Get()) c->SetActive(false);
}

bool TabPanel::Shown() const {
  const Node* c = container.Get();
  return c && c->ActiveSelf();
}

void TabPanel::Awake() {
  if (Button* b = closeBtn.Get()) {
    b->onClick.RemoveAllListeners();
    b->onClick.AddListener(this, &TabPanel::OnCloseClicked);
  }
}

// The tab is the open one, so naming it again makes the lobby close it.
void TabPanel::OnCloseClicked() { UI_LobbyPanel::TabSelectedAction.Publish(tabType); }

}  // namespace td
