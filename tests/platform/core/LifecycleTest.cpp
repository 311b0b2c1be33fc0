/*
 * Drives an Engine through small node trees and checks the exact order in which component
 * callbacks run. Probe writes each callback into the shared g_log as "label.Callback"; a test
 * builds its nodes, starts the scene, runs frames or changes the tree, then compares the whole
 * log. Because the comparison is exact, an extra callback fails a test just as a missing one does.
 * Tests clear the log between phases so that only the step under test is compared. The last test
 * leaves callbacks aside and checks which engine counts as current while several are alive.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/CloneMap.h"
#include "platform/core/Component.h"
#include "platform/core/Engine.h"

namespace td {
namespace {

// Global so that callbacks run by an engine's destructor can still write to it. The fixture's
// engine ends after the test body and may log then, which is why SetUp empties this before the
// next test.
std::vector<std::string> g_log;

struct Probe : ComponentOf<Probe> {
  std::string label;
  Node* target = nullptr;  // a reference a clone must re-point
  void Awake() override { g_log.push_back(label + ".Awake"); }
  void OnEnable() override { g_log.push_back(label + ".OnEnable"); }
  void Start() override { g_log.push_back(label + ".Start"); }
  void Update() override { g_log.push_back(label + ".Update"); }
  void OnDisable() override { g_log.push_back(label + ".OnDisable"); }
  void OnDestroy() override { g_log.push_back(label + ".OnDestroy"); }
  // For a node inside the cloned subtree the map gives its copy; a node outside comes back
  // unchanged. The clone test below checks both.
  void RemapReferences(const CloneMap& map) override { target = map.Map(target); }
};

class LifecycleTest : public ::testing::Test {
 protected:
  void SetUp() override { g_log.clear(); }
  // The label is set only after AddComponent returns, so a callback fired inside that call would
  // be logged without it. The tests therefore add their probes before StartScene.
  Probe* Add(Node* n, const std::string& label) {
    auto* p = n->AddComponent<Probe>();
    p->label = label;
    return p;
  }
  Engine engine;
};

TEST_F(LifecycleTest, SceneStartWakesInHierarchyOrderAndStartsBeforeFirstUpdate) {
  Node* a = engine.Root()->AddChild("a");
  Node* a1 = a->AddChild("a1");
  Node* b = engine.Root()->AddChild("b");
  Node* hidden = engine.Root()->AddChild("hidden");
  hidden->SetActive(false);
  Add(a, "a");
  Add(b, "b");
  // Added after b on purpose: the expected a, a1, b can only come from walking the hierarchy, not
  // from the order in which components were added.
  Add(a1, "a1");
  Add(hidden, "h");
  engine.StartScene();
  // Every Awake comes before the first OnEnable, and "h" is absent because its node is inactive.
  // Start is held back until the first frame.
  EXPECT_EQ(g_log, (std::vector<std::string>{"a.Awake", "a1.Awake", "b.Awake", "a.OnEnable", "a1.OnEnable", "b.OnEnable"}));
  g_log.clear();
  engine.RunFrame(1.0 / 60);
  EXPECT_EQ(g_log, (std::vector<std::string>{"a.Start", "a1.Start", "b.Start", "a.Update", "a1.Update", "b.Update"}));
}

TEST_F(LifecycleTest, ActivatedDuringUpdateStartsOnTheNextFrame) {
  Node* later = engine.Root()->AddChild("later");
  later->SetActive(false);
  Add(later, "later");
  struct Switcher : ComponentOf<Switcher> {
    Node* n = nullptr;
    // Runs in every frame, but the call in the second frame changes nothing, so no further Awake
    // or OnEnable is logged.
    void Update() override { n->SetActive(true); }
  };
  engine.Root()->AddChild("switch")->AddComponent<Switcher>()->n = later;
  engine.StartScene();
  engine.RunFrame(1.0 / 60);
  // Waking and enabling happen within the frame that activates the node, while Start and Update
  // wait for the next one.
  EXPECT_EQ(g_log, (std::vector<std::string>{"later.Awake", "later.OnEnable"}));
  g_log.clear();
  engine.RunFrame(1.0 / 60);
  EXPECT_EQ(g_log, (std::vector<std::string>{"later.Start", "later.Update"}));
}

TEST_F(LifecycleTest, DeactivationDisablesTheSubtreeOnceAndReactivationDoesNotWakeAgain) {
  Node* a = engine.Root()->AddChild("a");
  Add(a, "a");
  Add(a->AddChild("a1"), "a1");
  engine.StartScene();
  g_log.clear();
  a->SetActive(false);
  // The node is already inactive, so this second call must log nothing.
  a->SetActive(false);
  EXPECT_EQ(g_log, (std::vector<std::string>{"a.OnDisable", "a1.OnDisable"}));
  g_log.clear();
  a->SetActive(true);
  // a1 was never switched off itself; it went down and comes back with its parent. No Awake or
  // Start is logged, as both ran or were due only once.
  EXPECT_EQ(g_log, (std::vector<std::string>{"a.OnEnable", "a1.OnEnable"}));
}

TEST_F(LifecycleTest, CloneCopiesTheSubtreeAndRepointsInnerReferences) {
  Node* tmpl = engine.Root()->AddChild("tmpl");
  Node* label = tmpl->AddChild("label");
  label->SetLocalPosition({1, 2, 3});
  Node* outside = engine.Root()->AddChild("outside");
  Probe* p = Add(tmpl, "t");
  p->target = label;
  Probe* q = Add(label, "l");
  q->target = outside;
  // Switched off before the scene starts, so the template's own probes never wake and anything in
  // the log must come from the copy.
  tmpl->SetActive(false);
  engine.StartScene();
  // "outside" serves as the parent of the copy and also as the target of the label's probe, a
  // reference that must not be re-pointed.
  Node* copy = engine.Clone(tmpl, outside);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->Parent(), outside);
  EXPECT_FALSE(copy->ActiveSelf());
  Node* copyLabel = copy->FindChild("label");
  ASSERT_NE(copyLabel, nullptr);
  EXPECT_EQ(copyLabel->LocalPosition(), (Vec3{1, 2, 3}));
  EXPECT_EQ(copy->GetComponent<Probe>()->target, copyLabel);
  EXPECT_EQ(copyLabel->GetComponent<Probe>()->target, outside);
  // Cloning an inactive template runs no callbacks; the copy wakes only when it is activated
  // below, with the labels it took from the template.
  EXPECT_TRUE(g_log.empty());
  copy->SetActive(true);
  EXPECT_EQ(g_log, (std::vector<std::string>{"t.Awake", "l.Awake", "t.OnEnable", "l.OnEnable"}));
}

TEST_F(LifecycleTest, DelayedDestroyWaitsForScaledTimeAndEndsTheFrame) {
  Node* n = engine.Root()->AddChild("fx");
  Add(n, "fx");
  engine.StartScene();
  Handle<Node> handle(n);
  engine.Destroy(n, 0.5);
  engine.Clock().timeScale = 0;
  // Sixty frames are a full second of real time but add nothing to scaled time, so the half-second
  // delay has not begun to run down.
  for (int i = 0; i < 60; ++i) engine.RunFrame(1.0 / 60);
  EXPECT_TRUE(handle);
  engine.Clock().timeScale = 1;
  int frames = 0;
  // The limit of 100 ends the loop even if the node is never destroyed.
  while (handle && frames < 100) {
    engine.RunFrame(1.0 / 60);
    ++frames;
  }
  // 0.5 s at 1/60 s a frame is 30 frames, and the handle must already be empty when the 30th
  // returns.
  EXPECT_EQ(frames, 30);
  EXPECT_FALSE(handle);
  EXPECT_EQ(g_log.back(), "fx.OnDestroy");
  EXPECT_EQ(engine.Root()->FindChild("fx"), nullptr);
}

TEST_F(LifecycleTest, SceneTeardownDisablesAndDestroysEverything) {
  {
    // Lives beside the fixture's engine, which has no probes here. The closing brace destroys it,
    // and what that logs is all that is compared.
    Engine local;
    Add(local.Root()->AddChild("x"), "x");
    local.StartScene();
    g_log.clear();
  }
  EXPECT_EQ(g_log, (std::vector<std::string>{"x.OnDisable", "x.OnDestroy"}));
}

TEST_F(LifecycleTest, ReparentingKeepsTheWorldPlaceAndFollowsActivation) {
  Node* a = engine.Root()->AddChild("a");
  a->SetLocalPosition({10, 0, 0});
  a->SetLocalEulerAngles({0, 90, 0});
  Node* b = engine.Root()->AddChild("b");
  b->SetActive(false);
  Node* c = engine.Root()->AddChild("c");
  c->SetLocalPosition({1, 2, 3});
  Add(c, "c");
  engine.StartScene();
  g_log.clear();
  // With true the world position is kept: c stays at (1, 2, 3) although its new parent sits at x =
  // 10 and is turned 90 degrees, so its local position has to change.
  ASSERT_TRUE(c->SetParent(a, true));
  Vec3 p = c->Position();
  EXPECT_NEAR(p.x, 1, 1e-4);
  EXPECT_NEAR(p.y, 2, 1e-4);
  EXPECT_NEAR(p.z, 3, 1e-4);
  EXPECT_FALSE(a->SetParent(c));  // never its own ancestor
  // With false the local values are kept instead. b was never moved, so local and world x agree
  // afterwards. b is inactive, which gives the single OnDisable; the move under the active a
  // logged nothing.
  c->SetParent(b, false);
  EXPECT_EQ(g_log, (std::vector<std::string>{"c.OnDisable"}));
  EXPECT_EQ(c->LocalPosition().x, c->Position().x);
}

TEST_F(LifecycleTest, SiblingIndexOrdersUpdates) {
  Node* a = engine.Root()->AddChild("a");
  Node* b = engine.Root()->AddChild("b");
  Add(a, "a");
  Add(b, "b");
  engine.StartScene();
  b->SetSiblingIndex(0);
  // The first frame also logs the Start calls, so it is run and discarded to leave only updates
  // for the comparison.
  engine.RunFrame(1.0 / 60);
  g_log.clear();
  engine.RunFrame(1.0 / 60);
  EXPECT_EQ(g_log, (std::vector<std::string>{"b.Update", "a.Update"}));
  EXPECT_EQ(a->SiblingIndex(), 1);
}

// Components without an Update of their own leave the update pass; the pause and quit
// notices still reach them, and the ones that do update keep their order.
TEST_F(LifecycleTest, ComponentsWithoutUpdateStillHearPauseAndQuit) {
  struct Listener : ComponentOf<Listener> {
    void OnApplicationPause(bool paused) override { g_log.push_back(paused ? "paused" : "resumed"); }
    void OnApplicationQuit() override { g_log.push_back("quit"); }
  };
  Node* a = engine.Root()->AddChild("a");
  a->AddComponent<Listener>();
  Add(a->AddChild("a1"), "a1");
  engine.Root()->AddChild("b")->AddComponent<Listener>();
  engine.StartScene();
  for (int i = 0; i < 3; ++i) {
    // Active, inactive, active for i = 0, 1, 2; a1 lies below a and goes in and out with it.
    a->SetActive(i % 2 == 0);  // rebuilds the update pass between frames
    engine.RunFrame(1.0 / 60);
  }
  a->SetActive(true);
  g_log.clear();
  engine.RunFrame(1.0 / 60);
  engine.NotifyPause(true);
  engine.NotifyPause(false);
  engine.NotifyQuit();
  // Each notice reaches both listeners before the next is sent. The probe on a1 overrides neither
  // notice, so it adds only its update.
  EXPECT_EQ(g_log, (std::vector<std::string>{"a1.Update", "paused", "paused", "resumed", "resumed", "quit", "quit"}));
}

// Engines may end in any order (a test's fixture outlives the engine it made for a case, a scene
// swap ends the old one after the new one began): the current one is always one still alive.
TEST(EngineCurrentTest, EndingInAnyOrderLeavesALiveEngineCurrent) {
  struct Case {
    const char* name;
    std::vector<int> endOrder;  // indices of the three engines, begun 0, 1, 2
  };
  for (const Case& c : {Case{"last first", {2, 1, 0}}, Case{"first first", {0, 1, 2}}, Case{"middle first", {1, 0, 2}},
                        Case{"middle, then last", {1, 2, 0}}}) {
    std::vector<std::unique_ptr<Engine>> engines;
    for (int i = 0; i < 3; ++i) engines.push_back(std::make_unique<Engine>());
    for (int i : c.endOrder) {
      // Leaves a null pointer in the slot, so the remaining indices in endOrder stay valid.
      engines[i].reset();
      if (!Engine::HasCurrent()) continue;
      const Engine* current = &Engine::Current();
      EXPECT_TRUE(std::any_of(engines.begin(), engines.end(), [&](const auto& e) { return e.get() == current; })) << c.name;
      // For the order 1, 0, 2 the current engine stays 2 until it ends; for 2, 1, 0 it falls back
      // to 1 and then to 0.
      EXPECT_EQ(current, [&] {  // the newest of those left
        for (int j = 2; j >= 0; --j)
          if (engines[j]) return engines[j].get();
        return static_cast<Engine*>(nullptr);
      }()) << c.name;
    }
    EXPECT_FALSE(Engine::HasCurrent()) << c.name;
  }
}

}  // namespace
}  // namespace td
