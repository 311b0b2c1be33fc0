#pragma once
// The parts of the lobby builder (scene/PanelsLobby*.cpp): the top bar, the lobby's own tab
// content with the range card and the booster cards, the tab row with the content tabs, and the
// fighter collection. Each part adds its nodes under the lobby's container and wires the panel.
#include <string>

namespace td {

struct SceneParts;
class Node;
class ControlRegistry;
class UI_LobbyPanel;
class Button;
class TabBtn;
namespace kit {
struct At;
}

namespace panels {

// The lobby's pictures, drawn in code by LobbyPictures.cpp.
inline const std::string kGemSprite = "ui/gem";
inline const std::string kPadlockSprite = "ui/padlock";
inline const std::string kRankSprite = "ui/rank";
inline const std::string kHealthSprite = "ui/booster_health";
inline const std::string kArrowSprite = "ui/arrow";
inline const std::string kDamageSprite = "ui/booster_damage";
inline const std::string kIncomeSprite = "ui/booster_coins";
inline const std::string kStoreSprite = "ui/tab_store";
inline const std::string kQuestsSprite = "ui/tab_quests";
inline const std::string kFightersSprite = "ui/tab_fighters";
inline const std::string kWeaponsSprite = "ui/tab_weapons";
inline const std::string kModesSprite = "ui/tab_modes";
inline const std::string kChartSprite = "ui/chart";
inline const std::string kDotMarkSprite = "ui/mark_dot";
inline const std::string kHalfMarkSprite = "ui/mark_half";
inline const std::string kStarMarkSprite = "ui/mark_star";
inline const std::string kCloseSprite = "ui/close";

void DrawLobbyPictures();

struct LobbyBuild {
  SceneParts& parts;
  UI_LobbyPanel* panel;
  Node* container;  // the lobby's container, over the whole canvas
  Node* tabPanels;  // holds one node per tab panel
  ControlRegistry& controls;
};

void BuildLobbyTopBar(LobbyBuild& b);
// The lobby's own tab: the range card, the booster cards and the pulsing start button.
void BuildLobbyHome(LobbyBuild& b);
void BuildLobbyBoosters(LobbyBuild& b, Node* home);
void BuildLobbyTabRow(LobbyBuild& b);
// Over a tab's button: what a press on it says while the tab is locked.
void AddLockedTabHint(LobbyBuild& b, TabBtn& tab, const std::string& name);
// Store, quests, weapons and modes: content to look at, each with its close button.
void BuildLobbyContentTabs(LobbyBuild& b);
void BuildFighterCollection(LobbyBuild& b);
// Over the whole lobby, after the top bar and the booster cards it joins.
void BuildLobbyCoinFlight(LobbyBuild& b);

// A card's close button: the crossed-bars glyph on a secondary face, a thumb's size.
Button* CloseButton(Node* card, const kit::At& at);
// A navy card with a title and a close button, as every content tab has; returns the card.
Node* TabCard(Node* container, const std::string& title, float top, float height, Button** closeBtn);

}  // namespace panels
}  // namespace td
