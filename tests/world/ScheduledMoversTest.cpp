// Airport, Station, Farm, Military and Mars: the first pass at once, the arrival distances, the
// airplane's acceleration, the farm's speeds and pauses, the helicopter's back and forth and the
// rover's alternating tours.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Random.h"
#include "world/Airport.h"
#include "world/Farm.h"
#include "world/Mars.h"
#include "world/Military.h"
#include "world/Station.h"
#include "world/TrafficTestSupport.h"

namespace td {
namespace {

using traffictest::Rig;
using traffictest::Switch;

class ScheduledMoversTest : public ::testing::Test {
 protected:
  Rig rig;
  // Time passes before the first Set, as in the game.
  void Begin() {
    // Components are added to the level before this call, so that starting the rig includes them.
    // The frames after it keep the clock from standing at zero when Set comes.
    rig.Start();
    rig.Frames(3);
  }
};

// The five classes, each with one mover on one route, ready to Set.
struct MoverCase {
  const char* name;
  // How near the last route point a mover must come for the pass to count as finished. The
  // station's trains stop a full unit short, the others a tenth.
  float arrival;
  // Builds the class on the rig's level with the mover and the route; returns the mover.
  std::function<Node*(Rig&, Node* route, float speed, float pause)> build;
};

// Brings the classes to one shape, one mover, one route, a speed and a pause, so the shared tests
// below run on each of them without knowing their field names.
const MoverCase kMovers[] = {
    {"Airport", 0.1f,
     [](Rig& r, Node* route, float speed, float pause) {
       auto* a = r.level->AddComponent<Airport>();
       a->airplane = r.Mover("Airplane");
       a->route = route;
       // Only the speed at the start of a pass. The airplane gains speed as it moves, so the
       // shared tests set bounds on distances instead of exact values.
       a->spd = speed;
       a->period_s = pause;
       return a->airplane.Get();
     }},
    {"Station", 1.0f,
     [](Rig& r, Node* route, float speed, float pause) {
       auto* s = r.level->AddComponent<Station>();
       // A list of one train and one route leaves the random draw a single outcome.
       s->trains = {r.Mover("Train")};
       s->routes = {route};
       s->spd = speed;
       s->period_s = pause;
       return s->trains[0].Get();
     }},
    {"Farm", 0.1f,
     [](Rig& r, Node* route, float speed, float pause) {
       auto* f = r.level->AddComponent<Farm>();
       f->animals = {r.Mover("Dog")};
       f->routes = {route};
       // The first animal runs at highSpd, so the other two speeds do not matter for a herd of
       // one.
       f->highSpd = speed;
       // Equal limits turn the random pause into a fixed one.
       f->minPeriod_s = f->maxPeriod_s = pause;
       return f->animals[0].Get();
     }},
    {"Convoy", 0.1f,
     [](Rig& r, Node* route, float speed, float pause) {
       auto* m = r.level->AddComponent<Military>();
       // Only the convoy's half of the class is filled in here, and only the helicopter's in the
       // next entry, so each also runs with the other missing.
       m->convoy = r.Mover("Convoy");
       m->convoyRoute = route;
       m->convoyMoveSpd = speed;
       m->convoyPeriod_s = pause;
       return m->convoy.Get();
     }},
    {"Helicopter", 0.1f,
     [](Rig& r, Node* route, float speed, float pause) {
       auto* m = r.level->AddComponent<Military>();
       m->helicopter = r.Mover("Helicopter");
       m->helicopterRoute = route;
       m->helicopterMoveSpd = speed;
       m->helicopterPeriod_s = pause;
       return m->helicopter.Get();
     }},
};

// Finds the component by its interface, so a test can call Set without knowing the class.
IEnvironment* EnvironmentOf(Rig& r) { return r.level->GetComponent<IEnvironment>(); }

class EachMoverTest : public ScheduledMoversTest, public ::testing::WithParamInterface<MoverCase> {};
INSTANTIATE_TEST_SUITE_P(Movers, EachMoverTest, ::testing::ValuesIn(kMovers),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(EachMoverTest, TheFirstPassBeginsAtOnceAtTheStartPoint) {
  Node* route = rig.Route(nullptr, "Route", {{1, 0, 2}, {21, 0, 2}});
  Node* mover = GetParam().build(rig, route, 3, 1);
  Begin();
  EnvironmentOf(rig)->Set(true);
  ASSERT_TRUE(mover->ActiveSelf()) << "no pause before the first pass";
  // Set itself may already take the first step, which is 3 / 60 = 0.05 at this speed.
  EXPECT_LE(Distance(mover->Position(), {1, 0, 2}), 3 * kFrame + 1e-5) << "one step from its start";
  // The log keeps the position at the moment of the switch: the mover is put at the start point
  // first and shown after that, so it does not flash elsewhere.
  EXPECT_EQ(Rig::Log(mover).switches.front().pos, (Vec3{1, 0, 2}));
}

TEST_P(EachMoverTest, ArrivesOnTheFirstStepWithinItsArrivalDistanceAndPausesAfter) {
  const float d = GetParam().arrival;
  // Exactly the arrival distance ahead: shown and hidden in the same step, never moved.
  Node* route = rig.Route(nullptr, "Route", {{0, 0, 0}, {d, 0, 0}});
  Node* mover = GetParam().build(rig, route, 3, 1);
  Begin();
  EnvironmentOf(rig)->Set(true);
  // A reference to the live log, so the later size checks see entries added by the frames in
  // between.
  const auto& s = Rig::Log(mover).switches;
  ASSERT_EQ(s.size(), 2u);
  EXPECT_EQ(s[0].t, s[1].t);
  EXPECT_EQ(s[1].pos, s[0].pos);
  // The pause of 1 s is 60 frames. After 59 nothing has changed; the 60th shows and hides the
  // mover again in one step and adds two entries.
  rig.Frames(59);
  EXPECT_EQ(s.size(), 2u) << "the pause follows";
  rig.Frames(1);
  EXPECT_EQ(s.size(), 4u) << "then the next pass";
}

TEST_P(EachMoverTest, DrivesOnWhileFartherThanItsArrivalDistance) {
  // 0.15 farther than the arrival distance, at 3 units a second: three steps of 0.05 to arrive.
  const float d = GetParam().arrival + 0.15f;
  Node* route = rig.Route(nullptr, "Route", {{0, 0, 0}, {d, 0, 0}});
  Node* mover = GetParam().build(rig, route, 3, 1);
  Begin();
  EnvironmentOf(rig)->Set(true);
  rig.FramesUntil([&] { return !mover->ActiveSelf(); }, 60);
  const auto& s = Rig::Log(mover).switches;
  ASSERT_EQ(s.size(), 2u);
  const float left = d - s[1].pos.x;
  EXPECT_LE(left, GetParam().arrival + 1e-5f);
  // The last step begins beyond the arrival distance and covers about 0.05, slightly more for the
  // accelerating airplane. The slack also covers rounding that leaves a mover just outside after
  // three steps and makes it take a fourth.
  EXPECT_GT(left, GetParam().arrival - 0.06f) << "hidden on the first step within reach, not later";
}

TEST_P(EachMoverTest, SetFalseStopsItWhereItIsAndSetTrueStartsAfresh) {
  Node* route = rig.Route(nullptr, "Route", {{0, 0, 0}, {30, 0, 0}});
  Node* mover = GetParam().build(rig, route, 3, 1);
  Begin();
  EnvironmentOf(rig)->Set(true);
  // One second covers only a small part of the 30 units, so Set(false) meets the mover in the
  // middle of a pass.
  rig.Frames(60);
  EnvironmentOf(rig)->Set(false);
  const Vec3 at = mover->Position();
  rig.Frames(60);
  // Stopping ends the movement but does not hide: the mover stays visible where it was.
  EXPECT_TRUE(mover->ActiveSelf());
  EXPECT_EQ(mover->Position(), at);
  EnvironmentOf(rig)->Set(true);
  EXPECT_TRUE(mover->ActiveSelf());
  EXPECT_LT(mover->Position().x, 0.1f) << "back at the start";
  // The three are the first show, the hide made by the restart and the new show.
  EXPECT_EQ(Rig::Log(mover).switches.size(), 3u) << "hidden, then shown for the new pass";
}

// A frame far longer than usual steps right over the arrival zone; the mover must still arrive
// instead of driving on for ever.
TEST_P(EachMoverTest, ALongFrameThatStepsOverTheEndStillEndsThePass) {
  // At about 1.0 a step, a mover at constant speed lands near 5 and then near 6, so the zone of
  // 0.1 around 5.5 is never hit and the pass has to end by noticing that the end was passed. The
  // station's larger reach catches the train at about 5.
  Node* route = rig.Route(nullptr, "Route", {{0, 0, 0}, {5.5f, 0, 0}});
  Node* mover = GetParam().build(rig, route, 4, 1);
  Begin();
  EnvironmentOf(rig)->Set(true);
  // Seven frames, because the pause of 1 s lasts four of them: the mover has arrived by then and
  // the next pass has not begun.
  for (int i = 0; i < 7; ++i) rig.engine.RunFrame(0.25);  // 1.0 a step
  EXPECT_FALSE(mover->ActiveSelf());
  EXPECT_LT(mover->Position().x, 7) << "it stopped right after the end";
}

TEST_F(ScheduledMoversTest, TheAirplaneEndsAPassAtItsSpeedPlusFiveTimesThePassDuration) {
  auto* airport = rig.level->AddComponent<Airport>();
  Node* plane = rig.Mover("Airplane");
  airport->airplane = plane;
  airport->route = rig.Route(nullptr, "Runway", {{0, 0, 0}, {12, 0, 0}});
  airport->spd = 2;
  airport->period_s = 1;
  Begin();
  airport->Set(true);
  // Every step moves at the speed so far, then adds 5 x that step's delta.
  int steps = plane->Position() == Vec3{} ? 0 : 1;
  Vec3 last = plane->Position();
  while (plane->ActiveSelf()) {
    rig.Frames(1);
    // Counts frames that changed the position, so T is the time spent moving and a frame that only
    // hides the plane adds nothing.
    if (plane->Position() != last) ++steps;
    last = plane->Position();
  }
  const double T = steps * kFrame;
  EXPECT_NEAR(airport->CurrentSpeed(), 2 + 5 * T, 1e-3);
  // Without acceleration 11.9 units at 2 a second would take 6 s; 11.9 = 2T + 2.5T^2.
  EXPECT_NEAR(T, (-2 + std::sqrt(4 + 10 * 11.9)) / 5, 0.05);
  rig.FramesUntil([&] { return plane->ActiveSelf(); }, 120);
  EXPECT_EQ(Rig::Log(plane).switches.back().pos, Vec3{}) << "the next pass from the start";
  // At most two steps have been added since the restart, each worth 5 x kFrame. A speed carried
  // over from the last pass would be about 11.
  EXPECT_LE(airport->CurrentSpeed(), 2 + 2 * 5 * kFrame + 1e-4) << "and from spd again";
}

TEST_F(ScheduledMoversTest, TheStationDrawsARouteAndATrainForEveryPass) {
  auto* station = rig.level->AddComponent<Station>();
  station->trains = {rig.Mover("T0"), rig.Mover("T1")};
  station->routes = {rig.Route(nullptr, "A", {{0, 0, 0}, {3, 0, 0}}), rig.Route(nullptr, "B", {{0, 0, 5}, {3, 0, 5}})};
  station->spd = 30;
  station->period_s = 0.2f;
  Begin();
  // A fixed seed makes the drawn sequence the same in each run, so the counts below cannot fail by
  // chance.
  rig.engine.Rng().Seed(11);
  station->Set(true);
  int shown = 0;
  std::vector<int> perTrain(2), perRoute(2);
  // Twenty seconds. A pass needs about 2 units at 30 a second plus the pause of 0.2 s, so there
  // are dozens of passes and more than 5 for each train and route is a low bar.
  for (int f = 0; f < 60 * 20; ++f) {
    rig.Frames(1);
    int now = 0;
    for (int i = 0; i < 2; ++i) now += station->trains[static_cast<size_t>(i)]->ActiveSelf();
    ASSERT_LE(now, 1) << "one train at a time";
    shown = std::max(shown, now);
  }
  for (int i = 0; i < 2; ++i)
    for (const Switch& s : Rig::Log(station->trains[static_cast<size_t>(i)].Get()).switches)
      if (s.shown) {
        ++perTrain[static_cast<size_t>(i)];
        // The position at the show tells the route: A starts at z = 0 and B at z = 5, so anything
        // above 1 is B.
        ++perRoute[s.pos.z > 1 ? 1 : 0];
      }
  for (int i = 0; i < 2; ++i) {
    EXPECT_GT(perTrain[static_cast<size_t>(i)], 5);
    EXPECT_GT(perRoute[static_cast<size_t>(i)], 5);
  }
}

struct FarmSpeedCase {
  int animals;
  std::vector<float> expected;  // speed of the animal at each index
};

class FarmSpeedTest : public ScheduledMoversTest, public ::testing::WithParamInterface<FarmSpeedCase> {};
// With four animals the third and fourth share the lowest speed, which shows that the last speed
// covers the whole rest of the herd.
INSTANTIATE_TEST_SUITE_P(Herds, FarmSpeedTest,
                         ::testing::Values(FarmSpeedCase{1, {6}}, FarmSpeedCase{2, {6, 4}}, FarmSpeedCase{4, {6, 4, 2, 2}}));

TEST_P(FarmSpeedTest, TheFirstAnimalIsFastestTheSecondSlowerTheRestSlowest) {
  auto* farm = rig.level->AddComponent<Farm>();
  for (int i = 0; i < GetParam().animals; ++i) farm->animals.emplace_back(rig.Mover(std::string("A") + std::to_string(i)));
  farm->routes = {rig.Route(nullptr, "Meadow", {{0, 0, 0}, {2, 0, 0}})};
  farm->highSpd = 6;
  farm->midSpd = 4;
  farm->lowSpd = 2;
  farm->minPeriod_s = farm->maxPeriod_s = 0.25f;
  Begin();
  // Fixed, so that which animal is drawn when does not vary between runs.
  rig.engine.Rng().Seed(5);
  farm->Set(true);
  std::vector<int> passes(static_cast<size_t>(GetParam().animals));
  for (int f = 0; f < 60 * 40; ++f) {
    // Read before the frame, because the frame may finish the pass and draw another animal.
    const int id = farm->AnimalId();
    ASSERT_FLOAT_EQ(farm->Speed(), GetParam().expected[static_cast<size_t>(id)]) << "animal " << id;
    Node* a = farm->animals[static_cast<size_t>(id)].Get();
    const Vec3 before = a->Position();
    const bool moving = a->ActiveSelf();
    rig.Frames(1);
    // Measures the step only when the same animal was visible before and after the frame. A frame
    // that starts or ends a pass also moves or hides the animal, and its distance says nothing
    // about speed.
    if (moving && a->ActiveSelf() && farm->AnimalId() == id) {
      ASSERT_NEAR(Distance(a->Position(), before), GetParam().expected[static_cast<size_t>(id)] * kFrame, 1e-4);
    }
    // Counts the frames in which an animal was the chosen one, pauses included, not its passes.
    // The check at the end needs no more than that each was drawn at least once.
    ++passes[static_cast<size_t>(id)];
  }
  for (int n : passes) EXPECT_GT(n, 0);
}

TEST_F(ScheduledMoversTest, EqualFarmPeriodsGiveAFixedPauseBetweenAnimals) {
  auto* farm = rig.level->AddComponent<Farm>();
  Node* dog = rig.Mover("Dog");
  farm->animals = {dog};
  // Shorter than the arrival distance of 0.1, so the dog is shown and hidden in one step and the
  // time between passes is the pause alone.
  farm->routes = {rig.Route(nullptr, "Meadow", {{0, 0, 0}, {0.05f, 0, 0}})};
  farm->minPeriod_s = farm->maxPeriod_s = 0.75f;
  Begin();
  farm->Set(true);
  rig.Frames(60 * 5);
  const auto& s = Rig::Log(dog).switches;
  ASSERT_GE(s.size(), 12u);
  // Even entries are shows and odd ones hides, so this is the time from a hide to the next show.
  // It starts at 2 because the first show has no pause before it.
  for (size_t i = 2; i < s.size(); i += 2) EXPECT_NEAR(s[i].t - s[i - 1].t, 0.75, 1e-6);
}

TEST_F(ScheduledMoversTest, TheHelicopterFliesBackAndForthAndEverySetStartsFirstToLast) {
  auto* military = rig.level->AddComponent<Military>();
  Node* heli = rig.Mover("Helicopter");
  military->helicopter = heli;
  military->helicopterRoute = rig.Route(nullptr, "Sky", {{-3, 5, 10}, {0, 5, 10}, {3, 5, 10}});
  military->helicopterMoveSpd = 12;
  military->helicopterPeriod_s = 0.5f;
  Begin();
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE("after Set(true) number " + std::to_string(round + 1));
    military->Set(true);
    EXPECT_FALSE(military->HelicopterDirLeft());
    // Index of the latest entry. In the second round Set first hides the helicopter that is still
    // flying, so the log has grown by more than the show. A round of 3 passes is complete at 7
    // entries from here: three pairs and the next show.
    const size_t before = Rig::Log(heli).switches.size() - 1;  // the show of the first pass
    ASSERT_TRUE(Rig::Log(heli).switches[before].shown);
    const int passes = round == 0 ? 3 : 2;  // an odd number first, so that the second Set must reset
    while (static_cast<int>(Rig::Log(heli).switches.size() - before) < 2 * passes + 1) rig.Frames(1);
    const auto& s = Rig::Log(heli).switches;
    for (int p = 0; p < passes; ++p) {
      const Switch& start = s[before + 2 * static_cast<size_t>(p)];
      const Switch& end = s[before + 2 * static_cast<size_t>(p) + 1];
      // Even passes start at x = -3 and odd ones at 3; each has to end within the arrival distance
      // of the opposite end.
      const float from = p % 2 == 0 ? -3.0f : 3.0f;
      EXPECT_EQ(start.pos.x, from) << "pass " << p;
      EXPECT_LE(Distance(end.pos, {-from, 5, 10}), 0.1f) << "pass " << p;
    }
    // The flag flips at each arrival: after an odd number of passes it points back.
    rig.Frames(1);
  }
}

TEST_F(ScheduledMoversTest, TheConvoyAndTheHelicopterRunOnTheirOwnTimes) {
  auto* military = rig.level->AddComponent<Military>();
  Node* convoy = rig.Mover("Convoy");
  Node* heli = rig.Mover("Helicopter");
  military->convoy = convoy;
  military->convoyRoute = rig.Route(nullptr, "Road", {{0, 0, 0}, {1.05f, 0, 0}});
  military->convoyPeriod_s = 1;
  military->helicopter = heli;
  // Within the arrival distance, so a flight takes no time and the helicopter's rhythm is its
  // pause of 0.25 s: about 12 shows in 3 s.
  military->helicopterRoute = rig.Route(nullptr, "Sky", {{0, 5, 0}, {0.05f, 5, 0}});
  military->helicopterPeriod_s = 0.25f;
  Begin();
  military->Set(true);
  EXPECT_TRUE(convoy->ActiveSelf()) << "both at once";
  rig.Frames(60 * 3);
  EXPECT_GE(Rig::Log(heli).Shows(), 11);
  // Even with no driving time, a pause of 1 s allows shows at 0, 1, 2 and 3 s at most. If the two
  // shared one timer, one of these bounds would break.
  EXPECT_LE(Rig::Log(convoy).Shows(), 4);
}

TEST_F(ScheduledMoversTest, TheRoverToursTwoThenOneThenOneThenTwoAndIsNeverHidden) {
  auto* mars = rig.level->AddComponent<Mars>();
  Node* rover = rig.Mover("Rover");
  mars->rover = rover;
  Node* triangle = rig.level->AddChild("Triangle");
  // A right triangle with legs of 4, so the corners lie far enough apart that the rover cannot be
  // within 0.1 of two at once.
  const Vec3 corners[] = {{0, 0, 0}, {4, 0, 0}, {0, 0, 4}};
  for (int i = 0; i < 3; ++i) triangle->AddChild("C" + std::to_string(i))->SetPosition(corners[i]);
  mars->route = triangle;
  mars->spd = 6;
  mars->period_s = 1;
  Begin();
  mars->Set(true);
  ASSERT_TRUE(rover->ActiveSelf());
  EXPECT_FALSE(mars->ClockwiseDir());
  // The corners in the order the rover reaches them.
  std::vector<int> visits;
  // The rover starts at corner 0, which must not count as a visit before it has left and come
  // back.
  int near = 0;
  // A tour is about 4 + 5.66 + 4 = 13.66 units, so 2.3 s at speed 6, plus 1 s of rest. Twelve
  // seconds hold more than the two tours needed for six visits.
  for (int f = 0; f < 60 * 12; ++f) {
    rig.Frames(1);
    ASSERT_TRUE(rover->ActiveSelf()) << "never hidden, pauses included";
    ASSERT_NEAR(rover->Position().y, 0, 1e-5);
    int at = -1;
    for (int c = 0; c < 3; ++c)
      if (Distance(rover->Position(), corners[c]) <= 0.1f + 1e-5f) at = c;
    // A corner is noted once on arrival; the frames spent within its reach or resting there repeat
    // the same index and are skipped.
    if (at >= 0 && at != near && (visits.empty() || visits.back() != at)) visits.push_back(at);
    if (at >= 0) near = at;
  }
  ASSERT_GE(visits.size(), 6u);
  // The first tour visits 2, 1, 0 and the second 1, 2, 0, so the direction changes between tours
  // and both end at corner 0.
  EXPECT_EQ(std::vector<int>(visits.begin(), visits.begin() + 6), (std::vector<int>{2, 1, 0, 1, 2, 0}));
  mars->Set(true);
  EXPECT_FALSE(mars->ClockwiseDir()) << "every Set starts with corners 2, 1";
  EXPECT_LE(Distance(rover->Position(), corners[0]), 6 * kFrame + 1e-5) << "from corner 0";
  // Closer to corner 2 than the leg's full length of 4, so the first step has gone towards it.
  EXPECT_LT(Distance(rover->Position(), corners[2]), 4) << "towards corner 2";
}

TEST_F(ScheduledMoversTest, TheRoverRestsAtCornerZeroBetweenTours) {
  auto* mars = rig.level->AddComponent<Mars>();
  Node* rover = rig.Mover("Rover");
  mars->rover = rover;
  Node* triangle = rig.level->AddChild("Triangle");
  for (Vec3 c : {Vec3{0, 0, 0}, Vec3{1, 0, 0}, Vec3{0, 0, 1}}) triangle->AddChild("C")->SetPosition(c);
  mars->route = triangle;
  mars->spd = 6;
  mars->period_s = 2;
  Begin();
  mars->Set(true);
  // The flag flips when a tour ends, so it marks the first frame of the rest.
  rig.FramesUntil([&] { return mars->ClockwiseDir(); }, 600);  // the first tour is over
  const Vec3 rest = rover->Position();
  EXPECT_LE(Distance(rest, {0, 0, 0}), 0.1f);
  // One frame less than the pause of 2 s, which is 120 frames. The two frames after it reach 121
  // and leave room for rounding at the boundary.
  rig.Frames(119);
  EXPECT_EQ(rover->Position(), rest) << "still during the pause";
  rig.Frames(2);
  EXPECT_NE(rover->Position(), rest);
}

TEST_F(ScheduledMoversTest, MissingObjectsOrRoutesNeverStopTheFrame) {
  rig.level->AddComponent<Airport>();
  auto* station = rig.level->AddComponent<Station>();
  // A route with no points and no train to run on it, so neither half of the draw has anything to
  // pick.
  station->routes = {rig.Route(nullptr, "Empty", {})};
  rig.level->AddComponent<Farm>();
  rig.level->AddComponent<Military>();
  auto* mars = rig.level->AddComponent<Mars>();
  mars->rover = rig.Mover("Rover");
  mars->route = rig.Route(nullptr, "TwoCorners", {{0, 0, 0}, {1, 0, 0}});
  Begin();
  // Reached through the interface, so each class on the level gets its Set with something missing.
  for (IEnvironment* e : rig.level->GetComponentsInChildren<IEnvironment>()) e->Set(true);
  rig.Frames(120);
  // The rover itself is present; only the third corner is missing, and that alone must keep the
  // tour from starting.
  EXPECT_FALSE(mars->rover->ActiveSelf()) << "no triangle, no tour";
}

}  // namespace
}  // namespace td
