// The layer the lobby's coins fly in, over everything else in the lobby, and its coin: the
// counter's own picture at a smaller size. The booster cards send coins through it.
#include "platform/core/Node.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scene/SceneParts.h"
#include "scene/panels/PanelsBuild.h"
#include "scene/UiKit.h"
#include "scene/lobby/PanelsLobbyBuild.h"
#include "ui/lobby/Booster.h"
#include "ui/lobby/CoinFlight.h"
#include "ui/lobby/UI_LobbyPanel.h"

namespace td::panels {

using namespace kit;

void BuildLobbyCoinFlight(LobbyBuild& b) {
  Node* layer = Stretch(b.container, "CoinFlight");
  auto* flight = layer->AddComponent<CoinFlight>();
  flight->dataSO = b.parts.dataSO;
  Node* coin = Icon(layer, "Coin", kCoinSprite, {{0, 0}, {0, 0}, {72, 72}})->GetNode();
  coin->SetActive(false);
  flight->coinTemplate = coin;
  // The pill's icon, beside the amount.
  if (const Text* coins = b.panel->coinsTxt.Get()) flight->counterObj = coins->GetNode()->Parent()->FindChild("Icon");
  for (const Handle<Booster>& booster : b.panel->boosters)
    if (Booster* card = booster.Get()) card->coinFlight = flight;
}

}  // namespace td::panels
