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

namespace td::panels {

namespace {
// Pressable where it is and not covered: a key reaches only what a thumb on it would.
Button* Reachable(Engine& engine, const std::string& name) {
  auto* b = dynamic_cast<Button*>(engine.Controls().Find(name));
  return b && b->IsPressable() && engine.GetInput().ReachesCentre(*b) ? b : nullptr;
}

bool PressFirst(Engine& engine, std::initializer_list<const char*> names) {
  for (const char* name : names)
    if (Button* b = Reachable(engine, name)) return b->Press();
  return false;
}

void Confirm(Engine& engine) {
  if (PressFirst(engine, {"UI_LogPanel.closeBtn"})) return;
  for (int i = 0;; ++i) {
    const std::string name = "TutorPanel[" + std::to_string(i) + "].btn";
    if (!engine.Controls().Find(name)) break;
    if (Button* b = Reachable(engine, name)) {
      b->Press();
      return;
    }
  }
  PressFirst(engine, {"UI_ResultPanel.claimBtn", "UI_LobbyPanel.startBtn"});
}

void Settings(Engine& engine) {
  PressFirst(engine,
             {"UI_LogPanel.closeBtn", "UI_SettingsPanel.closeBtn", "UI_ProgressPanel.closeBtn", "UI_LobbyPanel.settingsBtn",
              "UI_BattlePanel.settingsBtn"});
}
}  // namespace

void BindPanelKeys(Engine& engine) {
  Engine* e = &engine;
  engine.GetInput().Bind(Key::Enter, [e] { Confirm(*e); });
  engine.GetInput().Bind(Key::Escape, [e] { Settings(*e); });
}

}  // namespace td::panels
