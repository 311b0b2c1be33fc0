// The battle HUD panel: built under the canvas as one of UICtrl's panels, hidden until the battle
// sequence shows it, every control registered under its name for the driver.
#include <string>

#include "platform/core/ControlRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFrame.h"
#include "scene/hud/BattleHudBuild.h"
#include "scene/hud/BattleHudLook.h"
#include "scene/UiKit.h"
#include "scene/SceneParts.h"
#include "ui/battle/AnswerBtn.h"
#include "ui/battle/UI_BattlePanel.h"

namespace td {

namespace {

void RegisterControls(ControlRegistry& controls, const UI_BattlePanel& panel) {
  controls.Register(TD_CONTROL(UI_BattlePanel, settingsBtn), panel.settingsBtn.Get());
  controls.Register(TD_CONTROL(UI_BattlePanel, coinsTxt), panel.coinsTxt.Get());
  controls.Register(TD_CONTROL(UI_BattlePanel, gemsTxt), panel.gemsTxt.Get());
  controls.Register(TD_CONTROL(UI_BattlePanel, roundTimerTxt), panel.roundTimerTxt.Get());
  controls.Register(TD_CONTROL(UI_BattlePanel, plHpSlider), panel.plHpSlider.Get());
  controls.Register(TD_CONTROL(UI_BattlePanel, enHpSlider), panel.enHpSlider.Get());
  controls.Register(TD_CONTROL(UI_BattlePanel, plHpBackSlider), panel.plHpBackSlider.Get());
  controls.Register(TD_CONTROL(UI_BattlePanel, enHpBackSlider), panel.enHpBackSlider.Get());
  controls.Register(TD_CONTROL(UI_BattlePanel, plHpTxt), panel.plHpTxt.Get());
  controls.Register(TD_CONTROL(UI_BattlePanel, enHpTxt), panel.enHpTxt.Get());
  controls.Register(TD_CONTROL(UI_BattlePanel, plHitSlider), panel.plHitSlider.Get());
  controls.Register(TD_CONTROL(UI_BattlePanel, enHitSlider), panel.enHitSlider.Get());
  controls.Register(TD_CONTROL(UI_BattlePanel, taskTxt), panel.taskTxt.Get());
  controls.Register(TD_CONTROL(UI_BattlePanel, enFlagIcon), panel.enFlagIcon.Get());
  controls.Register(TD_CONTROL(UI_BattlePanel, enNameTxt), panel.enNameTxt.Get());
  for (size_t i = 0; i < panel.btns.size(); ++i)
    controls.Register(TD_CONTROL(UI_BattlePanel, btns).At(i), panel.btns[i]->btn.Get());
  for (size_t i = 0; i < panel.plLoseMarks.size(); ++i)
    controls.Register(TD_CONTROL(UI_BattlePanel, plLoseMarks).At(i), panel.plLoseMarks[i]->GetComponent<Image>());
  for (size_t i = 0; i < panel.enLoseMarks.size(); ++i)
    controls.Register(TD_CONTROL(UI_BattlePanel, enLoseMarks).At(i), panel.enLoseMarks[i]->GetComponent<Image>());
}

// A reference-sized band pinned to the container at a height (0 bottom, 1 top), shifted by lift.
Node* Band(Node* container, const std::string& name, float edge, float lift = 0) {
  return kit::Rect(container, name, {{0.5f, edge}, {0, lift}, kReferenceCanvasSize, {0.5f, edge}});
}

}  // namespace

void BuildBattleHud(SceneParts& parts) {
  Node* node = kit::Stretch(parts.canvas, "UI_BattlePanel");
  auto* panel = node->AddComponent<UI_BattlePanel>();
  panel->dataSO = parts.dataSO;

  Node* container = kit::Stretch(node, "Container");
  panel->container = container;

  // The HUD is laid out on the 1080 x 1920 reference; on a taller canvas its top row keeps to the
  // top edge, the task and answers to the bottom edge, and the damage numbers to the middle, where
  // the fighters stand.
  Node* top = Band(container, "Top", 1, hud::kTopStripTaken);
  Node* middle = Band(container, "Middle", 0.5f);
  Node* bottom = Band(container, "Bottom", 0, -hud::kBottomStripTaken);
  hud::RegisterAnswerButtonPictures();
  hud::BuildHudTop(parts, *panel, top);
  hud::BuildHudTask(parts, *panel, bottom);
  for (Node* holder : {panel->outgoingTxtHolder_l.Get(), panel->outgoingTxtHolder_r.Get(), panel->outgoingTxtTemplate.Get()})
    if (holder) holder->SetParent(middle, false);
  container->SetActive(false);  // the battle sequence shows it

  RegisterControls(parts.engine->Controls(), *panel);
  parts.battlePanel = panel;
}

}  // namespace td
