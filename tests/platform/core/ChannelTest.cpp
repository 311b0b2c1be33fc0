/*
 * Checks how a channel delivers to its subscribers, mostly through components that declare
 * reactions in their constructor and hear them once the scene is running. Each reaction appends to
 * one global log, so a test compares the exact order of calls. The component channels are static
 * and shared by all listeners, while the log is cleared before each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Channel.h"
#include "platform/core/Component.h"
#include "platform/core/Engine.h"

namespace td {
namespace {

std::vector<std::string> g_heard;

struct Listener : ComponentOf<Listener> {
  static inline Channel<int> PingAction;
  static inline Channel<> EchoAction;
  std::string label;
  bool publishEcho = false;
  Listener* removeOther = nullptr;

  Listener() {
    Listen(PingAction, &Listener::PingReaction);
    Listen(EchoAction, &Listener::EchoReaction);
  }
  void PingReaction(int v) {
    g_heard.push_back(label + ":ping" + std::to_string(v));
    if (publishEcho) {
      EchoAction.Publish();
      g_heard.push_back(label + ":after-echo");
    }
    // Takes the other listener off the channel while this publication is still going through its
    // subscribers.
    if (removeOther) removeOther->GetNode()->SetActive(false);
  }
  void EchoReaction() { g_heard.push_back(label + ":echo"); }
};

class ChannelTest : public ::testing::Test {
 protected:
  void SetUp() override { g_heard.clear(); }
  Listener* Make(const std::string& label) {
    auto* l = engine.Root()->AddChild(label)->AddComponent<Listener>();
    l->label = label;
    return l;
  }
  Engine engine;
};

TEST_F(ChannelTest, DeliversInSubscriptionOrderAndNestedPublicationsFinishFirst) {
  Listener* a = Make("a");
  Make("b");
  a->publishEcho = true;
  engine.StartScene();
  Listener::PingAction.Publish(7);
  // The echo published inside a's ping reaches both listeners before a continues, and only then
  // does b hear the ping.
  EXPECT_EQ(g_heard, (std::vector<std::string>{"a:ping7", "a:echo", "b:echo", "a:after-echo", "b:ping7"}));
}

TEST_F(ChannelTest, ReactionRemovedDuringPublicationStillRunsThatTime) {
  Listener* a = Make("a");
  Listener* b = Make("b");
  a->removeOther = b;
  engine.StartScene();
  Listener::PingAction.Publish(1);
  Listener::PingAction.Publish(2);
  EXPECT_EQ(g_heard, (std::vector<std::string>{"a:ping1", "b:ping1", "a:ping2"}));
}

TEST_F(ChannelTest, ReactivatedComponentHearsEachPublicationOnce) {
  Listener* a = Make("a");
  engine.StartScene();
  a->GetNode()->SetActive(false);
  a->GetNode()->SetActive(true);
  Listener::PingAction.Publish(3);
  EXPECT_EQ(g_heard, (std::vector<std::string>{"a:ping3"}));
  // A count of 1 shows that leaving and returning did not add a second subscription.
  EXPECT_EQ(Listener::PingAction.Count(), 1u);
}

TEST_F(ChannelTest, EmptyChannelAndUnknownRemovalDoNothing) {
  // On no node and in no engine, so the reactions declared in its constructor are not on the
  // channels.
  Listener stray;
  Listener::EchoAction.Publish();
  Listener::EchoAction.Unsubscribe(&stray, &Listener::EchoReaction);
  EXPECT_TRUE(g_heard.empty());
  EXPECT_EQ(Listener::EchoAction.Count(), 0u);
}

TEST_F(ChannelTest, RemovalIsByInstanceAndOperationExactly) {
  Channel<int> ch;
  Listener a, b;
  a.label = "a";
  b.label = "b";
  ch.Subscribe(&a, &Listener::PingReaction);
  ch.Subscribe(&b, &Listener::PingReaction);
  // Both subscribers use the same method, so only the instance can tell them apart.
  ch.Unsubscribe(&a, &Listener::PingReaction);
  ch.Publish(5);
  EXPECT_EQ(g_heard, (std::vector<std::string>{"b:ping5"}));
}

}  // namespace
}  // namespace td
