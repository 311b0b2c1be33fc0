// The lobby: the top bar over everything, the tab panels in the middle (the lobby's own content
// first) and the tab row at the bottom.
#include "platform/core/ControlRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "scene/panels/PanelsBuild.h"
#include "scene/UiKit.h"
#include "scene/lobby/PanelsLobbyBuild.h"
#include "scene/SceneParts.h"
#include "ui/lobby/UI_LobbyPanel.h"

namespace td::panels {

using namespace kit;

void BuildLobbyPanel(SceneParts& parts, Node* host) {
  DrawLobbyPictures();
  Node* root = Stretch(host, "UI_LobbyPanel");
  auto* panel = root->AddComponent<UI_LobbyPanel>();
  Node* container = Stretch(root, "Container");
  container->SetActive(false);
  panel->dataSO = parts.dataSO;
  panel->container = container;

  LobbyBuild b{parts, panel, container, Stretch(container, "TabPanels"), parts.engine->Controls()};
  BuildLobbyHome(b);
  BuildLobbyContentTabs(b);
  BuildFighterCollection(b);
  BuildLobbyTabRow(b);
  BuildLobbyTopBar(b);
  BuildLobbyCoinFlight(b);
}

}  // namespace td::panels
