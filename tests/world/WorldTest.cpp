/*
 * Drives World only through its static actions, InitWorldAction to collect levels and
 * ShowLevelAction to switch them, on a small scene built by hand. WorldScene gives each level type
 * a node, and FakeEnvironment logs the Set calls it receives, which exposes the order of
 * activation and switching. WorldLoadedCounter counts the announcements that follow collecting.
 * Most tests publish InitWorldAction first, because showing a level before that has no effect.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "platform/core/Random.h"
#include "world/IEnvironment.h"
#include "world/Level.h"
#include "world/World.h"

namespace td {
namespace {

// Records every Set with whether its level was active at that moment.
class FakeEnvironment : public Component, public IEnvironment {
 public:
  struct Call {
    bool set;
    bool levelActive;
  };
  std::vector<Call> calls;
  // Reads the node's own active flag during the call, so the log still shows the order after
  // everything has settled.
  void Set(bool _set) override { calls.push_back({_set, GetNode()->ActiveSelf()}); }
};

class WorldLoadedCounter : public Component {
 public:
  int count = 0;
  WorldLoadedCounter() { Listen(GameManager::WorldLoadedAction, &WorldLoadedCounter::Loaded); }

 private:
  void Loaded() { ++count; }
};

// Eleven levels under a nested world; the eight with traffic get an environment, as in the game.
struct WorldScene {
  Engine engine;
  // Subscribes while the scene is being put together, ahead of any InitWorldAction, so no
  // announcement is missed. The engine must be declared first, as these initialisers use it.
  WorldLoadedCounter* counter = engine.Root()->AddComponent<WorldLoadedCounter>();
  Node* worldNode = engine.Root()->AddChild("World");
  World* world = worldNode->AddComponent<World>();
  std::map<LevelType, Node*> levels;
  std::map<LevelType, FakeEnvironment*> envs;

  WorldScene() {
    Node* group = worldNode->AddChild("Group");  // levels need not be direct children
    for (int i = 0; i < EnumCount<LevelType>(); ++i) {
      const auto type = static_cast<LevelType>(i);
      // Odd types go under the group and even ones directly under the world, so collecting has to
      // search deeper than one level.
      Node* n = (i % 2 ? group : worldNode)->AddChild(std::string(EnumName(type)));
      n->AddComponent<Level>()->levelType = type;
      if (type != LevelType::Lobby && type != LevelType::Dungeon && type != LevelType::Cave)
        envs[type] = n->AddComponent<FakeEnvironment>();
      // Leaves just Mars active, a state that differs from what any test shows first, so an
      // unwanted change is visible.
      n->SetActive(type == LevelType::Mars);  // authored states are the scene's business
      levels[type] = n;
    }
    engine.StartScene();
  }
  std::vector<LevelType> Active() const {
    std::vector<LevelType> out;
    for (auto& [type, node] : levels)
      if (node->ActiveSelf()) out.push_back(type);
    return out;
  }
  void ClearCalls() {
    for (auto& [type, env] : envs) env->calls.clear();
  }
};

TEST(WorldTest, CollectsEveryLevelInTreeOrderInactiveOnesIncludedAndShowsNothing) {
  WorldScene s;
  // Starting the scene collects nothing by itself; the list fills only on the action.
  EXPECT_TRUE(s.world->Levels().empty());
  World::InitWorldAction.Publish();
  EXPECT_EQ(s.counter->count, 1);
  std::vector<Level*> got = s.world->Levels();
  ASSERT_EQ(got.size(), 11u);
  EXPECT_EQ(got, s.worldNode->GetComponentsInChildren<Level>());
  EXPECT_EQ(s.Active(), std::vector<LevelType>{LevelType::Mars}) << "collecting keeps the authored states";
  for (auto& [type, env] : s.envs) EXPECT_TRUE(env->calls.empty());

  World::InitWorldAction.Publish();
  // Appending instead of replacing would give 22 here.
  EXPECT_EQ(s.world->Levels().size(), 11u) << "a new collection replaces the old one";
  EXPECT_EQ(s.counter->count, 2);
}

TEST(WorldTest, ShowingALevelActivatesItAloneAndSwitchesEveryEnvironmentAfterItsLevel) {
  WorldScene s;
  World::InitWorldAction.Publish();
  for (LevelType shown : {LevelType::Street, LevelType::Lobby, LevelType::Dungeon, LevelType::Cave, LevelType::Mars}) {
    SCOPED_TRACE(std::string(EnumName(shown)));
    // Drops the calls of earlier rounds, so the size of 1 below means exactly one Set per
    // environment for this show.
    s.ClearCalls();
    World::ShowLevelAction.Publish(shown);
    EXPECT_EQ(s.Active(), std::vector<LevelType>{shown});
    EXPECT_EQ(s.world->ShownLevelType(), shown);
    for (auto& [type, env] : s.envs) {
      ASSERT_EQ(env->calls.size(), 1u) << EnumName(type);
      EXPECT_EQ(env->calls[0].set, type == shown);
      // The shown level must already be active when it gets true, and the others already inactive
      // when they get false. For the lobby, dungeon and cave, which have no environment, all the
      // calls are false.
      EXPECT_EQ(env->calls[0].levelActive, type == shown) << "switched only after its level";
    }
  }
}

TEST(WorldTest, ShowingTheShownLevelAgainRestartsItsEnvironment) {
  WorldScene s;
  World::InitWorldAction.Publish();
  World::ShowLevelAction.Publish(LevelType::Pier);
  World::ShowLevelAction.Publish(LevelType::Pier);
  const auto& calls = s.envs[LevelType::Pier]->calls;
  // The second show is not skipped as unchanged: it sends true again, with no false in between.
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_TRUE(calls[0].set && calls[1].set);
}

TEST(WorldTest, ALevelTypeNoLevelCarriesHidesThemAll) {
  WorldScene s;
  World::InitWorldAction.Publish();
  // 42 lies outside the types 0 to 10. Mars starts active, so an empty result proves it was hidden
  // rather than never shown.
  World::ShowLevelAction.Publish(static_cast<LevelType>(42));
  EXPECT_TRUE(s.Active().empty());
  EXPECT_EQ(s.world->ShownLevelType(), std::nullopt);
}

TEST(WorldTest, AnEnvironmentCountsOnlyOnTheLevelsOwnNode) {
  WorldScene s;
  // The dungeon has no environment of its own, so a search that went into children would find this
  // one and log a call.
  Node* child = s.levels[LevelType::Dungeon]->AddChild("Torches");
  auto* nested = child->AddComponent<FakeEnvironment>();
  World::InitWorldAction.Publish();
  World::ShowLevelAction.Publish(LevelType::Dungeon);
  EXPECT_TRUE(nested->calls.empty());
}

TEST(WorldTest, BeforeCollectingShowingChangesNothing) {
  WorldScene s;
  World::ShowLevelAction.Publish(LevelType::Street);
  // Street stays hidden and Mars stays up, since World has no levels to switch yet.
  EXPECT_EQ(s.Active(), std::vector<LevelType>{LevelType::Mars});
}

TEST(WorldTest, LobbyAndRandomBattleLevelsAlternateAsTheFlowAsks) {
  WorldScene s;
  // A fixed seed makes the draws, and so the counts below, repeatable.
  s.engine.Rng().Seed(7);
  World::InitWorldAction.Publish();
  std::map<LevelType, int> seen;
  for (int battle = 0; battle < 2000; ++battle) {
    World::ShowLevelAction.Publish(LevelType::Lobby);
    ASSERT_EQ(s.Active(), std::vector<LevelType>{LevelType::Lobby});
    // The battle start's draw: 1 to 10, never the lobby.
    const auto level = static_cast<LevelType>(s.engine.Rng().Range(1, 11));
    World::ShowLevelAction.Publish(level);
    ASSERT_EQ(s.Active(), std::vector<LevelType>{level});
    ++seen[level];
  }
  EXPECT_EQ(seen.count(LevelType::Lobby), 0u);
  ASSERT_EQ(seen.size(), 10u);
  // 2000 draws over ten levels average 200 each. The standard deviation is about 13, so a margin
  // of 60 accepts 140 to 260 and still catches a skewed draw.
  for (auto& [type, n] : seen) EXPECT_NEAR(n, 200, 60) << EnumName(type);
}

}  // namespace
}  // namespace td
