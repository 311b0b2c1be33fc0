#pragma once
// The parts of the panels builder (scene/Panels*.cpp), each making one full-screen panel under
// the panel switcher's node.
#include <string>

namespace td {

struct SceneParts;
class Node;
class Engine;
class DataSO;

namespace panels {

// Pictures the panels name, made by PanelsPictures.cpp.
inline const std::string kClaimWinSprite = "ui/claim_win";
inline const std::string kClaimLoseSprite = "ui/claim_lose";
inline const std::string kCogSprite = "ui/cog";
inline const std::string kCoinSprite = "ui/coin";

// The ten flags under the names the tuning file gives them, and the panels' own pictures.
void DrawPanelPictures(const DataSO& dataSO);

void BuildLobbyPanel(SceneParts& parts, Node* host);
void BuildSelectionPanel(SceneParts& parts, Node* host);
void BuildResultPanel(SceneParts& parts, Node* host);
void BuildTutorialPanel(SceneParts& parts, Node* host);
void BuildSettingsPanel(SceneParts& parts, Node* host);
// The practice record's panel, over the lobby.
void BuildProgressPanel(SceneParts& parts, Node* host);
void BuildLoadingPanel(SceneParts& parts, Node* host);

// Enter confirms the tutorial page or the result; Escape opens or closes the settings.
void BindPanelKeys(Engine& engine);

}  // namespace panels
}  // namespace td
