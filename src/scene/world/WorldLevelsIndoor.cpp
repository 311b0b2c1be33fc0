// The enclosed levels: the gym of the lobby, the dungeon and the cave.
#include <string>

#include "platform/core/Node.h"
#include "scene/world/WorldKit.h"
#include "scene/world/WorldLevels.h"
#include "world/Flicker.h"

namespace td::world {

using P = PrimitiveType;

void LobbyScenery(Node* level) {
  Ground(level, Color::Hex(0xC08A55));
  // The mats lie flat where the fighter stands.
  Shape(level, "Mat", P::Box, {0, 0.03f, 0}, {11, 0.06f, 7}, Color::Hex(0x2F6FB5));
  Shape(level, "MatBorder", P::Box, {0, 0.02f, 0}, {12, 0.04f, 8}, Color::Hex(0xC8333A));
  Shape(level, "BackWall", P::Box, {0, 5, 12}, {44, 10, 0.5f}, Color::Hex(0xDCD6CC));
  Shape(level, "WallStripe", P::Box, {0, 1.2f, 11.7f}, {44, 0.5f, 0.1f}, Color::Hex(0xFF8A1F));
  for (int side : {-1, 1}) Shape(level, side < 0 ? "LeftWall" : "RightWall", P::Box, {side * 20.0f, 5, 0}, {0.5f, 10, 24}, Color::Hex(0xCFC8BC));
  for (int i = 0; i < 4; ++i)
    Glow(level, "Window_" + std::to_string(i), P::Box, {-13.5f + i * 9, 6.2f, 11.7f}, {5, 2.6f, 0.1f}, Color::Hex(0xBFE3F7));
  // Two punching bags on their chains.
  for (float x : {3.4f, -3.6f}) {
    const std::string side = x > 0 ? "R" : "L";
    Shape(level, "Bag_" + side, P::Capsule, {x, 1.9f, x > 0 ? 8.0f : 7.0f}, {0.9f, 0.85f, 0.9f}, Color::Hex(0xB83A3A));
    Shape(level, "BagChain_" + side, P::Cylinder, {x, 3.4f, x > 0 ? 8.0f : 7.0f}, {0.06f, 0.7f, 0.06f}, Color::Hex(0x8A8F99));
    Shape(level, "BagMount_" + side, P::Box, {x, 4.1f, x > 0 ? 8.0f : 7.0f}, {0.6f, 0.12f, 0.6f}, Color::Hex(0x444A55));
  }
  Shape(level, "Bench", P::Box, {-6.5f, 0.35f, 9.5f}, {3, 0.2f, 0.9f}, Color::Hex(0x2E3440));
  for (float x : {-7.7f, -5.3f}) Shape(level, "BenchLeg", P::Box, {x, 0.15f, 9.5f}, {0.2f, 0.3f, 0.8f}, Color::Hex(0x6B717D));
  Shape(level, "Rack", P::Box, {7, 0.6f, 10.5f}, {4, 1.2f, 1}, Color::Hex(0x3B4250));
  for (int i = 0; i < 5; ++i)
    Shape(level, "Dumbbell_" + std::to_string(i), P::Cylinder, {5.4f + i * 0.8f, 1.35f, 10.5f}, {0.35f, 0.25f, 0.35f},
          Color::Hex(0x22262E), {0, 0, 90});
}

void DungeonScenery(Node* level) {
  Ground(level, Color::Hex(0x5B5750));
  // A back wall of big stone blocks, in two shades.
  for (int i = 0; i < 11; ++i)
    Shape(level, "Block_" + std::to_string(i), P::Box, {-20.0f + i * 4, 4.5f, 10}, {3.9f, 9, 1.6f},
          i % 2 ? Color::Hex(0x6A655D) : Color::Hex(0x58534C));
  for (int side : {-1, 1}) Shape(level, side < 0 ? "LeftWall" : "RightWall", P::Box, {side * 13.0f, 4.5f, 0}, {1.6f, 9, 20}, Color::Hex(0x4E4A44));
  for (float x : {-7.5f, 7.5f}) Shape(level, "Pillar", P::Cylinder, {x, 4.5f, 6.5f}, {1.3f, 4.5f, 1.3f}, Color::Hex(0x77716A));
  // Torches on the wall.
  for (float x : {-10.0f, -2.5f, 2.5f, 10.0f}) {
    Shape(level, "TorchStick", P::Cylinder, {x, 3.6f, 9.0f}, {0.14f, 0.4f, 0.14f}, Color::Hex(0x4A3322), {-20, 0, 0});
    // A flame: a bowl, a wide orange tongue, a yellow heart and a flickering tip, and a warm
    // glow on the stone behind.
    Shape(level, "TorchBowl", P::Cone, {x, 4.02f, 8.82f}, {0.42f, 0.22f, 0.42f}, Color::Hex(0x2E2A26), {180, 0, 0});
    Glow(level, "Flame", P::Cone, {x, 4.45f, 8.8f}, {0.42f, 0.8f, 0.42f}, Color::Hex(0xFF7A1A))->AddComponent<Flicker>(x);
    Glow(level, "FlameHeart", P::Cone, {x, 4.36f, 8.72f}, {0.24f, 0.5f, 0.24f}, Color::Hex(0xFFD23F))->AddComponent<Flicker>(x + 2);
    Glow(level, "FlameTip", P::Cone, {x + 0.06f, 4.95f, 8.8f}, {0.14f, 0.35f, 0.14f}, Color::Hex(0xFF5A1A), {0, 0, -12})
        ->AddComponent<Flicker>(x + 4);
    Glow(level, "TorchLight", P::Sphere, {x, 4.5f, 9.15f}, {1.3f, 1.6f, 0.05f}, Color{1.0f, 0.7f, 0.3f, 0.14f});
  }
  // A cell: bars in a frame, in front of the wall on either side.
  for (float cx : {-5.5f, 5.5f}) {
    Shape(level, "CellFrame", P::Box, {cx, 3.2f, 8.8f}, {3.4f, 0.25f, 0.25f}, Color::Hex(0x2B2B2E));
    for (int i = 0; i < 7; ++i)
      Shape(level, "Bar", P::Cylinder, {cx - 1.5f + i * 0.5f, 1.6f, 8.8f}, {0.09f, 1.6f, 0.09f}, Color::Hex(0x3A3A3F));
  }
  Shape(level, "Chain", P::Cylinder, {0, 6.5f, 9.1f}, {0.08f, 1.2f, 0.08f}, Color::Hex(0x3A3A3F));
}

void CaveScenery(Node* level) {
  Ground(level, Color::Hex(0x3B3530));
  // Rock walls: big squashed boulders all round the back and sides.
  struct Rock {
    Vec3 at, size;
  };
  const Rock rocks[] = {{{-13, 3, 13}, {10, 9, 7}},  {{0, 4, 17}, {14, 11, 7}}, {{13, 3, 13}, {10, 9, 7}},
                        {{-17, 2, 3}, {7, 8, 12}},   {{17, 2, 3}, {7, 8, 12}},  {{-8, 0.6f, 9}, {2.4f, 1.6f, 2}},
                        {{9, 0.5f, 8.5f}, {2, 1.2f, 1.8f}}, {{-18, 2, -10}, {8, 8, 10}}, {{18, 2, -10}, {8, 8, 10}}};
  int i = 0;
  for (const Rock& r : rocks) {
    Shape(level, "Rock_" + std::to_string(i), P::Sphere, r.at, r.size, i % 2 ? Color::Hex(0x4A423B) : Color::Hex(0x564C43));
    ++i;
  }
  // Glowing crystals in clusters.
  struct Crystal {
    Vec3 at;
    float height, tilt;
    Color color;
  };
  const Color cyan = Color::Hex(0x5EF2FF), violet = Color::Hex(0xC65EFF);
  // The near clusters show only on wide screens; the far ones stand to either side of the fighters,
  // clear of them on a narrow phone.
  const Crystal crystals[] = {{{-7, 0, 8}, 2.6f, 10, cyan},       {{-6.3f, 0, 8.4f}, 1.6f, -18, cyan},
                              {{-7.8f, 0, 7.6f}, 1.2f, 25, violet}, {{7.5f, 0, 7}, 2.2f, -12, violet},
                              {{8.2f, 0, 7.5f}, 1.4f, 20, cyan},     {{4.5f, 0, 11.4f}, 3.0f, 6, cyan},
                              {{4.25f, 0, 12.2f}, 1.8f, -22, violet}, {{-4.3f, 0, 11.5f}, 2.0f, 15, violet},
                              {{-3.8f, 0, 11}, 1.2f, -16, cyan}};
  i = 0;
  for (const Crystal& c : crystals)
    Glow(level, "Crystal_" + std::to_string(i++), P::Cone, {c.at.x, c.height / 2, c.at.z}, {0.6f, c.height, 0.6f}, c.color,
         {0, 0, c.tilt});
}

}  // namespace td::world
