// The bare lobby: the game's name, the start button and the settings cog.
#include "platform/ControlRegistry.h"
#include "platform/Engine.h"
#include "platform/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "scene/PanelsBuild.h"
#include "scene/PanelsKit.h"
#include "scene/SceneParts.h"
#include "ui/lobby/UI_LobbyPanel.h"

namespace td::panels {

// Builds the panel hidden: the component stays on the active root, and only the container below it
// is switched off.
void BuildLobbyPanel(SceneParts& parts, Node* host) {
  Node* root = Stretch(host, "UI_LobbyPanel");
  auto* panel = root->AddComponent<UI_LobbyPanel>();
  Node* container = Stretch(root, "Container");
  container->SetActive(false);
  panel->dataSO = parts.dataSO;
  panel->container = container;

  // Both lines hang from the top edge, and y points up, so their offsets are negative.
  Label(container, "Title", "TIMES DUEL", kBanner * 0.75f, {{0.5f, 1}, {0, -260}, {1000, 160}}, kWhite);
  Label(container, "Tagline", "Multiply faster, hit harder", kLabel, {{0.5f, 1}, {0, -380}, {1000, 80}}, kGold);

  Button* start = MakeButton(container, "StartBtn", "START", {{0.5f, 0}, {0, 360}, {640, 220}}, kOrange, kBanner * 0.6f);
  Button* settings = MakeButton(container, "SettingsBtn", "", {{1, 1}, {-120, -120}, {150, 150}}, kTeal);
  // The cog is a child of the button and lies over it. With raycastTarget left on, it could take
  // the presses meant for the button.
  Image* cog = Paint(Rect(settings->GetNode(), "Cog", {{0.5f, 0.5f}, {0, 0}, {110, 110}}), kWhite, 0, kCogSprite);
  cog->raycastTarget = false;
  panel->startBtn = start;
  panel->settingsBtn = settings;

  ControlRegistry& controls = parts.engine->Controls();
  // The panel keys look these names up: Enter presses the start button and Escape the settings
  // one, so a rename here must be made there too.
  controls.Register("UI_LobbyPanel.startBtn", start);
  controls.Register("UI_LobbyPanel.settingsBtn", settings);
}

}  // namespace td::panels
