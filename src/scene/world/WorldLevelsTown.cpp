// The town levels: the street, the roof over the city, the station and the pier. The road, the
// roads beyond the roof, the tracks and the water stay free for the traffic that passes there.
#include <string>

#include "platform/core/Node.h"
#include "scene/world/WorldKit.h"
#include "scene/world/WorldLevels.h"

namespace td::world {

using P = PrimitiveType;

namespace {
void LampPost(Node* level, const std::string& name, Vec3 foot) {
  Shape(level, name + "_Pole", P::Cylinder, {foot.x, 2.8f, foot.z}, {0.16f, 2.8f, 0.16f}, Color::Hex(0x30343B));
  Shape(level, name + "_Arm", P::Box, {foot.x, 5.5f, foot.z + 0.6f}, {0.12f, 0.12f, 1.3f}, Color::Hex(0x30343B));
  Glow(level, name + "_Lamp", P::Sphere, {foot.x, 5.35f, foot.z + 1.2f}, {0.45f, 0.3f, 0.45f}, Color::Hex(0xFFE9A8));
}
}  // namespace

void StreetScenery(Node* level) {
  Ground(level, Color::Hex(0x3A3D42));
  // The near pavement the fighters stand on, the kerbs and the road behind them.
  Shape(level, "Pavement", P::Box, {0, 0.06f, 0}, {60, 0.12f, 10}, Color::Hex(0x8F8E8A));
  Shape(level, "NearKerb", P::Box, {0, 0.12f, 5.1f}, {60, 0.24f, 0.4f}, Color::Hex(0xC9C7C0));
  Shape(level, "FarKerb", P::Box, {0, 0.12f, 16.9f}, {60, 0.24f, 0.4f}, Color::Hex(0xC9C7C0));
  Shape(level, "FarPavement", P::Box, {0, 0.06f, 20}, {60, 0.12f, 6}, Color::Hex(0x8F8E8A));
  for (int i = 0; i < 12; ++i)
    Shape(level, "LaneMark_" + std::to_string(i), P::Box, {-27.5f + i * 5, 0.01f, 11}, {2.4f, 0.02f, 0.25f},
          Color::Hex(0xF2F2F2));
  int n = 0;
  for (float x : {-10.0f, -3.5f, 3.5f, 10.0f}) LampPost(level, "Lamp" + std::to_string(n++), {x, 0, 5.6f});
  // Buildings across the road.
  struct House {
    float x, width, height;
    unsigned color;
  };
  const House houses[] = {{-24, 9, 14, 0xC96F4A}, {-14, 10, 20, 0x7A8FA6}, {-3, 11, 11, 0xD9B36C},
                          {8, 10, 17, 0x8C6E9E},  {18, 9, 12, 0x5E9C8F},   {27, 8, 22, 0xB9B2A6}};
  n = 0;
  for (const House& h : houses) {
    Shape(level, "House_" + std::to_string(n), P::Box, {h.x, h.height / 2, 28}, {h.width, h.height, 10}, Color::Hex(h.color));
    for (int row = 0; row < static_cast<int>(h.height / 4); ++row)
      Glow(level, "Windows_" + std::to_string(n) + "_" + std::to_string(row), P::Box, {h.x, 2.5f + row * 4, 22.9f},
           {h.width * 0.7f, 1.2f, 0.1f}, Color::Hex(0xCFE6F5));
    ++n;
  }
}

void RoofScenery(Node* level) {
  // A flat roof to fight on; past its back edge the tiles slope down to the gutter.
  Shape(level, "Roof", P::Box, {0, -0.5f, 0}, {40, 1, 22}, Color::Hex(0x8E8A84));
  Shape(level, "Parapet", P::Box, {0, 0.4f, 11.2f}, {40, 0.8f, 0.4f}, Color::Hex(0x9B5A45));
  Shape(level, "Tiles", P::Box, {0, -1.6f, 14.2f}, {40, 0.3f, 6}, Color::Hex(0xB5523B), {25, 0, 0});
  for (int i = 0; i < 6; ++i)
    Shape(level, "TileRow_" + std::to_string(i), P::Box, {0, -0.75f - i * 0.42f, 12.2f + i * 0.9f}, {40, 0.08f, 0.12f},
          Color::Hex(0x8E3B2A), {25, 0, 0});
  Shape(level, "Chimney", P::Box, {-5.8f, 1.4f, 8}, {1.6f, 2.8f, 1.6f}, Color::Hex(0xA4503C));
  Shape(level, "AirUnit", P::Box, {5.6f, 0.8f, 7}, {2.6f, 1.6f, 1.8f}, Color::Hex(0xC9CDD3));
  Shape(level, "Antenna", P::Cylinder, {1.5f, 3, 10.5f}, {0.1f, 3, 0.1f}, Color::Hex(0x555A63));
  Glow(level, "AntennaLight", P::Sphere, {1.5f, 6.05f, 10.5f}, {0.22f, 0.22f, 0.22f}, Color::Hex(0xFF3B30));
  // What names a roof: a water tank on its stand, the stair hut with its door, skylights, vents
  // and a dish, and a railing along the parapet.
  const Color steel = Color::Hex(0x5D636E), wood = Color::Hex(0x7A5536);
  Shape(level, "TankBarrel", P::Cylinder, {-3.9f, 4.6f, 9.6f}, {3.2f, 1.6f, 3.2f}, wood);
  Shape(level, "TankHoop", P::Cylinder, {-3.9f, 4.3f, 9.6f}, {3.28f, 0.08f, 3.28f}, Color::Hex(0x33302C));
  Shape(level, "TankLid", P::Cone, {-3.9f, 6.7f, 9.6f}, {3.5f, 1.0f, 3.5f}, Color::Hex(0x4B3A2A));
  for (float dx : {-1.1f, 1.1f})
    for (float dz : {-1.1f, 1.1f}) Shape(level, "TankLeg", P::Box, {-3.9f + dx, 1.5f, 9.6f + dz}, {0.18f, 3, 0.18f}, steel);
  Shape(level, "StairHut", P::Box, {4.6f, 1.5f, 8.6f}, {3.0f, 3, 2.6f}, Color::Hex(0xC7B9A2));
  Shape(level, "StairHutRoof", P::Box, {4.6f, 3.1f, 8.6f}, {3.3f, 0.2f, 2.9f}, Color::Hex(0x6B6F78));
  Shape(level, "StairDoor", P::Box, {4.1f, 1.05f, 7.28f}, {1.0f, 2.1f, 0.06f}, Color::Hex(0x2F5D8C));
  for (float x : {-2.6f, 3.6f}) {
    Shape(level, "SkylightFrame", P::Box, {x, 0.25f, 6.5f}, {2.2f, 0.5f, 1.4f}, Color::Hex(0x9AA0A8));
    Glow(level, "SkylightGlass", P::Box, {x, 0.52f, 6.5f}, {1.9f, 0.06f, 1.1f}, Color::Hex(0x9FD3F0));
  }
  for (float x : {3.0f, 3.7f}) {
    Shape(level, "VentPipe", P::Cylinder, {x, 0.7f, 6.2f}, {0.35f, 0.7f, 0.35f}, Color::Hex(0xB8BEC6));
    Shape(level, "VentCap", P::Cone, {x, 1.55f, 6.2f}, {0.6f, 0.3f, 0.6f}, Color::Hex(0x8E949C));
  }
  Shape(level, "DishStand", P::Cylinder, {2.4f, 3.7f, 8.6f}, {0.12f, 0.5f, 0.12f}, steel);
  Shape(level, "Dish", P::Sphere, {2.4f, 4.4f, 8.45f}, {1.2f, 1.2f, 0.3f}, Color::Hex(0xE6E8EC), {-20, 25, 0});
  Shape(level, "Railing", P::Box, {0, 1.5f, 11.1f}, {40, 0.08f, 0.08f}, steel);
  for (int i = 0; i < 21; ++i)
    Shape(level, "RailingPost_" + std::to_string(i), P::Box, {-20.0f + i * 2, 1.15f, 11.1f}, {0.08f, 0.7f, 0.08f}, steel);
  // The skyline close behind the roads: dark towers against the evening sky, lit windows in rows.
  struct Tower {
    float x, z, width, height;
  };
  const Tower skyline[] = {{-30, 47, 9, 34}, {-19, 49, 7, 46}, {-9, 46, 8, 30}, {2, 49, 10, 56},
                           {13, 47, 7, 38}, {23, 49, 9, 48},  {34, 46, 8, 30}};
  int t = 0;
  for (const Tower& w : skyline) {
    const std::string name = "Skyline_" + std::to_string(t);
    Glow(level, name, P::Box, {w.x, w.height / 2 - 6, w.z}, {w.width, w.height, 6}, t % 2 ? Color::Hex(0x1A2034) : Color::Hex(0x232A40));
    for (int row = 0; row < 6; ++row)
      Glow(level, name + "_Lights_" + std::to_string(row), P::Box, {w.x, w.height - 10 - row * (w.height - 8) / 7, w.z - 3.05f},
           {w.width * 0.72f, 0.7f, 0.05f}, (row + t) % 3 ? Color::Hex(0xFFD27A) : Color::Hex(0xA9C8F0));
    ++t;
  }
  Glow(level, "SpireTop", P::Cone, {2, 54, 49}, {1.2f, 8, 1.2f}, Color::Hex(0x1A2034));
  // The city beyond: three roads on viaducts, each higher and farther than the one before, and
  // the towers behind them fading into the haze.
  struct Road {
    float z, deck;
  };
  const Road roads[] = {{22, 3.8f}, {32, 5.0f}, {44, 7.5f}};
  int r = 0;
  for (const Road& road : roads) {
    const std::string name = "Road_" + std::to_string(r++);
    Shape(level, name, P::Box, {0, road.deck - 0.3f, road.z}, {240, 0.6f, 4.6f}, Color::Hex(0x5A5F68));
    Shape(level, name + "_Edge", P::Box, {0, road.deck - 0.75f, road.z - 2.2f}, {240, 0.5f, 0.3f}, Color::Hex(0xB9B4AA));
    Shape(level, name + "_Rail", P::Box, {0, road.deck + 0.35f, road.z + 2.35f}, {240, 0.7f, 0.15f}, Color::Hex(0xB9B4AA));
    for (int k = 0; k < 4; ++k)
      Shape(level, name + "_Mark_" + std::to_string(k), P::Box, {-36.0f + k * 24, road.deck + 0.01f, road.z},
            {10, 0.02f, 0.2f}, Color::Hex(0xF2F2F2));
    for (int k = 0; k < 9; ++k)
      Shape(level, name + "_Pier_" + std::to_string(k), P::Box, {-64.0f + k * 16, road.deck - 20.6f, road.z},
            {1.6f, 40, 2.4f}, Color::Hex(0x8D8A84));
  }
  for (int i = 0; i < 30; ++i) {
    const float x = -110.0f + (i % 10) * 24 + (i / 10) * 8;
    const float z = 62.0f + (i / 10) * 24;
    const float top = 10.0f + static_cast<float>((i * 37) % 29);
    Glow(level, "Tower_" + std::to_string(i), P::Box, {x, (top - 40) / 2, z}, {12, top + 40, 12},
         (i % 3 == 0) ? Color::Hex(0x7D8CA8) : (i % 3 == 1 ? Color::Hex(0x98A3B8) : Color::Hex(0x6A7894)));
  }
}

void StationScenery(Node* level) {
  Ground(level, Color::Hex(0x5E554C), -1.2f);
  Shape(level, "Platform", P::Box, {0, -0.5f, -2}, {60, 1, 14}, Color::Hex(0xA3A3A0));
  Shape(level, "EdgeStripe", P::Box, {0, 0.005f, 4.6f}, {60, 0.02f, 0.4f}, Color::Hex(0xF2C230));
  // The tracks: a bed, two rails and their sleepers, and the far platform with its canopy.
  Shape(level, "TrackBed", P::Box, {0, -1.1f, 8}, {60, 0.2f, 6}, Color::Hex(0x6E655A));
  for (float z : {7.3f, 8.7f}) Shape(level, "Rail", P::Box, {0, -0.92f, z}, {60, 0.15f, 0.12f}, Color::Hex(0xB8B8B8));
  for (int i = 0; i < 40; ++i)
    Shape(level, "Sleeper_" + std::to_string(i), P::Box, {-29.25f + i * 1.5f, -0.98f, 8}, {0.4f, 0.1f, 2.4f},
          Color::Hex(0x4A3A2C));
  Shape(level, "FarPlatform", P::Box, {0, -0.5f, 14}, {60, 1, 6}, Color::Hex(0xA3A3A0));
  for (int i = 0; i < 5; ++i)
    Shape(level, "CanopyPost_" + std::to_string(i), P::Cylinder, {-20.0f + i * 10, 2.6f, 14.5f}, {0.3f, 2.6f, 0.3f},
          Color::Hex(0x2F5D8C));
  Shape(level, "Canopy", P::Box, {0, 5.4f, 14}, {52, 0.35f, 7}, Color::Hex(0x3C78B4));
  Shape(level, "Board", P::Box, {-2.5f, 3.6f, 13}, {3.2f, 1.0f, 0.2f}, Color::Hex(0x1E2430));
  Glow(level, "BoardText", P::Box, {-2.5f, 3.6f, 12.88f}, {2.8f, 0.6f, 0.05f}, Color::Hex(0xFFB347));
  Shape(level, "StationHouse", P::Box, {0, 3.5f, 20}, {30, 7, 6}, Color::Hex(0xC4A27C));
  // The clock hangs under the canopy, across from the board: above the house it would sit under
  // the battle's top bar on a narrow phone.
  Shape(level, "ClockHanger", P::Box, {3.2f, 5.0f, 14.2f}, {0.08f, 0.7f, 0.08f}, Color::Hex(0x2F5D8C));
  Shape(level, "ClockRim", P::Cylinder, {3.2f, 4.1f, 14.25f}, {1.5f, 0.05f, 1.5f}, Color::Hex(0x1E2430), {90, 0, 0});
  Shape(level, "ClockFace", P::Cylinder, {3.2f, 4.1f, 14.2f}, {1.3f, 0.06f, 1.3f}, Color::Hex(0xF5F2EA), {90, 0, 0});
  for (float x : {-9.0f, 9.0f}) Shape(level, "Bench", P::Box, {x, 0.45f, -1}, {2.6f, 0.15f, 0.7f}, Color::Hex(0x7A4E2E));
}

void PierScenery(Node* level) {
  Shape(level, "Water", P::Plane, {0, -0.8f, 20}, {14, 1, 14}, Color::Hex(0x2E7FC1));
  // The deck of planks the fighters stand on, its posts and the far shore.
  for (int i = 0; i < 16; ++i)
    Shape(level, "Plank_" + std::to_string(i), P::Box, {0, -0.15f, -8.0f + i * 1.05f}, {17, 0.3f, 1.0f},
          i % 2 ? Color::Hex(0x8A6A48) : Color::Hex(0x7B5C3D));
  for (float x : {-8.6f, 8.6f})
    for (int k = 0; k < 5; ++k)
      Shape(level, "Post", P::Cylinder, {x, -0.2f, -8.0f + k * 4}, {0.4f, 1.2f, 0.4f}, Color::Hex(0x5C4330));
  for (float x : {-3.5f, 3.5f}) Shape(level, "Bollard", P::Cylinder, {x, 0.3f, 7.2f}, {0.5f, 0.3f, 0.5f}, Color::Hex(0x2F3338));
  Shape(level, "Shore", P::Box, {0, 1, 70}, {200, 4, 20}, Color::Hex(0xCDBB8E));
  Shape(level, "Hill", P::Sphere, {-30, 2, 80}, {60, 20, 20}, Color::Hex(0x5E8F4E));
  Shape(level, "Lighthouse", P::Cylinder, {12, 8, 62}, {3, 8, 3}, Color::Hex(0xF2F2F2));
  Shape(level, "LighthouseBand", P::Cylinder, {12, 10, 62}, {3.05f, 1.2f, 3.05f}, Color::Hex(0xD13B3B));
}

}  // namespace td::world
