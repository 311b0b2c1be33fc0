// Reactions a component declares once: on their channels exactly while it is active, in the
// order declared, bound to whichever copy is active.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Channel.h"
#include "platform/core/Component.h"
#include "platform/core/Engine.h"

namespace td {
namespace {

std::vector<std::string> g_hearerLog;

// Declares two different ping reactions with an echo between them and repeats the first, so one
// active hearer accounts for two entries on the ping channel and one on the echo channel.
struct Hearer : ComponentOf<Hearer> {
  static inline Channel<int> PingAction;
  static inline Channel<> EchoAction;
  std::string label;
  bool publishInHooks = false;

  Hearer() {
    Listen(PingAction, &Hearer::FirstPing);
    Listen(EchoAction, &Hearer::Echo);
    Listen(PingAction, &Hearer::SecondPing);
    Listen(PingAction, &Hearer::FirstPing);  // again: still heard once
  }
  // Declares one more while active: it joins at once and leaves with the others.
  void ListenLate() { Listen(EchoAction, &Hearer::LateEcho); }

  void OnEnable() override {
    // Publishing from inside the hook shows whether this component's own reactions are on the
    // channel at that moment.
    if (publishInHooks) EchoAction.Publish();
  }
  void OnDisable() override {
    if (publishInHooks) EchoAction.Publish();
  }
  void FirstPing(int v) { g_hearerLog.push_back(label + ":first" + std::to_string(v)); }
  void SecondPing(int v) { g_hearerLog.push_back(label + ":second" + std::to_string(v)); }
  void Echo() { g_hearerLog.push_back(label + ":echo"); }
  void LateEcho() { g_hearerLog.push_back(label + ":late"); }
};

using HearerLog = std::vector<std::string>;

// The engine is local to each test, not a member, so it is already gone when TearDown checks the
// static channels. A subscription left behind would otherwise leak into the next test.
class ComponentReactionsTest : public ::testing::Test {
 protected:
  void SetUp() override { g_hearerLog.clear(); }
  void TearDown() override {
    // Whatever a test left running, the engine's end takes every reaction off.
    EXPECT_EQ(Hearer::PingAction.Count(), 0u);
    EXPECT_EQ(Hearer::EchoAction.Count(), 0u);
  }
  Hearer* Make(Engine& e, const std::string& label) {
    auto* h = e.Root()->AddChild(label)->AddComponent<Hearer>();
    h->label = label;
    return h;
  }
  HearerLog Ping(int v) {
    // Clears first, so the result holds only this round. All ping entries come before the echo
    // ones because the channels are published one after the other.
    g_hearerLog.clear();
    Hearer::PingAction.Publish(v);
    Hearer::EchoAction.Publish();
    return g_hearerLog;
  }
};

TEST_F(ComponentReactionsTest, JoinInDeclaredOrderOnlyOnceTheSceneStarts) {
  Engine engine;
  Make(engine, "a");
  Make(engine, "b");
  EXPECT_EQ(Ping(1), HearerLog{});  // built, not started: no hook has run
  engine.StartScene();
  // Two hearers with two distinct ping reactions each; the repeated declaration adds nothing.
  EXPECT_EQ(Hearer::PingAction.Count(), 4u);
  EXPECT_EQ(Ping(2), (HearerLog{"a:first2", "a:second2", "b:first2", "b:second2", "a:echo", "b:echo"}));
}

// Every way of going inactive and back: each leaves the channels, and coming back joins them
// once, behind those that stayed.
TEST_F(ComponentReactionsTest, LeaveWhileInactiveAndComeBackOnceAtTheEnd) {
  struct Case {
    const char* name;
    void (*off)(Hearer&);
    void (*on)(Hearer&);
  };
  const Case cases[] = {
      {"disabled", [](Hearer& h) { h.SetEnabled(false); }, [](Hearer& h) { h.SetEnabled(true); }},
      {"node deactivated", [](Hearer& h) { h.GetNode()->SetActive(false); },
       [](Hearer& h) { h.GetNode()->SetActive(true); }},
      {"parent deactivated", [](Hearer& h) { h.GetNode()->Parent()->SetActive(false); },
       [](Hearer& h) { h.GetNode()->Parent()->SetActive(true); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh engine for each case takes its subscriptions with it, so every case starts from
    // empty channels.
    Engine engine;
    // The group holds a alone, so deactivating the parent silences a and leaves b, which sits
    // under the root, untouched.
    Node* group = engine.Root()->AddChild("group");
    auto* a = group->AddChild("a")->AddComponent<Hearer>();
    a->label = "a";
    Make(engine, "b");
    engine.StartScene();
    c.off(*a);
    // Switching off twice, and on twice below, must act like doing it once. A second join would
    // raise the count above 4.
    c.off(*a);
    EXPECT_EQ(Ping(1), (HearerLog{"b:first1", "b:second1", "b:echo"}));
    c.on(*a);
    c.on(*a);
    EXPECT_EQ(Hearer::PingAction.Count(), 4u);
    // Now b comes first on both channels: a has lost its early place and joined again at the end,
    // with its own declared order kept.
    EXPECT_EQ(Ping(2), (HearerLog{"b:first2", "b:second2", "a:first2", "a:second2", "b:echo", "a:echo"}));
  }
}

TEST_F(ComponentReactionsTest, JoinedBeforeOnEnableAndLeftBeforeOnDisable) {
  Engine engine;
  Hearer* a = Make(engine, "a");
  a->publishInHooks = true;
  engine.StartScene();
  // The echo published in OnEnable is heard by its own publisher, so the reactions had joined
  // before the hook ran.
  EXPECT_EQ(g_hearerLog, HearerLog{"a:echo"});
  g_hearerLog.clear();
  a->SetEnabled(false);
  // OnDisable publishes as well, but the reactions have already left, so nothing is logged.
  EXPECT_EQ(g_hearerLog, HearerLog{});
}

TEST_F(ComponentReactionsTest, OneDeclaredWhileActiveJoinsAtOnceAndLeavesWithTheRest) {
  Engine engine;
  Hearer* a = Make(engine, "a");
  engine.StartScene();
  a->ListenLate();
  EXPECT_EQ(Ping(1), (HearerLog{"a:first1", "a:second1", "a:echo", "a:late"}));
  a->SetEnabled(false);
  EXPECT_EQ(Ping(2), HearerLog{});
  a->SetEnabled(true);
  // The late reaction is now part of the declared set: it comes back with the others, once and
  // still last.
  EXPECT_EQ(Ping(3), (HearerLog{"a:first3", "a:second3", "a:echo", "a:late"}));
}

TEST_F(ComponentReactionsTest, ACloneHearsAsItselfAndOutlivesTheTemplate) {
  Engine engine;
  Hearer* original = Make(engine, "original");
  engine.StartScene();
  Node* copyNode = engine.Clone(original->GetNode(), engine.Root());
  // Labelled only after cloning. Entries under this name prove that the copy's reactions are bound
  // to the copy and not to the template.
  copyNode->GetComponent<Hearer>()->label = "copy";
  EXPECT_EQ(Ping(1), (HearerLog{"original:first1", "original:second1", "copy:first1", "copy:second1", "original:echo",
                            "copy:echo"}));
  engine.Destroy(original->GetNode());
  // Runs a frame before checking, so the test does not depend on Destroy taking effect at once.
  engine.RunFrame(1.0 / 60);
  EXPECT_EQ(Ping(2), (HearerLog{"copy:first2", "copy:second2", "copy:echo"}));
}

TEST_F(ComponentReactionsTest, ACloneMadeOfAnInactiveTemplateJoinsWhenItIsActive) {
  Engine engine;
  Hearer* original = Make(engine, "original");
  original->GetNode()->SetActive(false);
  engine.StartScene();
  Node* copyNode = engine.Clone(original->GetNode(), engine.Root());
  copyNode->GetComponent<Hearer>()->label = "copy";
  // Neither is heard: the template is inactive, and the copy has inherited that state until it is
  // activated itself.
  EXPECT_EQ(Ping(1), HearerLog{});
  copyNode->SetActive(true);
  EXPECT_EQ(Ping(2), (HearerLog{"copy:first2", "copy:second2", "copy:echo"}));
}

TEST_F(ComponentReactionsTest, DestroyedWhileActiveLeavesNothingBehind) {
  Engine engine;
  Hearer* a = Make(engine, "a");
  Node* parent = engine.Root()->AddChild("parent");
  // This hearer is destroyed only through its parent, so removal has to reach down the tree. It
  // and the first one make up the four ping entries.
  parent->AddChild("child")->AddComponent<Hearer>();
  engine.StartScene();
  ASSERT_EQ(Hearer::PingAction.Count(), 4u);
  engine.Destroy(a->GetNode());
  engine.Destroy(parent);
  engine.RunFrame(1.0 / 60);
  EXPECT_EQ(Hearer::PingAction.Count(), 0u);
  EXPECT_EQ(Hearer::EchoAction.Count(), 0u);
}

TEST_F(ComponentReactionsTest, TheEngineGoingLeavesNothingBehind) {
  {
    Engine engine;
    Make(engine, "a");
    engine.StartScene();
    // Confirms there was a subscription to remove, or the zero counts below would prove nothing.
    ASSERT_EQ(Hearer::EchoAction.Count(), 1u);
  }
  EXPECT_EQ(Hearer::PingAction.Count(), 0u);
  EXPECT_EQ(Hearer::EchoAction.Count(), 0u);
}

}  // namespace
}  // namespace td
