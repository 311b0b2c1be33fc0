// Desktop keys for the panels: Enter confirms what is up (an error report, a tutorial page, the
// result, the lobby's start), Escape closes an error report, the settings or the progress panel,
// and opens the settings from the lobby or the battle. Controls are looked up by name at the press
// and only the topmost panel's are reached, so a key does exactly what a click on that control would.
#include <initializer_list>
#include <string>

#include "platform/core/ControlRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/ui/Button.h"
#include "scene/panels/PanelsBuild.h"
#include "services/UI_LogPanel.h"
#include "ui/battle/UI_BattlePanel.h"
#include "ui/lobby/TutorPanel.h"
#include "ui/lobby/UI_LobbyPanel.h"
#include "ui/lobby/UI_ProgressPanel.h"
#include "ui/lobby/UI_ResultPanel.h"
#include "ui/lobby/UI_SettingsPanel.h"

namespace td::panels {

namespace {
// Pressable where it is and not covered: a key reaches only what a thumb on it would.
Button* Reachable(Engine& engine, const std::string& name) {
  auto* b = dynamic_cast<Button*>(engine.Controls().Find(name));
  return b && b->IsPressable() && engine.GetInput().ReachesCentre(*b) ? b : nullptr;
}

bool PressFirst(Engine& engine, std::initializer_list<ControlName> names) {
  for (const ControlName& name : names)
    if (Button* b = Reachable(engine, name.Text())) return b->Press();
  return false;
}

void Confirm(Engine& engine) {
  if (PressFirst(engine, {TD_CONTROL(UI_LogPanel, closeBtn)})) return;
  for (int i = 0;; ++i) {
    const std::string name = TD_KEYED_CONTROL(TutorPanel, std::to_string(i), btn);
    if (!engine.Controls().Find(name)) break;
    if (Button* b = Reachable(engine, name)) {
      b->Press();
      return;
    }
  }
  PressFirst(engine, {TD_CONTROL(UI_ResultPanel, claimBtn), TD_CONTROL(UI_LobbyPanel, startBtn)});
}

void Settings(Engine& engine) {
  PressFirst(engine, {TD_CONTROL(UI_LogPanel, closeBtn), TD_CONTROL(UI_SettingsPanel, closeBtn),
                      TD_CONTROL(UI_ProgressPanel, closeBtn), TD_CONTROL(UI_LobbyPanel, settingsBtn),
                      TD_CONTROL(UI_BattlePanel, settingsBtn)});
}
}  // namespace

void BindPanelKeys(Engine& engine) {
  Engine* e = &engine;
  engine.GetInput().Bind(Key::Enter, [e] { Confirm(*e); });
  engine.GetInput().Bind(Key::Escape, [e] { Settings(*e); });
}

}  // namespace td::panels
