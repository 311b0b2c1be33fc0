#include "services/UI_LogPanel.h"

#include <utility>

#include "core/GameManager.h"
#include "data/DataSO.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace td {

void UI_LogPanel::Show() {
  if (Node* c = container.Get()) c->SetActive(true);
  HoldBattle();
}

// A battle that begins while the report is up is held as well.
void UI_LogPanel::Update() { HoldBattle(); }

// A pause already on (the settings over the battle) is left to whoever set it.
void UI_LogPanel::HoldBattle() {
  if (holdsPause || !dataSO || !dataSO->BattleMode() || GetEngine().Clock().timeScale <= 0) return;
  const Node* c = container.Get();
  if (!c || !c->ActiveSelf()) return;
  holdsPause = true;
  GameManager::SetPauseAction.Publish(true);
}

void UI_LogPanel::Close() {
  if (Node* c = container.Get()) c->SetActive(false);
  if (std::exchange(holdsPause, false)) GameManager::SetPauseAction.Publish(false);
}

// Wired before the first frame: an error met while loading shows before any Start has run.
void UI_LogPanel::Awake() {
  if (Button* b = closeBtn.Get()) {
    b->onClick.RemoveAllListeners();
    b->onClick.AddListener(this, &UI_LogPanel::Close);
  }
}

UI_LogPanel::UI_LogPanel() { Listen(UpdateUIAction, &UI_LogPanel::UpdateUIReaction); }

std::string UI_LogPanel::Compose(const std::string& _condition, const std::string& _stackTrace, LogType _type) {
  std::string s;
  s.reserve(64 + _condition.size() + _stackTrace.size());
  s += "Version: ";
  s += Application::Version();
  s += "\n";
  s += "Condition: ";
  s += _condition;
  s += "\n\n";
  s += "StackTrace: ";
  s += _stackTrace;
  s += "\n\n";
  s += "LogType: ";
  s += LogTypeName(_type);
  return s;
}

void UI_LogPanel::UpdateUIReaction(const std::string& _condition, const std::string& _stackTrace, LogType _type) {
  if (Text* t = logTxt.Get()) t->text = Compose(_condition, _stackTrace, _type);
}

}  // namespace td
