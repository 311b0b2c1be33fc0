// Desktop keys for the panels: Enter confirms what is up (a tutorial page, the result, the lobby's
// start), Escape opens the settings from the lobby or the battle and closes them again, and closes
// the progress panel back to the lobby. Controls
// are looked up by name at the press, so a key does exactly what a click on that control would.
#include <initializer_list>
#include <string>

#include "platform/ControlRegistry.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/ui/Button.h"
#include "scene/PanelsBuild.h"

namespace td::panels {

namespace {
Button* Pressable(Engine& engine, const std::string& name) {
  auto* b = dynamic_cast<Button*>(engine.Controls().Find(name));
  return b && b->IsPressable() ? b : nullptr;
}

bool PressFirst(Engine& engine, std::initializer_list<const char*> names) {
  for (const char* name : names)
    if (Button* b = Pressable(engine, name)) return b->Press();
  return false;
}

void Confirm(Engine& engine) {
  for (int i = 0;; ++i) {
    const std::string name = "TutorPanel[" + std::to_string(i) + "].btn";
    if (!engine.Controls().Find(name)) break;
    if (Button* b = Pressable(engine, name)) {
      b->Press();
      return;
    }
  }
  if (PressFirst(engine, {"UI_ResultPanel.claimBtn"})) return;
  // Not from under the open settings or progress.
  if (Pressable(engine, "UI_SettingsPanel.closeBtn") || Pressable(engine, "UI_ProgressPanel.closeBtn")) return;
  PressFirst(engine, {"UI_LobbyPanel.startBtn"});
}

void Settings(Engine& engine) {
  PressFirst(engine, {"UI_SettingsPanel.closeBtn", "UI_ProgressPanel.closeBtn", "UI_LobbyPanel.settingsBtn",
                      "UI_BattlePanel.settingsBtn"});
}
}  // namespace

void BindPanelKeys(Engine& engine) {
  Engine* e = &engine;
  engine.GetInput().Bind(Key::Enter, [e] { Confirm(*e); });
  engine.GetInput().Bind(Key::Escape, [e] { Settings(*e); });
}

}  // namespace td::panels
