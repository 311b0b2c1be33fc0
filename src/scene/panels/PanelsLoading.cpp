// The loading cover: opaque, so the level switch behind it never shows, with the animated word.
#include "platform/core/ControlRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "platform/ui/Text.h"
#include "scene/panels/PanelsBuild.h"
#include "scene/UiKit.h"
#include "scene/SceneParts.h"
#include "services/UI_LoadingPanel.h"

namespace td::panels {

using namespace kit;

void BuildLoadingPanel(SceneParts& parts, Node* host) {
  Node* root = Stretch(host, "UI_LoadingPanel");
  auto* panel = root->AddComponent<UI_LoadingPanel>();
  // Up from the first frame: the game flow's first step shows it anyway, and until then there is
  // nothing else to see.
  Node* container = Stretch(root, "Container");
  Paint(container, kNavySolid);
  panel->container = container;

  Label(container, "Title", "TIMES DUEL", kBanner * 0.75f, {{0.5f, 0.5f}, {0, 260}, {1000, 160}}, kGold);
  // Left-aligned from a fixed start, so the word stays put while the dots grow.
  Text* text = Label(container, "LoadingTxt", "loading", 96, {{0.5f, 0.5f}, {40, 0}, {520, 140}}, kWhite,
                     TextAlignment::MiddleLeft);
  panel->loadingTxt = text;

  parts.engine->Controls().Register(TD_CONTROL(UI_LoadingPanel, loadingTxt), text);
}

}  // namespace td::panels
