// The lanes of Street, Roof and Pier, each class through the same cases: the first half second
// empty, one vehicle at a time per lane, half a second between arrival and launch, arrival at
// exactly 1.0, speeds in bounds and constant, and what Set does to vehicles on the road.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "platform/core/Random.h"
#include "world/TrafficTestSupport.h"
#include "world/Pier.h"
#include "world/Roof.h"
#include "world/Street.h"

namespace td {
namespace {

using traffictest::Rig;
using traffictest::SwitchLog;

// One class's lanes, seen the same way: pool N, lane node N (a route group, or Pier's route).
template <class T>
struct Lanes;
// The index is not checked: any value but 0 falls through to the last lane, here and in the other
// two, so callers must stay below kCount. Pool(i) and Lane(i) must name the same lane, or a test
// would give one lane's vehicles another lane's routes.
template <>
struct Lanes<Street> {
  static constexpr int kCount = 2;
  static constexpr bool kGroups = true;
  static std::vector<Handle<Node>>& Pool(Street& s, int i) { return i == 0 ? s.cars_0 : s.cars_1; }
  static Handle<Node>& Lane(Street& s, int i) { return i == 0 ? s.lane_0 : s.lane_1; }
};
template <>
struct Lanes<Roof> {
  static constexpr int kCount = 3;
  static constexpr bool kGroups = true;
  static std::vector<Handle<Node>>& Pool(Roof& s, int i) { return i == 0 ? s.cars_0 : i == 1 ? s.cars_1 : s.cars_2; }
  static Handle<Node>& Lane(Roof& s, int i) { return i == 0 ? s.road_0 : i == 1 ? s.road_1 : s.road_2; }
};
template <>
struct Lanes<Pier> {
  static constexpr int kCount = 2;
  // Tells SetRoutes to store the route itself in the lane handle, with no group node around it.
  static constexpr bool kGroups = false;
  static std::vector<Handle<Node>>& Pool(Pier& s, int i) { return i == 0 ? s.boats_0 : s.boats_1; }
  static Handle<Node>& Lane(Pier& s, int i) { return i == 0 ? s.lane_0 : s.lane_1; }
};

// The usual order in a test is Build, SetRoutes for any lane that needs another road, Set(true),
// then frames. Results are read from the vehicles' active flags and from their switch logs.
template <class T>
class TrafficLaneTest : public ::testing::Test {
 protected:
  using L = Lanes<T>;
  // Must stay declared before env, whose initialiser already uses the rig's level node.
  Rig rig;
  T* env = rig.level->AddComponent<T>();
  // Plain pointers by lane, kept apart from the class's own pools, so a test can empty one of
  // those and still read the logs of the vehicles that were in it.
  std::vector<std::vector<Node*>> pools;

