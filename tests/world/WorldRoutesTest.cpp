// The authored traffic: the right environment on each level's node, and every route of every
// level bringing its mover within the arrival distance at 60 frames a second, with nothing to
// save it but the arrival test itself (a mover that never arrives would drive for ever).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "scene/SceneParts.h"
#include "scene/world/WorldKit.h"
#include "world/Airport.h"
#include "world/Farm.h"
#include "world/IMovers.h"
#include "world/Level.h"
#include "world/Mars.h"
#include "world/Military.h"
#include "world/Pier.h"
#include "world/Roof.h"
#include "world/Station.h"
#include "world/Street.h"
#include "world/World.h"

namespace td {
namespace {

constexpr float kStep = 1.0f / 60;

struct Built {
  Engine engine;
  SceneParts parts;
  Built() {
    parts.engine = &engine;
    parts.game = engine.Root()->AddChild("Game");
    BuildWorld(parts);
    engine.StartScene();
  }
  Node* LevelNode(LevelType t) const {
    for (Level* l : parts.worldRoot->GetComponentsInChildren<Level>())
      if (l->LevelType() == t) return l->GetNode();
    return nullptr;
  }
};

// One straight drive as the game makes it: from a start (position and heading), speed and
// acceleration, to an end point and its arrival distance.
struct Drive {
  std::string what;
  Vec3 from, heading, to;
  float speed, acceleration, arrival;
};

// Steps the drive at 60 frames a second with only the arrival test; the distance left when it
// arrives, or a negative number if the end went by (or never came) without an arrival.
float Simulate(const Drive& d, Vec3* arrivedAt = nullptr) {
  Vec3 p = d.from;
  float v = d.speed;
  for (int step = 0; step < 60 * 600; ++step) {
    const float left = Distance(p, d.to);
    if (left <= d.arrival) {
      if (arrivedAt) *arrivedAt = p;
      return left;
    }
    if (Dot(d.to - p, d.heading) < 0) return -1;  // gone by
    p += d.heading * (v * kStep);
    v += d.acceleration * kStep;
  }
  return -1;
}

Drive Straight(const std::string& what, const Node* route, bool backwards, float speed, float arrival, float accel = 0) {
  const Node* first = route->Child(backwards ? route->ChildCount() - 1 : 0);
  const Node* last = route->Child(backwards ? 0 : route->ChildCount() - 1);
  return {what, first->Position(), first->Forward(), last->Position(), speed, accel, arrival};
}

void AddGroup(std::vector<Drive>& out, const std::string& what, const Node* group, float speed) {
  ASSERT_NE(group, nullptr) << what;
  ASSERT_GT(group->ChildCount(), 0u) << what;
  for (size_t i = 0; i < group->ChildCount(); ++i)
    out.push_back(Straight(what + " route " + std::to_string(i), group->Child(i), false, speed, 1.0f));
}

// Every drive an environment can make, at its fastest.
std::vector<Drive> DrivesOf(const Node* level) {
  std::vector<Drive> out;
  if (auto* s = level->GetComponent<Street>()) {
    AddGroup(out, "lane 0", s->lane_0.Get(), s->maxMoveSpd);
    AddGroup(out, "lane 1", s->lane_1.Get(), s->maxMoveSpd);
  }
  if (auto* r = level->GetComponent<Roof>()) {
    AddGroup(out, "road 0", r->road_0.Get(), r->maxMoveSpd);
    AddGroup(out, "road 1", r->road_1.Get(), r->maxMoveSpd);
    AddGroup(out, "road 2", r->road_2.Get(), r->maxMoveSpd);
  }
  if (auto* p = level->GetComponent<Pier>()) {
    out.push_back(Straight("lane 0", p->lane_0.Get(), false, p->maxMoveSpd, 1.0f));
    out.push_back(Straight("lane 1", p->lane_1.Get(), false, p->maxMoveSpd, 1.0f));
  }
  if (auto* s = level->GetComponent<Station>())
    for (size_t i = 0; i < s->routes.size(); ++i)
      out.push_back(Straight("track " + std::to_string(i), s->routes[i].Get(), false, s->spd, Station::kArrivalDistance));
  if (auto* a = level->GetComponent<Airport>())
    out.push_back(Straight("runway", a->route.Get(), false, a->spd, Airport::kArrivalDistance, Airport::kAcceleration));
  if (auto* f = level->GetComponent<Farm>())
    for (size_t i = 0; i < f->routes.size(); ++i)
      out.push_back(Straight("meadow " + std::to_string(i), f->routes[i].Get(), false,
                             std::max({f->highSpd, f->midSpd, f->lowSpd}), Farm::kArrivalDistance));
  if (auto* m = level->GetComponent<Military>()) {
    out.push_back(Straight("convoy", m->convoyRoute.Get(), false, m->convoyMoveSpd, Military::kArrivalDistance));
    out.push_back(Straight("helicopter out", m->helicopterRoute.Get(), false, m->helicopterMoveSpd, Military::kArrivalDistance));
    out.push_back(Straight("helicopter back", m->helicopterRoute.Get(), true, m->helicopterMoveSpd, Military::kArrivalDistance));
  }
  return out;
}

struct Expected {
  LevelType level;
  const char* environment;  // null: none
  bool (*is)(const Node*);
};

template <class T>
bool Has(const Node* n) {
  return n->GetComponent<T>() != nullptr;
}
bool None(const Node* n) { return n->GetComponent<IEnvironment>() == nullptr; }
size_t EnvironmentsOn(const Node* n) {
  size_t count = 0;
  for (size_t i = 0; i < n->ComponentCount(); ++i) count += dynamic_cast<IEnvironment*>(n->ComponentAt(i)) != nullptr;
  return count;
}

const Expected kExpected[] = {
    {LevelType::Lobby, nullptr, None},          {LevelType::Street, "Street", Has<Street>},
    {LevelType::Airport, "Airport", Has<Airport>}, {LevelType::Dungeon, nullptr, None},
    {LevelType::Farm, "Farm", Has<Farm>},       {LevelType::Military, "Military", Has<Military>},
    {LevelType::Pier, "Pier", Has<Pier>},       {LevelType::Cave, nullptr, None},
    {LevelType::Roof, "Roof", Has<Roof>},       {LevelType::Station, "Station", Has<Station>},
    {LevelType::Mars, "Mars", Has<Mars>},
};

TEST(WorldRoutesTest, EachLevelCarriesItsOwnEnvironmentOnItsOwnNode) {
  Built w;
  for (const Expected& e : kExpected) {
    const Node* level = w.LevelNode(e.level);
    ASSERT_NE(level, nullptr);
    EXPECT_TRUE(e.is(level)) << EnumName(e.level);
    EXPECT_EQ(EnvironmentsOn(level), e.environment ? 1u : 0u) << EnumName(e.level);
  }
}

TEST(WorldRoutesTest, EveryRouteBringsItsMoverWithinTheArrivalDistance) {
  Built w;
  int drives = 0;
  for (const Expected& e : kExpected) {
    const Node* level = w.LevelNode(e.level);
    for (const Drive& d : DrivesOf(level)) {
      SCOPED_TRACE(std::string(EnumName(e.level)) + " " + d.what);
      ++drives;
      EXPECT_GE(Simulate(d), 0) << "it would never arrive";
      // Behind the fighters all the way: both ends are past the arena's back.
      EXPECT_GT(std::min(d.from.z, d.to.z), world::kArenaBack + 1);
    }
  }
  EXPECT_GE(drives, 20);
}

TEST(WorldRoutesTest, TheRoverEndsEveryLegOfBothToursAtItsCorner) {
  Built w;
  const auto* mars = w.LevelNode(LevelType::Mars)->GetComponent<Mars>();
  ASSERT_NE(mars, nullptr);
  const Node* triangle = mars->route.Get();
  ASSERT_GE(triangle->ChildCount(), 3u);
  Vec3 at = triangle->Child(0)->Position();
  for (int corner : {2, 1, 0, 1, 2, 0}) {
    SCOPED_TRACE("to corner " + std::to_string(corner));
    const Vec3 to = triangle->Child(static_cast<size_t>(corner))->Position();
    EXPECT_NEAR(to.y, at.y, 1e-4) << "the corners lie at the rover's height";
    const Vec3 heading = Vec3{to.x - at.x, 0, to.z - at.z}.Normalized();
    ASSERT_GE(Simulate({"leg", at, heading, to, mars->spd, 0, Mars::kArrivalDistance}, &at), 0);
    EXPECT_GT(to.z, world::kArenaBack + 1);
  }
}

TEST(WorldRoutesTest, EveryMoverStartsHiddenAndEveryPoolHoldsDistinctObjects) {
  Built w;
  for (const Expected& e : kExpected) {
    const auto* movers = w.LevelNode(e.level)->GetComponent<IMovers>();
    if (!e.environment) continue;
    ASSERT_NE(movers, nullptr) << EnumName(e.level);
    std::vector<const Node*> nodes;
    movers->Movers(nodes);
    EXPECT_FALSE(nodes.empty());
    for (const Node* n : nodes) EXPECT_FALSE(n->ActiveSelf()) << EnumName(e.level) << " " << n->Name();
    std::vector<const Node*> sorted = nodes;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(std::unique(sorted.begin(), sorted.end()), sorted.end()) << EnumName(e.level);
  }
}

// Shown through the world as in the game, every level's traffic keeps coming for a minute.
TEST(WorldRoutesTest, ShownLevelsKeepTheirTrafficComingAndHiddenOnesStandStill) {
  Built w;
  World::InitWorldAction.Publish();
  for (const Expected& e : kExpected) {
    if (!e.environment) continue;
    SCOPED_TRACE(EnumName(e.level));
    World::ShowLevelAction.Publish(e.level);
    std::vector<const Node*> nodes;
    w.LevelNode(e.level)->GetComponent<IMovers>()->Movers(nodes);
    int shownFrames = 0, launches = 0;
    std::vector<bool> was(nodes.size(), false);
    for (int f = 0; f < 60 * 60; ++f) {
      w.engine.RunFrame(kStep);
      for (size_t i = 0; i < nodes.size(); ++i) {
        const bool now = nodes[i]->ActiveInHierarchy();
        shownFrames += now;
        launches += now && !was[i];
        was[i] = now;
      }
    }
    if (e.level == LevelType::Mars) {
      EXPECT_EQ(shownFrames, 60 * 60) << "the rover never leaves";
    } else {
      EXPECT_GE(launches, 3) << "passes keep coming";
      EXPECT_GT(shownFrames, 60 * 20) << "something is on the move most of the time";
    }
  }
  // The lobby stops them all: nothing moves any more, shown or not.
  World::ShowLevelAction.Publish(LevelType::Lobby);
  std::vector<const Node*> all;
  for (IMovers* m : w.parts.worldRoot->GetComponentsInChildren<IMovers>()) m->Movers(all);
  std::vector<Vec3> before;
  for (const Node* n : all) before.push_back(n->Position());
  for (int f = 0; f < 120; ++f) w.engine.RunFrame(kStep);
  for (size_t i = 0; i < all.size(); ++i) EXPECT_EQ(all[i]->Position(), before[i]) << all[i]->Name();
}

}  // namespace
}  // namespace td

