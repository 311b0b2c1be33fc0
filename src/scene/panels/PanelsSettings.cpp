// The settings: a centred card with the three switches and "Reduce motion", "Close" and, during
// battles after the tutorial, "Leave battle", which asks before it leaves. The dimming under the
// card keeps presses off what lies beneath.
#include "platform/core/ControlRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/Toggle.h"
#include "scene/panels/PanelsBuild.h"
#include "scene/UiKit.h"
#include "scene/SceneParts.h"
#include "ui/lobby/UI_SettingsPanel.h"

namespace td::panels {

using namespace kit;

void BuildSettingsPanel(SceneParts& parts, Node* host) {
  Node* root = Stretch(host, "UI_SettingsPanel");
  auto* panel = root->AddComponent<UI_SettingsPanel>();
  Node* container = Stretch(root, "Container");
  container->SetActive(false);
  Paint(container, kDim);
  panel->dataSO = parts.dataSO;
  panel->container = container;

  Node* card = Rect(container, "Card", {{0.5f, 0.5f}, {0, 0}, {860, 1350}});
  Paint(card, kCard, kCorner);
  Label(card, "Title", "SETTINGS", kTitle, {{0.5f, 1}, {0, -110}, {800, 110}}, kWhite);

  auto row = [card](const std::string& name, const std::string& caption, float y) {
    Label(card, name + "Caption", caption, kLabel, {{0, 1}, {290, y}, {480, 100}}, kWhite, TextAlignment::MiddleLeft);
    return MakeSwitch(card, name, {{1, 1}, {-180, y}, {200, 100}});
  };
  Toggle* bgm = row("BgmToggle", "Music", -290);
  Toggle* sfx = row("SfxToggle", "Sound", -440);
  Toggle* vibro = row("VibroToggle", "Vibration", -590);
  Toggle* motion = row("MotionToggle", "Reduce motion", -740);

  // Going back to the battle is the main way out; leaving it is the secondary one.
  Button* close = MakeButton(card, "CloseBtn", "Close", {{0.5f, 0}, {0, 400}, {560, 170}}, kOrange);
  Button* leave = MakeButton(card, "GoToLobbyBtn", "Leave battle", {{0.5f, 0}, {0, 170}, {560, 170}}, kTeal);
  leave->GetNode()->SetActive(false);

  // The question that Leave battle asks, over the whole card so that it alone takes presses.
  Node* question = Stretch(card, "ConfirmLeave");
  Paint(question, kNavySolid, kCorner);
  Label(question, "Title", "Leave this battle?", kTitle, {{0.5f, 1}, {0, -200}, {800, 110}}, kWhite);
  Label(question, "Body", "It counts neither as a win nor as a loss.", kLabel - 8, {{0.5f, 1}, {0, -330}, {760, 80}},
        kMuted);
  Button* stay = MakeButton(question, "StayBtn", "Stay", {{0.5f, 0}, {0, 400}, {560, 170}}, kOrange);
  Button* confirmLeave = MakeButton(question, "ConfirmLeaveBtn", "Leave", {{0.5f, 0}, {0, 170}, {560, 170}}, kTeal);
  question->SetActive(false);

  panel->closeBtn = close;
  panel->goToLobbyBtn = leave;
  panel->confirmLeaveObj = question;
  panel->confirmLeaveBtn = confirmLeave;
  panel->stayBtn = stay;
  panel->bgmToggle = bgm;
  panel->sfxToggle = sfx;
  panel->vibroToggle = vibro;
  panel->motionToggle = motion;

  ControlRegistry& controls = parts.engine->Controls();
  controls.Register(TD_CONTROL(UI_SettingsPanel, closeBtn), close);
  controls.Register(TD_CONTROL(UI_SettingsPanel, goToLobbyBtn), leave);
  controls.Register(TD_CONTROL(UI_SettingsPanel, confirmLeaveBtn), confirmLeave);
  controls.Register(TD_CONTROL(UI_SettingsPanel, stayBtn), stay);
  controls.Register(TD_CONTROL(UI_SettingsPanel, bgmToggle), bgm);
  controls.Register(TD_CONTROL(UI_SettingsPanel, sfxToggle), sfx);
  controls.Register(TD_CONTROL(UI_SettingsPanel, vibroToggle), vibro);
  controls.Register(TD_CONTROL(UI_SettingsPanel, motionToggle), motion);
}

}  // namespace td::panels
