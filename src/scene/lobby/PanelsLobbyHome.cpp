// The lobby's own tab, shown while no other tab is open: the range card ("Numbers from [min] to
// [max]", with a confirm key under the field being edited on a touch screen) under the top bar, the booster cards under the fighter, and the big pulsing START.
// Start lives here so that no battle begins while a tab (and a skin preview) is open.
#include "platform/core/ControlRegistry.h"
#include "platform/core/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "scene/UiKit.h"
#include "scene/lobby/PanelsLobbyBuild.h"
#include "scene/SceneParts.h"
#include "data/DataSO.h"
#include "services/DG_Pulsate.h"
#include "ui/lobby/TabPanel_Lobby.h"
#include "ui/lobby/UI_LobbyPanel.h"

namespace td::panels {

using namespace kit;

namespace {
// Room for any 32-bit number, so an overlong one is still typed and refused as a whole.
constexpr int kFieldCharacters = 11;

InputField* RangeField(Node* parent, const std::string& name, const At& at) {
  Node* n = Rect(parent, name, at);
  Paint(n, kWhite, 22);
  auto* field = n->AddComponent<InputField>();
  field->contentType = ContentType::IntegerNumber;
  field->characterLimit = kFieldCharacters;
  auto* label = Stretch(n, "Text")->AddComponent<Text>();
  label->fontSize = kLabel;
  label->color = kInk;
  field->SetTextComponent(label);
  return field;
}
}  // namespace

void BuildLobbyHome(LobbyBuild& b) {
  Node* node = Stretch(b.tabPanels, "TabPanel_Lobby");
  auto* tab = node->AddComponent<TabPanel_Lobby>();
  Node* home = Stretch(node, "Container");
  tab->container = home;
  b.panel->tabPanels.emplace_back(node);

  Node* range = Rect(home, "RangeCard", {{0.5f, 1}, {0, -410}, {940, 130}});
  Paint(range, kNavy, kCorner);
  Label(range, "From", "Numbers from", kLabel, {{0.5f, 0.5f}, {-235, 0}, {380, 90}}, kWhite, TextAlignment::MiddleRight);
  InputField* inputMin = RangeField(range, "InputMin", {{0.5f, 0.5f}, {50, 0}, {170, 96}});
  Label(range, "To", "to", kLabel, {{0.5f, 0.5f}, {185, 0}, {80, 90}}, kWhite);
  InputField* inputMax = RangeField(range, "InputMax", {{0.5f, 0.5f}, {320, 0}, {170, 96}});
  b.panel->inputMin = inputMin;
  b.panel->inputMax = inputMax;
  // Under the field being edited, where a phone's keyboard leaves it in sight; the panel moves it.
  Button* confirm = MakeButton(range, "ConfirmBtn", "OK", {{0.5f, 0.5f}, {50, -150}, {170, 140}}, kTeal);
  confirm->GetNode()->SetActive(false);
  b.panel->confirmBtn = confirm;

  BuildLobbyBoosters(b, home);

  Button* start = MakeButton(home, "StartBtn", "START", {{0.5f, 0}, {0, 365}, {620, 170}}, kOrange, kBanner * 0.55f);
  auto* pulse = start->GetNode()->AddComponent<DG_Pulsate>();
  pulse->scale = 1.06f;
  pulse->freq = 0.6f;
  if (b.parts.dataSO) pulse->motion = &b.parts.dataSO->Motion();
  b.panel->startBtn = start;

  b.controls.Register(TD_CONTROL(UI_LobbyPanel, inputMin), inputMin);
  b.controls.Register(TD_CONTROL(UI_LobbyPanel, inputMax), inputMax);
  b.controls.Register(TD_CONTROL(UI_LobbyPanel, confirmBtn), confirm);
  b.controls.Register(TD_CONTROL(UI_LobbyPanel, startBtn), start);
}

}  // namespace td::panels
