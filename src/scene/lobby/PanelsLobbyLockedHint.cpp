// What a locked tab answers a press with: a small ink plate saying so above the tab, over the
// lobby's content, and the padlock that shakes.
#include <string>

#include "platform/core/ControlRegistry.h"
#include "platform/core/Node.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scene/SceneParts.h"
#include "scene/UiKit.h"
#include "scene/lobby/PanelsLobbyBuild.h"
#include "ui/lobby/LockedTabHint.h"
#include "ui/lobby/TabBtn.h"

namespace td::panels {

using namespace kit;

void AddLockedTabHint(LobbyBuild& b, TabBtn& tab, const std::string& name) {
  Node* area = Stretch(tab.GetNode(), "LockedHint");
  auto* hint = area->AddComponent<LockedTabHint>();
  hint->dataSO = b.parts.dataSO;
  hint->tabBtn = tab.btn;
  hint->shakeObj = tab.lockImgObj;

  Node* plate = Rect(area, "HintPlate", {{0.5f, 1}, {0, 58}, {210, 66}});
  Paint(plate, kInk, 33)->raycastTarget = false;
  Text* label = Label(plate, "HintTxt", "LOCKED", kSmall, {{0.5f, 0.5f}, {0, 0}, {200, 60}}, kWhite);
  plate->SetActive(false);
  hint->hintObj = plate;

  // Neither is a field: the hint itself takes the press, and its label is the plate's text.
  b.controls.Register(ControlName::KeyedField<LockedTabHint>(name, "area"), hint);
  b.controls.Register(ControlName::KeyedField<LockedTabHint>(name, "hintTxt"), label);
}

}  // namespace td::panels
