#pragma once
// The moving traffic of the eight levels that have it: the environment on the level's node, its
// pools and its routes (scene/WorldTraffic*.cpp). Routes run across the back of the level,
// behind the fighters, and begin and end outside the camera's view wherever the mover allows.
namespace td {

class Node;

namespace world {

void StreetTraffic(Node* level);
void RoofTraffic(Node* level);
void PierTraffic(Node* level);
void StationTraffic(Node* level);
void AirportTraffic(Node* level);
void FarmTraffic(Node* level);
void MilitaryTraffic(Node* level);
void MarsTraffic(Node* level);

}  // namespace world
}  // namespace td
