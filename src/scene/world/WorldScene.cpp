// The world: one level node per level type under the world's node, each with its scenery, its
// sky and, on eight of them, its moving traffic. Only the lobby is up until the game flow first
// shows a level.
#include <array>
#include <string>

#include "data/Enums.h"
#include "platform/core/Node.h"
#include "scene/SceneParts.h"
#include "scene/world/WorldLevels.h"
#include "scene/world/WorldTraffic.h"
#include "world/Level.h"
#include "world/LevelSky.h"
#include "world/World.h"

namespace td {

namespace {
struct LevelLook {
  LevelType type;
  void (*scenery)(Node*);
  void (*traffic)(Node*);  // null for a level without moving traffic
  Color skyTop, skyBottom;
};

constexpr std::array<LevelLook, 11> kLevels{{
    {LevelType::Lobby, world::LobbyScenery, nullptr, Color::Hex(0xE9E3D8), Color::Hex(0xCBC1B2)},
    {LevelType::Street, world::StreetScenery, world::StreetTraffic, Color::Hex(0x6FA8DC), Color::Hex(0xDCE9F5)},
    {LevelType::Airport, world::AirportScenery, world::AirportTraffic, Color::Hex(0x5E9FDB), Color::Hex(0xE6F1FA)},
    {LevelType::Dungeon, world::DungeonScenery, nullptr, Color::Hex(0x141218), Color::Hex(0x3A3038)},
    {LevelType::Farm, world::FarmScenery, world::FarmTraffic, Color::Hex(0x7DC1F0), Color::Hex(0xF1F8FF)},
    {LevelType::Military, world::MilitaryScenery, world::MilitaryTraffic, Color::Hex(0x8FBBDC), Color::Hex(0xF2E4C4)},
    {LevelType::Pier, world::PierScenery, world::PierTraffic, Color::Hex(0x5AA8E0), Color::Hex(0xE1F1FA)},
    {LevelType::Cave, world::CaveScenery, nullptr, Color::Hex(0x08070A), Color::Hex(0x231C25)},
    {LevelType::Roof, world::RoofScenery, world::RoofTraffic, Color::Hex(0x4E6FAE), Color::Hex(0xF4C58A)},
    {LevelType::Station, world::StationScenery, world::StationTraffic, Color::Hex(0x7DB2DC), Color::Hex(0xE6ECF0)},
    {LevelType::Mars, world::MarsScenery, world::MarsTraffic, Color::Hex(0xE3C09C), Color::Hex(0xF8E6D2)},
}};
}  // namespace

void BuildWorld(SceneParts& parts) {
  if (!parts.game) return;
  Node* root = parts.game->AddChild("World");
  auto* world = root->AddComponent<World>();
  for (const LevelLook& look : kLevels) {
    Node* node = root->AddChild("Level_" + std::string(EnumName(look.type)));
    node->AddComponent<Level>()->levelType = look.type;
    auto* sky = node->AddComponent<LevelSky>();
    sky->top = look.skyTop;
    sky->bottom = look.skyBottom;
    look.scenery(node);
    if (look.traffic) look.traffic(node);
    node->SetActive(look.type == LevelType::Lobby);
  }
  parts.worldRoot = root;
  parts.world = world;
}

}  // namespace td
