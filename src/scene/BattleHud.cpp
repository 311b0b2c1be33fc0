// The battle HUD panel: built under the canvas as one of UICtrl's panels, hidden until the battle
// sequence shows it, every control registered under its name for the driver.
#include <string>

#include "platform/ControlRegistry.h"
#include "platform/Engine.h"
#include "platform/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "scene/BattleHudBuild.h"
#include "scene/SceneParts.h"
#include "ui/battle/AnswerBtn.h"
#include "ui/battle/UI_BattlePanel.h"

namespace td {

namespace {

// The names are a contract: the Escape key, for one, finds the settings button by this exact text,
// and after a rename it would quietly do nothing. Raw pointers are taken from the panel's handles,
// so the panel must be filled in before this runs.
void RegisterControls(ControlRegistry& controls, const UI_BattlePanel& panel) {
  const std::string p = "UI_BattlePanel.";
  controls.Register(p + "settingsBtn", panel.settingsBtn.Get());
  controls.Register(p + "coinsTxt", panel.coinsTxt.Get());
  controls.Register(p + "gemsTxt", panel.gemsTxt.Get());
  controls.Register(p + "roundTimerTxt", panel.roundTimerTxt.Get());
  controls.Register(p + "plHpSlider", panel.plHpSlider.Get());
  controls.Register(p + "enHpSlider", panel.enHpSlider.Get());
  controls.Register(p + "plHpBackSlider", panel.plHpBackSlider.Get());
  controls.Register(p + "enHpBackSlider", panel.enHpBackSlider.Get());
  controls.Register(p + "plHpTxt", panel.plHpTxt.Get());
  controls.Register(p + "enHpTxt", panel.enHpTxt.Get());
  controls.Register(p + "plHitSlider", panel.plHitSlider.Get());
  controls.Register(p + "enHitSlider", panel.enHitSlider.Get());
  controls.Register(p + "taskTxt", panel.taskTxt.Get());
  controls.Register(p + "enFlagIcon", panel.enFlagIcon.Get());
  controls.Register(p + "enNameTxt", panel.enNameTxt.Get());
  // Names follow the vector's order from zero, as in "UI_BattlePanel.btns[0]". What is registered
  // is the Button inside each entry, so no entry may be null.
  for (size_t i = 0; i < panel.btns.size(); ++i)
    controls.Register(p + "btns[" + std::to_string(i) + "]", panel.btns[i]->btn.Get());
  // The marks are plain nodes, so the Image on each one is registered instead.
  for (size_t i = 0; i < panel.plLoseMarks.size(); ++i)
    controls.Register(p + "plLoseMarks[" + std::to_string(i) + "]", panel.plLoseMarks[i]->GetComponent<Image>());
  for (size_t i = 0; i < panel.enLoseMarks.size(); ++i)
    controls.Register(p + "enLoseMarks[" + std::to_string(i) + "]", panel.enLoseMarks[i]->GetComponent<Image>());
}

}  // namespace

// Needs the canvas, engine and data already in parts. The panel component sits on the outer node
// while only the container is hidden, so hiding the HUD does not deactivate the panel's own node.
void BuildBattleHud(SceneParts& parts) {
  Node* node = parts.canvas->AddChild("UI_BattlePanel");
  node->AddComponent<RectTransform>()->StretchToParent();
  auto* panel = node->AddComponent<UI_BattlePanel>();
  panel->dataSO = parts.dataSO;

  Node* container = node->AddChild("Container");
  container->AddComponent<RectTransform>()->StretchToParent();
  panel->container = container;

  // Repeating this for a later scene is cheap: it returns as soon as the default face is found in
  // the shared registry.
  hud::RegisterAnswerButtonPictures();
  hud::BuildHudTop(parts, *panel, container);
  hud::BuildHudTask(parts, *panel, container);
  container->SetActive(false);  // the battle sequence shows it

  // Comes after both HUD builders, which are given the panel to fill.
  RegisterControls(parts.engine->Controls(), *panel);
  parts.battlePanel = panel;
}

}  // namespace td