namespace td {
namespace {

// Seen from the fight's camera (the centre point of view), how far above a fighter's head, as
// an angle, a point is that passes behind the middle of the fight.
float AboveTheHeads(Vec3 p) {
  const Vec3 eye{0, 1.5f, -6};
  const Vec3 headTop{0, 1.95f, 0};
  return std::atan2(p.y - eye.y, p.z - eye.z) - std::atan2(headTop.y - eye.y, headTop.z - eye.z);
}

// A route's point where it crosses x = 0.
Vec3 AtTheMiddle(const Node* route) {
  const Vec3 a = route->Child(0)->Position(), b = route->Child(route->ChildCount() - 1)->Position();
  const float t = std::fabs(b.x - a.x) > 1e-4f ? (0 - a.x) / (b.x - a.x) : 0.5f;
  return a + (b - a) * t;
}

TEST(WorldRoutesTest, ThePlaneAndTheRoofsCarsCrossTheMiddleOverTheFightersHeadsNotBehindTheirFists) {
  Built w;
  const auto* airport = w.LevelNode(LevelType::Airport)->GetComponent<Airport>();
  ASSERT_NE(airport, nullptr);
  EXPECT_GT(AboveTheHeads(AtTheMiddle(airport->route.Get())), 0.02f) << "the plane's wheels";
  const auto* roof = w.LevelNode(LevelType::Roof)->GetComponent<Roof>();
  ASSERT_NE(roof, nullptr);
  for (const Node* road : {roof->road_0.Get(), roof->road_1.Get(), roof->road_2.Get()}) {
    ASSERT_NE(road, nullptr);
    for (size_t i = 0; i < road->ChildCount(); ++i)
      EXPECT_GT(AboveTheHeads(AtTheMiddle(road->Child(i))), 0.0f) << road->Name() << " lane " << i << ": a car's wheels";
  }
}

}  // namespace
}  // namespace td
