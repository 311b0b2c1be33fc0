// The log panel: a card over a dimmed screen, the report in small print from its top-left corner
// and "Close" under it. The dimming keeps presses off the game until the report is closed, and
// the panel holds a running battle still until then.
#include "platform/core/ControlRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "scene/UiKit.h"
#include "scene/services/ServicesBuild.h"
#include "services/UI_LogPanel.h"

namespace td::services {

using namespace kit;

UI_LogPanel* BuildLogPanel(Engine& engine, DataSO* dataSO, Node* host) {
  Node* root = Stretch(host, "UI_LogPanel");
  auto* panel = root->AddComponent<UI_LogPanel>();
  panel->dataSO = dataSO;
  Node* container = Stretch(root, "Container");
  container->SetActive(false);
  Paint(container, kDim);
  panel->container = container;

  Node* card = Rect(container, "Card", {{0.5f, 0.5f}, {0, 0}, {960, 1500}});
  Paint(card, kCard, kCorner);
  Label(card, "Title", "ERROR", kTitle, {{0.5f, 1}, {0, -100}, {880, 110}}, kRed);
  Text* text = Label(card, "LogTxt", "", kSmall, {{0.5f, 0.5f}, {0, 40}, {860, 1040}}, kWhite, TextAlignment::UpperLeft);
  panel->logTxt = text;
  Button* close = MakeButton(card, "CloseBtn", "Close", {{0.5f, 0}, {0, 150}, {560, 170}}, kTeal);
  panel->closeBtn = close;

  ControlRegistry& controls = engine.Controls();
  controls.Register(TD_CONTROL(UI_LogPanel, logTxt), text);
  controls.Register(TD_CONTROL(UI_LogPanel, closeBtn), close);
  return panel;
}

}  // namespace td::services
