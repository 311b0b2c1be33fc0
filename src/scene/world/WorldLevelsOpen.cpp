// The open-air levels: the airport, the farm, the military camp and Mars. Their skies and far
// edges stay clear for the plane, the animals, the convoy and the rover.
#include <string>

#include "platform/core/Node.h"
#include "scene/world/WorldKit.h"
#include "scene/world/WorldLevels.h"

namespace td::world {

using P = PrimitiveType;

void AirportScenery(Node* level) {
  Ground(level, Color::Hex(0x7DA55A));
  Shape(level, "Apron", P::Box, {0, 0.01f, 0}, {24, 0.02f, 12}, Color::Hex(0x77797C));
  Shape(level, "Runway", P::Box, {0, 0.015f, 18}, {120, 0.03f, 9}, Color::Hex(0x4A4C50));
  for (int i = 0; i < 15; ++i)
    Shape(level, "CentreLine_" + std::to_string(i), P::Box, {-56.0f + i * 8, 0.035f, 18}, {4, 0.01f, 0.4f},
          Color::Hex(0xF4F4F4));
  for (float z : {14.0f, 22.0f}) Shape(level, "EdgeLine", P::Box, {0, 0.035f, z}, {120, 0.01f, 0.25f}, Color::Hex(0xF4F4F4));
  for (int i = 0; i < 6; ++i)
    Shape(level, "Threshold_" + std::to_string(i), P::Box, {-50, 0.035f, 15.5f + i}, {6, 0.01f, 0.5f}, Color::Hex(0xF4F4F4));
  // The control tower and a hangar behind the runway.
  Shape(level, "TowerShaft", P::Cylinder, {-7, 7, 30}, {2.2f, 7, 2.2f}, Color::Hex(0xD8D8D0));
  Shape(level, "TowerCab", P::Cylinder, {-7, 15.2f, 30}, {4.6f, 1.3f, 4.6f}, Color::Hex(0x4F9ACB));
  Shape(level, "TowerRoof", P::Cylinder, {-7, 16.7f, 30}, {5.2f, 0.2f, 5.2f}, Color::Hex(0x3B3F46));
  Shape(level, "Hangar", P::Box, {9, 4, 34}, {18, 8, 12}, Color::Hex(0xA7AFB8));
  Shape(level, "HangarDoor", P::Box, {9, 3.2f, 27.9f}, {14, 6.4f, 0.1f}, Color::Hex(0x5B636E));
  // The near hangar on the runway, open to the right: the airplane rolls out of it.
  Shape(level, "NearHangar", P::Box, {-8.4f, 2.5f, 18}, {9.4f, 5, 8}, Color::Hex(0xC2C8CF));
  Shape(level, "NearHangarRoof", P::Cylinder, {-8.4f, 5, 18}, {2.4f, 4.7f, 8}, Color::Hex(0x8E969F), {0, 0, 90});
  Shape(level, "NearHangarOpening", P::Box, {-3.68f, 1.9f, 18}, {0.05f, 3.6f, 6}, Color::Hex(0x2E3238));
  // The cloud the airplane climbs into, over the player's side.
  const struct {
    Vec3 at, size;
  } puffs[] = {{{-3.2f, 7.6f, 29.2f}, {5.6f, 3.6f, 5.4f}}, {{-5.8f, 7.2f, 29.4f}, {3.8f, 2.6f, 4}},
               {{-0.7f, 7.1f, 29.4f}, {3.6f, 2.4f, 4}},   {{-3.6f, 9.2f, 29.6f}, {3.6f, 2.6f, 4}}};
  int puff = 0;
  for (const auto& p : puffs) Glow(level, "Cloud_" + std::to_string(puff++), P::Sphere, p.at, p.size, Color::Hex(0xF7FAFD));
  Shape(level, "WindsockPole", P::Cylinder, {4, 2, 9}, {0.1f, 2, 0.1f}, Color::Hex(0xDDDDDD));
  Shape(level, "Windsock", P::Cone, {4.7f, 3.8f, 9}, {0.5f, 1.4f, 0.5f}, Color::Hex(0xFF7A1A), {0, 0, 90});
}

void FarmScenery(Node* level) {
  Ground(level, Color::Hex(0x6DA544));
  Shape(level, "Yard", P::Box, {0, 0.01f, 0}, {14, 0.02f, 10}, Color::Hex(0xA98B5E));
  // Striped fields on the left, the red barn on the right, a fence between them and the yard.
  for (int i = 0; i < 7; ++i)
    Shape(level, "Field_" + std::to_string(i), P::Box, {-18, 0.03f, 13.0f + i * 2.2f}, {24, 0.06f, 2.0f},
          i % 2 ? Color::Hex(0xD9B44A) : Color::Hex(0x8B5A2B));
  Shape(level, "Barn", P::Box, {6, 2.75f, 20}, {9, 5.5f, 7}, Color::Hex(0xB5322B));
  for (int side : {-1, 1})
    Shape(level, "BarnRoof", P::Box, {6 + side * 2.4f, 6.8f, 20}, {5.6f, 0.35f, 7.6f}, Color::Hex(0x5A3A2A),
          {0, 0, side * -32.0f});
  Shape(level, "BarnDoor", P::Box, {6, 1.8f, 16.45f}, {3.2f, 3.6f, 0.1f}, Color::Hex(0xF2EDE4));
  for (int i = 0; i < 21; ++i)
    Shape(level, "FencePost_" + std::to_string(i), P::Box, {-20.0f + i * 2, 0.6f, 7}, {0.22f, 1.2f, 0.22f},
          Color::Hex(0xE8DCC4));
  for (float y : {0.5f, 1.0f}) Shape(level, "FenceRail", P::Box, {0, y, 7}, {40, 0.12f, 0.08f}, Color::Hex(0xE8DCC4));
  for (float x : {-4.2f, -2.8f})
    Shape(level, "HayBale", P::Cylinder, {x, 0.6f, 9.5f}, {1.2f, 0.6f, 1.2f}, Color::Hex(0xE3C35A), {0, 0, 90});
  for (float x : {-30.0f, 26.0f, 34.0f}) {
    Shape(level, "Trunk", P::Cylinder, {x, 1.5f, 28}, {0.6f, 1.5f, 0.6f}, Color::Hex(0x6B4A2E));
    Shape(level, "Crown", P::Sphere, {x, 4.5f, 28}, {5, 4.5f, 5}, Color::Hex(0x3F7F3A));
  }
}

void MilitaryScenery(Node* level) {
  Ground(level, Color::Hex(0xD8C38A));
  const Color olive = Color::Hex(0x6B7A3A);
  // Tents, a watchtower, sandbags and crates.
  // The tents, the tower and the crates stand whole inside a narrow phone's frame; the sandbag
  // wall runs on past it.
  Shape(level, "Tent_0", P::Cone, {-3.1f, 1.7f, 16}, {5.4f, 3.4f, 5.4f}, olive);
  Shape(level, "Tent_1", P::Cone, {-1.4f, 1.4f, 20}, {5, 2.8f, 5}, Color::Hex(0x5E6C33));
  Shape(level, "Tent_2", P::Cone, {-18, 1.4f, 22}, {5, 2.8f, 5}, olive);
  constexpr float kTowerX = 3.6f, kTowerZ = 15, kLegs = 3.6f;
  for (int sx : {-1, 1})
    for (int sz : {-1, 1})
      Shape(level, "TowerLeg", P::Cylinder, {kTowerX + sx * 1.2f, kLegs / 2, kTowerZ + sz * 1.2f}, {0.2f, kLegs / 2, 0.2f},
            Color::Hex(0x6A5236));
  Shape(level, "TowerDeck", P::Box, {kTowerX, kLegs + 0.1f, kTowerZ}, {3.1f, 0.3f, 3.1f}, Color::Hex(0x7A6040));
  Shape(level, "TowerWall", P::Box, {kTowerX, kLegs + 0.8f, kTowerZ}, {3.1f, 1.1f, 3.1f}, Color::Hex(0x8A7048));
  Shape(level, "TowerRoof", P::Cone, {kTowerX, kLegs + 2.5f, kTowerZ}, {4, 1.5f, 4}, olive);
  for (int i = 0; i < 12; ++i)
    Shape(level, "Sandbag_" + std::to_string(i), P::Capsule, {-6.6f + i * 1.2f, 0.25f, 7.5f}, {0.5f, 0.6f, 0.5f},
          Color::Hex(0xB39A63), {0, 0, 90});
  const Vec3 crates[] = {{2.7f, 0.6f, 9.5f}, {3.7f, 0.6f, 9.3f}, {3.2f, 1.8f, 9.4f}};
  for (int i = 0; i < 3; ++i)
    Shape(level, "Crate_" + std::to_string(i), P::Box, crates[i], {1.1f, 1.2f, 1.1f}, Color::Hex(0x8A6A3A),
          {0, i * 15.0f, 0});
  Shape(level, "Mast", P::Cylinder, {-3, 4, 10}, {0.12f, 4, 0.12f}, Color::Hex(0xBBBBBB));
}

void MarsScenery(Node* level) {
  Ground(level, Color::Hex(0xB5542E));
  // Rocks, a crater rim, a habitat dome and the far mountains under a pale sky.
  struct Rock {
    Vec3 at, size;
  };
  const Rock rocks[] = {{{-8, 0.5f, 9}, {2.6f, 1.4f, 2}}, {{9, 0.4f, 8}, {1.8f, 1.1f, 1.6f}}, {{-14, 0.8f, 16}, {4, 2.2f, 3}},
                        {{7, 0.3f, 13}, {1.2f, 0.7f, 1}},  {{-6.5f, 0.2f, 7.5f}, {0.8f, 0.5f, 0.7f}}, {{15, 1, 18}, {5, 2.6f, 4}}};
  int i = 0;
  for (const Rock& r : rocks) {
    Shape(level, "Rock_" + std::to_string(i), P::Sphere, r.at, r.size, i % 2 ? Color::Hex(0x7A3A22) : Color::Hex(0x8F4529));
    ++i;
  }
  Shape(level, "CraterRim", P::Cylinder, {-4, 0.15f, 24}, {14, 0.3f, 10}, Color::Hex(0x9A4426));
  Shape(level, "CraterFloor", P::Cylinder, {-4, 0.2f, 24}, {11, 0.3f, 7.5f}, Color::Hex(0xA84C2B));
  // The habitat stands whole inside a narrow phone's frame, its tube running off to the left.
  Shape(level, "Dome", P::Sphere, {5.6f, 0, 32}, {9, 7.5f, 9}, Color::Hex(0xE0E0DC));
  Shape(level, "DomeTube", P::Cylinder, {-0.5f, 0.8f, 30}, {1.6f, 3, 1.6f}, Color::Hex(0xC9C9C4), {0, 0, 90});
  for (int k = 0; k < 4; ++k)
    Shape(level, "Mountain_" + std::to_string(k), P::Cone, {-60.0f + k * 40, 8, 90}, {50, 16, 30}, Color::Hex(0xA04A2A));
}

}  // namespace td::world