  // Every lane: `vehicles` in its pool and one route along x at its own depth, `length` long.
  void Build(int vehicles, float length, float speed) {
    // Equal bounds leave no room for chance in the speed, so run times can be worked out by hand.
    env->minMoveSpd = env->maxMoveSpd = speed;
    for (int lane = 0; lane < L::kCount; ++lane) {
      pools.emplace_back();
      for (int v = 0; v < vehicles; ++v) {
        Node* n = rig.Mover("V_" + std::to_string(lane) + "_" + std::to_string(v));
        pools.back().push_back(n);
        L::Pool(*env, lane).emplace_back(n);
      }
      const float z = 10.0f * lane;
      SetRoutes(lane, {{{0, 0, z}, {length, 0, z}}});
    }
    rig.Start();
  }
  // The lane's routes, each given by its way points (Pier takes only the first).
  void SetRoutes(int lane, const std::vector<std::vector<Vec3>>& routes) {
    // Can be called again after Build: the earlier nodes stay in the level, but the lane's handle
    // now points at the new ones. Both branches are compiled for each class, as this is a plain
    // if. The list must not be empty, because the Pier branch takes its front.
    if (L::kGroups) {
      Node* group = rig.level->AddChild("Group_" + std::to_string(lane) + "_" + std::to_string(rig.level->ChildCount()));
      for (size_t r = 0; r < routes.size(); ++r) rig.Route(group, "Route_" + std::to_string(r), routes[r]);
      L::Lane(*env, lane) = group;
    } else {
      L::Lane(*env, lane) = rig.Route(nullptr, "Lane_" + std::to_string(lane), routes.front());
    }
  }
  int ShownIn(int lane) const {
    int n = 0;
    for (const Node* v : pools[static_cast<size_t>(lane)]) n += v->ActiveSelf();
    return n;
  }
  int ShownAnywhere() const {
    int n = 0;
    for (int lane = 0; lane < L::kCount; ++lane) n += ShownIn(lane);
    return n;
  }
  // Every show and hide of a lane's pool, in time order.
  std::vector<traffictest::Switch> LaneSwitches(int lane) const {
    std::vector<traffictest::Switch> all;
    for (const Node* v : pools[static_cast<size_t>(lane)])
      for (const auto& s : Rig::Log(v).switches) all.push_back(s);
    // Stable because a vehicle that arrives in the step of its launch logs a show and a hide at
    // the same time, and they must stay in that order.
    std::stable_sort(all.begin(), all.end(), [](const auto& a, const auto& b) { return a.t < b.t; });
    return all;
  }
};

using LaneClasses = ::testing::Types<Street, Roof, Pier>;
// Each typed test below runs once per class. The fixture's base depends on the type parameter,
// hence this-> and TestFixture:: throughout.
TYPED_TEST_SUITE(TrafficLaneTest, LaneClasses);

TYPED_TEST(TrafficLaneTest, EmptyForHalfASecondThenOneAtATimeWithHalfASecondBetween) {
  this->Build(3, 20, 10);  // 2 s on the road at 60 frames a second
  // Moves the clock on first, so that the pause is measured from Set and not from the scene's
  // start.
  this->rig.Frames(1);
  const double t0 = this->rig.Now();
  this->env->Set(true);
  // 29 frames are 0.483 s, just short of the pause; the launch is due on the thirtieth.
  for (int f = 1; f < 30; ++f) {
    this->rig.Frames(1);
    ASSERT_EQ(this->ShownAnywhere(), 0) << "frame " << f;
  }
  // A cycle is 1.9 s of driving plus 0.5 s of pause, so these 8 s hold at least the six switches
  // asked for below.
  for (int f = 0; f < 8 * 60; ++f) {
    this->rig.Frames(1);
    for (int lane = 0; lane < TestFixture::L::kCount; ++lane) ASSERT_LE(this->ShownIn(lane), 1) << "lane " << lane;
  }
  for (int lane = 0; lane < TestFixture::L::kCount; ++lane) {
    SCOPED_TRACE("lane " + std::to_string(lane));
    const auto switches = this->LaneSwitches(lane);
    ASSERT_GE(switches.size(), 6u);
    EXPECT_TRUE(switches[0].shown);
    EXPECT_NEAR(switches[0].t - t0, 0.5, 1e-6) << "the first launch comes after the first pause";
    for (size_t i = 1; i < switches.size(); ++i) {
      EXPECT_NE(switches[i].shown, switches[i - 1].shown) << "shows and hides alternate";
      const double gap = switches[i].t - switches[i - 1].t;
      if (switches[i].shown) {
        EXPECT_NEAR(gap, 0.5, 1e-6) << "pause after arrival";
      } else {
        // Arrival counts from 1.0 away, so 19 of the 20 units are driven. It is noticed only on a
        // frame, hence the looser tolerance.
        EXPECT_NEAR(gap, 1.9, 2 * kFrame) << "19 units at 10 a second";
      }
    }
  }
}

TYPED_TEST(TrafficLaneTest, AVehicleExactlyTheArrivalDistanceAwayArrivesAtItsLaunch) {
  // Lane 0 ends exactly 1.0 ahead, lane 1 has a single way point; a hair past 1.0 drives on.
  this->Build(1, 1.0f, 3);
  this->SetRoutes(1, {{{0, 0, 10}}});
  this->env->Set(true);
  // The launch falls on frame 30. The extra frame would show a vehicle that stayed on the road.
  this->rig.Frames(31);
  for (int lane = 0; lane < 2; ++lane) {
    const auto s = this->LaneSwitches(lane);
    ASSERT_EQ(s.size(), 2u) << "lane " << lane;
    EXPECT_TRUE(s[0].shown);
    EXPECT_FALSE(s[1].shown);
    EXPECT_EQ(s[0].t, s[1].t) << "shown and hidden in the same step";
    EXPECT_EQ(s[1].pos, s[0].pos) << "it never moved";
  }
  // This makes 59 frames since Set; the next launch is due on frame 60, a full 30 after the first.
  this->rig.Frames(28);
  EXPECT_EQ(this->LaneSwitches(0).size(), 2u) << "then a full pause";
  this->rig.Frames(1);
  EXPECT_EQ(this->LaneSwitches(0).size(), 4u);

  this->SetRoutes(0, {{{0, 0, 0}, {1.01f, 0, 0}}});
  this->env->Set(true);
  // Launched on frame 30 with 1.01 to go, it drives 3/60 = 0.05 by frame 31 and arrives with 0.96
  // left. The four earlier switches make these two numbers 4 and 5.
  this->rig.Frames(31);
  const auto s = this->LaneSwitches(0);
  ASSERT_EQ(s.size(), 6u);
  EXPECT_NEAR(s[5].pos.x - s[4].pos.x, 3 * kFrame, 1e-5) << "1.01 away it drives one step first";
}

TYPED_TEST(TrafficLaneTest, SpeedsStayInTheirBoundsAndDoNotChangeOnTheWay) {
  this->Build(2, 12, 1);
  this->env->minMoveSpd = 4;
  this->env->maxMoveSpd = 9;
  this->env->Set(true);
  std::vector<Vec3> last(this->pools[0].size());
  // Per vehicle: -1 while hidden, -2 on the frame it is first seen, then the speed measured from
  // one frame to the next. Being hidden resets it, so each run is measured afresh.
  std::vector<float> runSpeed(this->pools[0].size(), -1);
  std::set<int> speeds;
  // A run covers 11 units, 1.2 to 2.75 s at these speeds, so with the pauses 40 s give a dozen
  // runs or more.
  for (int f = 0; f < 60 * 40; ++f) {
    this->rig.Frames(1);
    for (size_t v = 0; v < this->pools[0].size(); ++v) {
      Node* n = this->pools[0][v];
      if (!n->ActiveSelf()) {
        runSpeed[v] = -1;
        continue;
      }
      const Vec3 p = n->Position();
      if (runSpeed[v] == -2) runSpeed[v] = Distance(p, last[v]) / static_cast<float>(kFrame);
      else if (runSpeed[v] >= 0) {
        ASSERT_NEAR(Distance(p, last[v]) / kFrame, runSpeed[v], 1e-2) << "constant over the run";
      } else {
        runSpeed[v] = -2;  // launched this frame: measure from the next
      }
      if (runSpeed[v] >= 0) {
        ASSERT_GE(runSpeed[v], 4 - 1e-2);
        ASSERT_LE(runSpeed[v], 9 + 1e-2);
        // Kept in tenths, so 6.32 and 6.34 count as one speed.
        speeds.insert(static_cast<int>(std::lround(runSpeed[v] * 10)));
      }
      last[v] = p;
    }
  }
  EXPECT_GT(speeds.size(), 5u) << "each run draws its own speed";
}

TYPED_TEST(TrafficLaneTest, SetTrueWhileDrivingHidesEveryVehicleAndRestartsFromThePause) {
  this->Build(2, 40, 5);
  this->env->Set(true);
  this->rig.Frames(60);
  ASSERT_EQ(this->ShownAnywhere(), TestFixture::L::kCount);
  this->env->Set(true);
  EXPECT_EQ(this->ShownAnywhere(), 0) << "hidden at once";
  this->rig.Frames(29);
  EXPECT_EQ(this->ShownAnywhere(), 0);
  this->rig.Frames(1);
  EXPECT_EQ(this->ShownAnywhere(), TestFixture::L::kCount);
  for (int lane = 0; lane < TestFixture::L::kCount; ++lane)
    for (Node* v : this->pools[static_cast<size_t>(lane)])
      if (v->ActiveSelf()) {
        // One step is 5/60 = 0.083, while a vehicle that had not gone back would be about 2.5
        // along.
        EXPECT_LT(v->Position().x, 0.2f) << "back at the start";
      }
}

TYPED_TEST(TrafficLaneTest, SetFalseLeavesVehiclesWhereTheyAreAndTheNextSetHidesThem) {
  this->Build(1, 40, 5);
  this->env->Set(true);
  this->rig.Frames(60);
  this->env->Set(false);
  const Vec3 at = this->pools[0][0]->Position();
  this->rig.Frames(120);
  EXPECT_TRUE(this->pools[0][0]->ActiveSelf()) << "still shown";
  EXPECT_EQ(this->pools[0][0]->Position(), at) << "and still";
  this->env->Set(true);
  EXPECT_EQ(this->ShownAnywhere(), 0);
  // Set hides the vehicle but does not move it; it goes back to the start only when launched
  // again.
  EXPECT_EQ(this->pools[0][0]->Position(), at) << "hidden before anything moves";
}

TYPED_TEST(TrafficLaneTest, AVehicleKeepsTheHeadingOfItsRouteStart) {
  this->Build(1, 1, 6);
  this->SetRoutes(0, {{{2, 0, 3}, {-10, 0, 12}}});  // 15 units away, diagonally
  this->env->Set(true);
  this->rig.Frames(31);
  Node* v = this->pools[0][0];
  ASSERT_TRUE(v->ActiveSelf());
  const Vec3 heading = (Vec3{-10, 0, 12} - Vec3{2, 0, 3}).Normalized();
  for (int f = 0; f < 60 && v->ActiveSelf(); ++f) {
    const Vec3 off = v->Position() - Vec3{2, 0, 3};
    // Taking away the part of the offset along the heading leaves the sideways drift.
    EXPECT_LT((off - heading * Dot(off, heading)).Length(), 1e-3f) << "on the line";
    this->rig.Frames(1);
  }
  // The 14 units to arrival take about 140 frames at speed 6. If it never arrived, the last log
  // entry would still be the launch, 15 from the end, and the check below would fail.
  this->rig.FramesUntil([&] { return !v->ActiveSelf(); }, 300);
  const auto& s = Rig::Log(v).switches;
  EXPECT_LE(Distance(s.back().pos, {-10, 0, 12}), 1.0f);
}

TYPED_TEST(TrafficLaneTest, ALaneWithoutVehiclesOrWayPointsOnlyWaits) {
  this->Build(1, 10, 5);
  TestFixture::L::Pool(*this->env, 0).clear();
  // One route with no way points, which for Pier is the lane node itself.
  this->SetRoutes(1, {{}});
  this->env->Set(true);
  this->rig.Frames(600);
  EXPECT_EQ(Rig::Log(this->pools[0][0]).Shows(), 0);
  EXPECT_EQ(Rig::Log(this->pools[1][0]).Shows(), 0);
  // Holds for Roof alone; the other two have no pools[2] to read.
  if (TestFixture::L::kCount > 2) {
    EXPECT_GT(Rig::Log(this->pools[2][0]).Shows(), 1) << "the other lanes go on";
  }
}

// Street and Roof draw one of the group's routes for each launch; Pier's lane is its one route.
TEST(TrafficLaneRoutes, EveryRouteOfAGroupComesUp) {
  Rig rig;
  auto* street = rig.level->AddComponent<Street>();
  street->minMoveSpd = street->maxMoveSpd = 30;
  Node* car = rig.Mover("Car");
  street->cars_0 = {car};
  street->cars_1 = {rig.Mover("Other")};
  Node* group = rig.level->AddChild("Lane_0");
  // The routes differ only in depth, so the z at which the car is shown tells which one was drawn.
  for (int r = 0; r < 3; ++r) rig.Route(group, "R" + std::to_string(r), {{0, 0, 5.0f * r}, {6, 0, 5.0f * r}});
  street->lane_0 = group;
  street->lane_1 = rig.Route(rig.level->AddChild("Lane_1"), "R", {{0, 0, -5}, {6, 0, -5}});
  rig.Start();
  // A fixed seed before the first launch makes the draws the same on each run. At about 0.7 s a
  // cycle, 30 s give some forty draws among three routes.
  rig.engine.Rng().Seed(3);
  street->Set(true);
  rig.Frames(60 * 30);
  std::set<float> depths;
  for (const auto& s : Rig::Log(car).switches)
    if (s.shown) depths.insert(s.pos.z);
  EXPECT_EQ(depths, (std::set<float>{0, 5, 10}));
}

}  // namespace
}  // namespace td
