#pragma once
// The static scenery of each level, built under the level's node (scene/WorldLevels*.cpp).
namespace td {

class Node;

namespace world {

void LobbyScenery(Node* level);
void StreetScenery(Node* level);
void AirportScenery(Node* level);
void DungeonScenery(Node* level);
void FarmScenery(Node* level);
void MilitaryScenery(Node* level);
void PierScenery(Node* level);
void CaveScenery(Node* level);
void RoofScenery(Node* level);
void StationScenery(Node* level);
void MarsScenery(Node* level);

}  // namespace world
}  // namespace td
