/*
 * Builds the world scene through BuildWorld and checks the result: which levels exist, where their
 * meshes stand and which sky the camera shows. BuiltWorld starts the engine and runs one frame
 * before a test looks at anything. The geometry tests turn a mesh into a world box with
 * WorldBounds, and the framing test then projects that box through AcrossTheFrame to horizontal
 * screen positions. The sky tests compare the camera's colours with those of a level's LevelSky,
 * with or without publishing a level change first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "data/DataTestSupport.h"
#include "platform/graphics/Camera.h"
#include "platform/core/Engine.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/core/Node.h"
#include "scene/SceneParts.h"
#include "scene/world/WorldKit.h"
#include "world/Level.h"
#include "world/LevelSky.h"
#include "world/World.h"

namespace td {
namespace {

struct BuiltWorld {
  testing::DataWorld data;
  // Refers to the engine inside data, so data has to stay declared above it: members are
  // initialised in declaration order.
  Engine& engine = data.engine;
  SceneParts parts;
  Camera* camera = nullptr;

  BuiltWorld() {
    parts.engine = &engine;
    parts.dataSO = data.dataSO.get();
    parts.game = engine.Root()->AddChild("Game");
    BuildWorld(parts);
    camera = parts.game->AddChild("Camera")->AddComponent<Camera>();
    engine.StartScene();
    engine.RunFrame(1.0 / 60);
  }
  // Finds hidden levels too, because the component search includes inactive nodes. Returns null
  // when no level has the type.
  Level* LevelOf(LevelType t) const {
    for (Level* l : parts.worldRoot->GetComponentsInChildren<Level>())
      if (l->LevelType() == t) return l;
    return nullptr;
  }
};

// A mesh's box in the world, from the corners of its primitive.
struct Box3 {
  Vec3 lo, hi;
};

// Transforms the eight corners of the primitive's local box and keeps the extremes per axis, so a
// rotated mesh gets the axis-aligned box around it, which can be larger than the mesh. An
// unrotated cube scaled to 2 and centred at x = 3 spans 2 to 4 in x.
Box3 WorldBounds(const Node& node, PrimitiveType type) {
  Vec3 half{0.5f, 0.5f, 0.5f};
  // Capsules and cylinders are two units tall and a plane is a flat ten by ten; the unit cube's
  // half sizes would understate them.
  if (type == PrimitiveType::Capsule || type == PrimitiveType::Cylinder) half.y = 1;
  if (type == PrimitiveType::Plane) half = {5, 0, 5};
  const Mat4 m = node.LocalToWorld();
  // Starts inside out, so the first corner replaces both limits.
  Box3 b{{1e9f, 1e9f, 1e9f}, {-1e9f, -1e9f, -1e9f}};
  for (int i = 0; i < 8; ++i) {
    // Each bit of i picks the sign on one axis: i = 5 is binary 101, which gives +x, -y, +z.
    const Vec3 corner{i & 1 ? half.x : -half.x, i & 2 ? half.y : -half.y, i & 4 ? half.z : -half.z};
    const Vec3 w = m.MultiplyPoint(corner);
    b.lo = {std::min(b.lo.x, w.x), std::min(b.lo.y, w.y), std::min(b.lo.z, w.z)};
    b.hi = {std::max(b.hi.x, w.x), std::max(b.hi.y, w.y), std::max(b.hi.z, w.z)};
  }
  return b;
}

TEST(WorldSceneTest, HoldsOneLevelPerTypeWithSceneryAndItsOwnSky) {
  BuiltWorld w;
  ASSERT_NE(w.parts.world, nullptr);
  ASSERT_EQ(w.parts.world->GetNode(), w.parts.worldRoot);
  std::vector<Level*> levels = w.parts.worldRoot->GetComponentsInChildren<Level>();
  ASSERT_EQ(levels.size(), 11u);
  std::vector<std::pair<float, float>> skies;
  for (int i = 0; i < 11; ++i) {
    const auto type = static_cast<LevelType>(i);
    SCOPED_TRACE(std::string(EnumName(type)));
    EXPECT_EQ(levels[i]->LevelType(), type) << "in the order of the level types";
    EXPECT_GE(levels[i]->GetNode()->GetComponentsInChildren<MeshRenderer>().size(), 8u) << "a few big shapes at least";
    auto* sky = levels[i]->GetNode()->GetComponent<LevelSky>();
    ASSERT_NE(sky, nullptr);
    // Folds a sky into a sortable pair. The weights keep swapped channels apart: a pure red top
    // gives 1, a pure green one 2.
    skies.push_back({sky->top.r + 2 * sky->top.g + 4 * sky->top.b, sky->bottom.r + sky->bottom.g});
    EXPECT_EQ(levels[i]->GetNode()->ActiveSelf(), type == LevelType::Lobby) << "the lobby is up until the first show";
  }
  // unique only drops neighbouring duplicates, so equal pairs must be sorted next to each other
  // first.
  std::sort(skies.begin(), skies.end());
  EXPECT_EQ(std::unique(skies.begin(), skies.end()), skies.end()) << "every level has a sky of its own";
}

TEST(WorldSceneTest, TheArenaFloorIsClearOnEveryLevel) {
  BuiltWorld w;
  for (Level* level : w.parts.worldRoot->GetComponentsInChildren<Level>()) {
    SCOPED_TRACE(std::string(EnumName(level->LevelType())));
    for (MeshRenderer* mesh : level->GetNode()->GetComponentsInChildren<MeshRenderer>()) {
      const Box3 b = WorldBounds(*mesh->GetNode(), mesh->primitive);
      // Where the fighters stand and fight, from knee height up, and the camera's side of it.
      const bool inArena = b.lo.x < world::kArenaHalfWidth && b.hi.x > -world::kArenaHalfWidth &&
                           b.lo.z < world::kArenaBack && b.hi.z > -12 && b.hi.y > 0.3f && b.lo.y < 3.0f;
      EXPECT_FALSE(inArena) << mesh->GetNode()->Name() << " stands in the arena";
    }
  }
}

// Seen from the fight's camera, where a point falls across the frame every portrait screen
// shares (9:16; taller screens only add sky and ground): -1 at the left edge, 1 at the right.
float AcrossTheFrame(Vec3 p) {
  const Vec3 eye{0, 1.5f, -6}, target{0, 0.95f, 0};
  // Unit viewing direction. Its dot product with an offset from the eye is the depth that
  // perspective divides by, not the straight distance.
  const Vec3 f = (target - eye) * (1 / std::sqrt(Dot(target - eye, target - eye)));
  // Half the frame's width at depth 1: tan 29° is about 0.554, times 9/16 gives about 0.312.
  const float halfWidth = std::tan(29.0f * 3.14159265f / 180) * 9 / 16;
  // Valid only for points in front of the eye, where the depth is positive. The point (1.1, 2, 0)
  // is about 5.93 deep, so it lands at 1.1 / 5.93 / 0.312, about 0.6.
  return (p.x - eye.x) / Dot(p - eye, f) / halfWidth;
}

struct FrameSpan {
  float lo = 1e9f, hi = -1e9f;
};
// Needs all eight corners because depth changes the result: a box's near face spreads wider across
// the frame than its far face.
FrameSpan AcrossTheFrame(const Box3& b) {
  FrameSpan s;
  for (int i = 0; i < 8; ++i) {
    const float a = AcrossTheFrame(Vec3{i & 1 ? b.hi.x : b.lo.x, i & 2 ? b.hi.y : b.lo.y, i & 4 ? b.hi.z : b.lo.z});
    s.lo = std::min(s.lo, a);
    s.hi = std::max(s.hi, a);
  }
  return s;
}

// Takes the first mesh whose node has exactly this name, or null when there is none.
const MeshRenderer* MeshNamed(const Level& level, const std::string& name) {
  for (const MeshRenderer* m : level.GetNode()->GetComponentsInChildren<MeshRenderer>())
    if (m->GetNode()->Name() == name) return m;
  return nullptr;
}

TEST(WorldSceneTest, TheLandmarksStandWholeInTheFrameAndTheCavesCrystalsClearOfTheFighters) {
  BuiltWorld w;
  struct Case {
    LevelType level;
    std::vector<std::string> props;
  };
  const Case cases[] = {
      {LevelType::Military, {"Tent_0", "TowerWall", "TowerRoof", "Crate_0", "Crate_1", "Crate_2"}},
      {LevelType::Mars, {"Dome"}},
      {LevelType::Station, {"ClockFace", "ClockRim", "Board"}},
  };
  for (const Case& c : cases) {
    const Level* level = w.LevelOf(c.level);
    ASSERT_NE(level, nullptr);
    for (const std::string& name : c.props) {
      SCOPED_TRACE(std::string(EnumName(c.level)) + "/" + name);
      const MeshRenderer* mesh = MeshNamed(*level, name);
      ASSERT_NE(mesh, nullptr);
      const FrameSpan s = AcrossTheFrame(WorldBounds(*mesh->GetNode(), mesh->primitive));
      EXPECT_GE(s.lo, -1.0f);
      EXPECT_LE(s.hi, 1.0f);
    }
  }
  // The fighters, guard up, from one's back to the other's.
  const FrameSpan fighters = AcrossTheFrame(Box3{{-1.1f, 0, 0}, {1.1f, 2, 0}});
  const Level* cave = w.LevelOf(LevelType::Cave);
  ASSERT_NE(cave, nullptr);
  int inFrame = 0;
  for (const MeshRenderer* mesh : cave->GetNode()->GetComponentsInChildren<MeshRenderer>()) {
    // rfind limited to position 0 can match only at the start, which makes this a prefix test.
    if (mesh->GetNode()->Name().rfind("Crystal_", 0) != 0) continue;
    SCOPED_TRACE(mesh->GetNode()->Name());
    const FrameSpan s = AcrossTheFrame(WorldBounds(*mesh->GetNode(), mesh->primitive));
    // Skips only crystals wholly outside. One that straddles an edge stays in and fails the limits
    // below.
    if (s.hi < -1 || s.lo > 1) continue;  // seen on wide screens only
    ++inFrame;
    EXPECT_TRUE(s.hi < fighters.lo || s.lo > fighters.hi) << "behind the fighters, from " << s.lo << " to " << s.hi;
    EXPECT_GE(s.lo, -1.0f);
    EXPECT_LE(s.hi, 1.0f);
  }
  EXPECT_GE(inFrame, 3) << "a narrow phone sees crystals too";
}

TEST(WorldSceneTest, TheCameraTakesTheSkyOfTheLevelShown) {
  BuiltWorld w;
  World::InitWorldAction.Publish();
  // Starts away from the lobby, whose sky is already up, so a camera that ignored the action would
  // fail at once.
  for (LevelType t : {LevelType::Cave, LevelType::Mars, LevelType::Lobby}) {
    World::ShowLevelAction.Publish(t);
    const auto* sky = w.LevelOf(t)->GetNode()->GetComponent<LevelSky>();
    EXPECT_EQ(w.camera->SkyTop(), sky->top) << EnumName(t);
    EXPECT_EQ(w.camera->SkyBottom(), sky->bottom) << EnumName(t);
  }
}

TEST(WorldSceneTest, TheLobbyAuthoredUpGivesItsSkyFromTheFirstFrame) {
  BuiltWorld w;  // the camera wakes after the world
  EXPECT_EQ(w.camera->SkyTop(), w.LevelOf(LevelType::Lobby)->GetNode()->GetComponent<LevelSky>()->top);
}

TEST(WorldSceneTest, WithoutAGameNodeNothingIsBuilt) {
  // No engine or game node is filled in, so BuildWorld has to return with its outputs still null.
  SceneParts parts;
  BuildWorld(parts);
  EXPECT_EQ(parts.world, nullptr);
  EXPECT_EQ(parts.worldRoot, nullptr);
}

}  // namespace
}  // namespace td
