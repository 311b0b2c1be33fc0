/*
 * Drives the tween system with chosen time steps and checks what it writes to nodes and to values
 * behind getters and setters. A test makes tweens, moves time on through Run, Advance or whole
 * engine frames, and then compares values, callback counts, handles and logged warnings. Engine
 * frames are used where destruction, time scale or teardown matters. Expected numbers follow from
 * the ease curve at the share of the duration that has passed, so a test that wants plain
 * proportions sets a linear ease first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Node.h"
#include "platform/tween/Tween.h"

namespace td {
namespace {

// Stands in for a slider, a camera or a counting label: values reached through getter and setter.
struct Gauge : ComponentOf<Gauge> {
  float value = 0;
  Color tint = Color::White();
  int64_t count = 0;
  int writes = 0;
};

// For positions that pass through a parent's transform or an interpolation, where rounding rules
// out equality. End values that are written directly are compared with EXPECT_EQ instead.
void ExpectNear(Vec3 got, Vec3 want, float tolerance = 1e-4f) {
  EXPECT_NEAR(got.x, want.x, tolerance);
  EXPECT_NEAR(got.y, want.y, tolerance);
  EXPECT_NEAR(got.z, want.z, tolerance);
}

// Each test gets its own engine, so tween slots and the list of warnings start empty and can be
// counted from zero.
class TweenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.Log().SetEcho({});
    engine.Log().Subscribe([this](const std::string& message, const std::string&, LogType type) {
      if (type == LogType::Warning) warnings.push_back(message);
    });
  }
  Node* MakeNode(const char* name = "node") { return engine.Root()->AddChild(name); }
  TweenSystem& Tweens() { return engine.Tweens(); }
  // Advances in several frames, as the game would.
  void Run(double seconds, int frames = 1) {
    // The seconds are the total, split into equal steps: Run(2, 4) advances four times by 0.5.
    for (int i = 0; i < frames; ++i) Tweens().Advance(seconds / frames);
  }
  // The gauge is passed as the target as well as captured by the callbacks. That ties the tween's
  // life to the component, so the captured pointer is no longer used once the gauge is destroyed.
  TweenHandle GaugeValue(Gauge* g, float to, double duration) {
    return Tweens().TweenFloat(
        g, [g] { return g->value; },
        [g](float v) {
          g->value = v;
          ++g->writes;
        },
        to, duration);
  }

  Engine engine;
  std::vector<std::string> warnings;
};

// ---- Ease curves ----

TEST(TweenEaseTest, EveryCurveRunsFromZeroToOneWithoutTurningBack) {
  for (Ease e : {Ease::Linear, Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, Ease::InCubic, Ease::OutCubic,
                 Ease::InOutCubic}) {
    SCOPED_TRACE(static_cast<int>(e));
    EXPECT_EQ(EaseValue(e, 0), 0.0f);
    EXPECT_EQ(EaseValue(e, 1), 1.0f);
    // Input outside 0 to 1 is clamped to the nearer end, and NaN counts as the start, so a bad
    // time yields a usable value.
    EXPECT_EQ(EaseValue(e, -3), 0.0f);
    EXPECT_EQ(EaseValue(e, 7), 1.0f);
    EXPECT_EQ(EaseValue(e, std::numeric_limits<float>::quiet_NaN()), 0.0f);
    float previous = 0;
    for (int i = 1; i <= 100; ++i) {
      float v = EaseValue(e, i / 100.0f);
      EXPECT_GE(v, previous);
      EXPECT_LE(v, 1.0f);
      previous = v;
    }
  }
}

TEST(TweenEaseTest, ValuesAtChosenPoints) {
  // Out-quad is 1 - (1 - t)^2, so 0.25 gives 1 - 0.5625 = 0.4375. In-out-quad is 2t^2 in its first
  // half, 0.125 at 0.25, and mirrors that in the second, 0.875 at 0.75.
  struct Case {
    Ease ease;
    float t, want;
  } cases[] = {
      {Ease::Linear, 0.25f, 0.25f},   {Ease::Linear, 0.8f, 0.8f},      {Ease::OutQuad, 0.25f, 0.4375f},
      {Ease::OutQuad, 0.5f, 0.75f},   {Ease::OutQuad, 0.9f, 0.99f},    {Ease::InQuad, 0.5f, 0.25f},
      {Ease::InOutQuad, 0.25f, 0.125f}, {Ease::InOutQuad, 0.75f, 0.875f}, {Ease::OutCubic, 0.5f, 0.875f},
  };
  for (const Case& c : cases) EXPECT_NEAR(EaseValue(c.ease, c.t), c.want, 1e-6f) << static_cast<int>(c.ease) << " at " << c.t;
  // Tests below that set no ease work out their numbers with out-quad, so a new default would
  // change what they expect.
  EXPECT_EQ(kDefaultEase, Ease::OutQuad);
}

// ---- Timing and values ----

TEST_F(TweenTest, ValueAtChosenTimesForDefaultAndLinearEase) {
  struct Case {
    bool linear;
    double at;
    float want;
  } cases[] = {
      {false, 0.5, 4.375f},  // out-quad at a quarter: 1 - 0.75^2
      {false, 1.0, 7.5f},   {false, 1.9, 9.975f}, {true, 0.5, 2.5f},  {true, 1.5, 7.5f},
      {false, 2.0, 10.0f},  {true, 2.0, 10.0f},   {true, 30.0, 10.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.linear ? "linear" : "default") + " at " + std::to_string(c.at));
    Node* n = MakeNode();
    TweenHandle h = Tweens().MoveLocal(n, {10, 0, 0}, 2.0);
    if (c.linear) h.SetEase(Ease::Linear);
    // The four steps must add up to the same value as one would. For the last case each step is
    // 7.5 s, so the first already passes the end and the others must leave the value at 10.
    Run(c.at, 4);
    EXPECT_NEAR(n->LocalPosition().x, c.want, 1e-4f);
  }
}

TEST_F(TweenTest, StartValueIsReadWhenTheTweenIsMade) {
  Node* n = MakeNode();
  n->SetLocalPosition({2, 0, 0});
  Tweens().MoveLocal(n, {4, 0, 0}, 1).SetEase(Ease::Linear);
  n->SetLocalPosition({100, 0, 0});  // the tween has its start already
  Run(0.5);
  // Halfway from 2 to 4. A start read at the first advance would give 52, halfway from 100 to 4.
  EXPECT_NEAR(n->LocalPosition().x, 3.0f, 1e-5f);
}

TEST_F(TweenTest, CompletesOnceExactlyAtItsEndValue) {
  Node* n = MakeNode();
  n->SetLocalPosition({0.1f, 0.2f, 0.3f});
  int completions = 0;
  Vec3 seenAtCompletion{};
  TweenHandle h = Tweens().MoveLocal(n, {0.7f, -1.3f, 2.9f}, 1).OnComplete([&] {
    ++completions;
    seenAtCompletion = n->LocalPosition();
  });
  Run(0.999);
  EXPECT_EQ(completions, 0);
  EXPECT_TRUE(h.IsActive());
  // Oversteps the end by almost five seconds: the value must still stop at the target and the
  // callback run once.
  Run(5);
  EXPECT_EQ(completions, 1);
  // Compared exactly, since the callback must already see the end value itself. Adding the rounded
  // difference to the start need not give 0.7 in floats.
  EXPECT_EQ(seenAtCompletion, (Vec3{0.7f, -1.3f, 2.9f}));
  EXPECT_FALSE(h.IsActive());
  n->SetLocalPosition({9, 9, 9});
  Run(1);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(n->LocalPosition(), (Vec3{9, 9, 9}));  // a finished tween lets go
  EXPECT_EQ(Tweens().ActiveCount(), 0u);
}

TEST_F(TweenTest, ZeroDurationLandsOnItsEndAtTheNextAdvance) {
  Node* n = MakeNode();
  int completions = 0;
  TweenHandle h = Tweens().Scale(n, 3.0f, 0).OnComplete([&] { ++completions; });
  // Making the tween writes nothing, even with no duration. The value changes in the next advance,
  // and a step of zero seconds is enough for it.
  EXPECT_EQ(n->LocalScale(), Vec3::One());
  EXPECT_TRUE(h.IsActive());
  Tweens().Advance(0);
  EXPECT_EQ(n->LocalScale(), (Vec3{3, 3, 3}));
  EXPECT_EQ(completions, 1);
  // A negative or non-finite length is treated as none, with a word in the log.
  Tweens().Scale(n, 5.0f, -2);
  Tweens().Scale(n, 6.0f, std::numeric_limits<double>::quiet_NaN());
  Tweens().Advance(0);
  // Both tweens land in the same advance. The newer one writes last, so 6 stays.
  EXPECT_EQ(n->LocalScale(), (Vec3{6, 6, 6}));
  EXPECT_EQ(warnings.size(), 2u);
}

TEST_F(TweenTest, ASecondLongTweenEndsOnTheSixtiethFrameOfASixtiethOfASecond) {
  Node* n = MakeNode();
  int frameOfCompletion = 0, frame = 0;
  // The callbacks read the outer loop variable by reference and so see the frame that is being
  // advanced.
  Tweens().MoveLocalX(n, 1, 1).OnComplete([&] { frameOfCompletion = frame; });
  Tweens().MoveLocalY(n, 1, 0.5).OnComplete([&] { EXPECT_EQ(frame, 30); });
  // Sixty additions of 1/60 need not sum to exactly 1 in doubles, yet the tween may not slip to
  // frame 61. The loop runs on to 70 so that a late completion would show up as a wrong number
  // rather than as none.
  for (frame = 1; frame <= 70; ++frame) Tweens().Advance(1.0 / 60);
  EXPECT_EQ(frameOfCompletion, 60);
}

TEST_F(TweenTest, NegativeOrNonFiniteStepsDoNotMoveTime) {
  Node* n = MakeNode();
  Tweens().MoveLocalX(n, 10, 1).SetEase(Ease::Linear);
  Tweens().Advance(0.5);
  Tweens().Advance(-1);
  Tweens().Advance(std::numeric_limits<double>::quiet_NaN());
  Tweens().Advance(std::numeric_limits<double>::infinity());
  // Only the first half second counts. Going back by one second would return the node to its
  // start, and an infinite step would finish the tween.
  EXPECT_NEAR(n->LocalPosition().x, 5.0f, 1e-5f);
}

// ---- Loops ----

TEST_F(TweenTest, EndlessYoyoGoesThereAndBackForever) {
  Node* n = MakeNode();
  int completions = 0;
  TweenHandle h = Tweens()
                      .Scale(n, 2.0f, 1)
                      .SetEase(Ease::Linear)
                      .SetLoops(kLoopForever, LoopType::Yoyo)
                      .OnComplete([&] { ++completions; });
  // Quarter-second steps along a one-second loop: up to 2, back to 1, then up again.
  const float want[] = {1.25f, 1.5f, 1.75f, 2.0f, 1.75f, 1.5f, 1.25f, 1.0f, 1.25f, 1.5f};
  for (float w : want) {
    Run(0.25);
    EXPECT_NEAR(n->LocalScale().x, w, 1e-4f);
  }
  // Each step is now 10 s and crosses ten loops at once, which must neither end the tween nor push
  // the scale out of its range.
  Run(1000, 100);
  EXPECT_TRUE(h.IsActive());
  EXPECT_EQ(completions, 0);
  EXPECT_GE(n->LocalScale().x, 1.0f);
  EXPECT_LE(n->LocalScale().x, 2.0f);
}

TEST_F(TweenTest, YoyoPlaysTheEaseBackwardOnTheWayBack) {
  Node* n = MakeNode();
  Tweens().Scale(n, 2.0f, 1).SetLoops(kLoopForever, LoopType::Yoyo);  // default ease
  Run(1.25);
  // The way back mirrors the way there: a quarter into it is where three quarters were.
  EXPECT_NEAR(n->LocalScale().x, 1.0f + EaseValue(Ease::OutQuad, 0.75f), 1e-4f);
}

TEST_F(TweenTest, FiniteLoopsEndWhereTheirLastLoopEnds) {
  // The probe falls inside a later loop where there is one: three yoyo loops at 2.25 s are a
  // quarter into the third, which runs forward again, hence 1.25. An odd number of yoyo loops ends
  // at the target, an even number at the start.
  struct Case {
    int loops;
    LoopType type;
    double probe;
    float atProbe;
    double length;
    float atEnd;
  } cases[] = {
      {3, LoopType::Restart, 1.5, 1.5f, 3, 2.0f},
      {2, LoopType::Yoyo, 1.5, 1.5f, 2, 1.0f},  // there and back: ends at its start
      {3, LoopType::Yoyo, 2.25, 1.25f, 3, 2.0f},
      {0, LoopType::Yoyo, 0.5, 1.5f, 1, 2.0f},  // no loops means one
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.loops) + (c.type == LoopType::Yoyo ? " yoyo" : " restart"));
    Node* n = MakeNode();
    int completions = 0;
    Tweens().Scale(n, 2.0f, 1).SetEase(Ease::Linear).SetLoops(c.loops, c.type).OnComplete([&] { ++completions; });
    Run(c.probe);
    EXPECT_NEAR(n->LocalScale().x, c.atProbe, 1e-4f);
    // Stops a hundredth of a second before the end, so the next step of 0.02 crosses it. Ends of
    // earlier loops must not have counted as completions.
    Run(c.length - c.probe - 0.01);
    EXPECT_EQ(completions, 0);
    Run(0.02);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(n->LocalScale().x, c.atEnd);
  }
}

// ---- Kill ----

TEST_F(TweenTest, KillLeavesTheValueWhereItStandsAndSkipsCompletion) {
  Node* n = MakeNode();
  Node* other = MakeNode("other");
  int completions = 0;
  TweenHandle h = Tweens().MoveLocalX(n, 10, 1).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
  Tweens().Scale(n, 4.0f, 1).OnComplete([&] { ++completions; });
  TweenHandle keep = Tweens().MoveLocalX(other, 10, 1);
  Run(0.5);
  // Kill by target returns how many tweens it ended: here the move and the scale on this node, but
  // not the move on the other one.
  EXPECT_EQ(Tweens().Kill(n), 2);
  EXPECT_FALSE(h.IsActive());
  EXPECT_FALSE(Tweens().IsTweening(n));
  const Vec3 scale = n->LocalScale();
  Run(2);
  EXPECT_NEAR(n->LocalPosition().x, 5.0f, 1e-5f);
  EXPECT_EQ(n->LocalScale(), scale);
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(other->LocalPosition().x, 10.0f);  // the other target was left alone
  EXPECT_FALSE(keep.IsActive());
  EXPECT_EQ(Tweens().Kill(n), 0);
  EXPECT_EQ(Tweens().Kill(nullptr), 0);
}

TEST_F(TweenTest, KillingFromInsideCallbacksIsSafe) {
  Node* a = MakeNode("a");
  Node* b = MakeNode("b");
  int bCompletions = 0, aCompletions = 0, selfUpdates = 0;
  // Tweens advance in the order they were made. In the first step of 0.5 s this one moves b to
  // 7.5, then a's update callback kills both tweens on b, the second before its turn in the same
  // pass.
  Tweens().MoveLocalX(b, 10, 1).OnComplete([&] { ++bCompletions; });  // runs before a's tween
  Tweens().MoveLocalX(a, 10, 1).OnUpdate([&] { Tweens().Kill(b); }).OnComplete([&] { ++aCompletions; });
  Tweens().MoveLocalY(b, 10, 1).OnComplete([&] { ++bCompletions; });  // runs after it
  // Declared apart from its assignment so that the callback can refer to it. The callback first
  // runs in an advance, by which time the handle is set.
  TweenHandle self;
  self = Tweens().Scale(a, 2.0f, 1).OnUpdate([&] {
    ++selfUpdates;
    // The tween dies while its own callback is running. The callback must stay usable until it
    // returns, and the handle must refuse new options from this moment.
    self.Kill();
    self.OnUpdate([] { ADD_FAILURE() << "a killed tween takes no new callback"; });
  });
  Run(2, 4);
  EXPECT_EQ(bCompletions, 0);
  EXPECT_EQ(aCompletions, 1);
  EXPECT_EQ(selfUpdates, 1);
  EXPECT_GT(b->LocalPosition().x, 0.0f);  // moved on the first frame, then stopped
  EXPECT_LT(b->LocalPosition().x, 10.0f);
}

TEST_F(TweenTest, ACompletionMayKillTheTargetsTweensAndStartNewOnes) {
  // A pulse: up, then back down, chained by the completion callback.
  Node* n = MakeNode();
  // Kill comes before the new tween, since the other way round it would end the new one too. The
  // tween made here must outlive the completion it is called from.
  Tweens().Scale(n, 1.3f, 0.5).OnComplete([&] {
    Tweens().Kill(n);
    Tweens().Scale(n, 1.0f, 0.5);
  });
  Run(0.5);
  EXPECT_FLOAT_EQ(n->LocalScale().x, 1.3f);  // the new tween waits for the next advance
  EXPECT_TRUE(Tweens().IsTweening(n));
  Run(0.25);
  // Halfway down, out-quad has covered 0.75 of the 0.3 between 1.3 and 1, which leaves 1.075.
  EXPECT_NEAR(n->LocalScale().x, 1.3f - 0.3f * 0.75f, 1e-5f);
  Run(0.25);
  EXPECT_FLOAT_EQ(n->LocalScale().x, 1.0f);
  EXPECT_FALSE(Tweens().IsTweening(n));
}

TEST_F(TweenTest, TheNewerOfTwoTweensOnOneValueWinsEvenInAReusedSlot) {
  Node* n = MakeNode();
  TweenHandle early = Tweens().MoveLocalY(MakeNode("spare"), 1, 1);
  Tweens().MoveLocalX(n, 10, 1).SetEase(Ease::Linear);
  early.Kill();  // frees a slot ahead of the first tween
  // Takes the freed slot, which lies before that of the older tween on the same axis. If tweens
  // ran in slot order the older would write last and leave +5; running them by age leaves -5.
  Tweens().MoveLocalX(n, -10, 1).SetEase(Ease::Linear);
  Run(0.5);
  EXPECT_NEAR(n->LocalPosition().x, -5.0f, 1e-5f);
}

TEST_F(TweenTest, AStaleHandleNeverReachesTheTweenThatReusedItsSlot) {
  Node* n = MakeNode();
  TweenHandle old = Tweens().MoveLocalX(n, 10, 1);
  old.Kill();
  TweenHandle fresh = Tweens().MoveLocalX(n, 20, 1).SetEase(Ease::Linear);
  // Each call on a stale handle does nothing and still returns a handle, so a chain of options
  // needs no check in between.
  old.SetEase(Ease::InQuad).SetLoops(5).OnComplete([] { ADD_FAILURE() << "stale handle reached a live tween"; });
  old.Kill();
  EXPECT_FALSE(old.IsActive());
  EXPECT_TRUE(fresh.IsActive());
  EXPECT_FALSE(old == fresh);
  Run(1);
  EXPECT_EQ(n->LocalPosition().x, 20.0f);
  // A default handle belongs to no tween: it can be killed and given options without effect, and
  // its duration is zero.
  TweenHandle none;
  none.Kill();
  EXPECT_FALSE(none.SetEase(Ease::Linear).IsActive());
  EXPECT_EQ(none.Duration(), 0.0);
}

// ---- Targets that go away ----

TEST_F(TweenTest, ADestroyedTargetStopsItsTweensSilently) {
  Node* n = MakeNode();
  Gauge* g = n->AddChild("gauge")->AddComponent<Gauge>();
  int completions = 0, updates = 0;
  TweenHandle move = Tweens().MoveLocalX(n, 10, 1).OnUpdate([&] { ++updates; }).OnComplete([&] { ++completions; });
  TweenHandle value = GaugeValue(g, 1, 1).OnComplete([&] { ++completions; });
  // The sequence has no tween on the node, only the node as its owner, and must end with it all
  // the same.
  TweenSequence owned = Tweens().Sequence(n).AppendInterval(1).OnComplete([&] { ++completions; });
  engine.RunFrame(0.1);
  EXPECT_EQ(updates, 1);
  engine.Destroy(n);
  engine.RunFrame(0.1);  // still moves this frame; the node goes at the frame's end
  EXPECT_FALSE(move.IsActive());
  EXPECT_FALSE(value.IsActive());
  EXPECT_FALSE(owned.IsActive());
  for (int i = 0; i < 100; ++i) engine.RunFrame(0.1);  // setters on freed objects would show here
  // The second update comes from the frame in which Destroy was called, because tweens advance
  // before the node is removed.
  EXPECT_EQ(updates, 2);
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(Tweens().ActiveCount(), 0u);
}

TEST_F(TweenTest, TimeScaleZeroFreezesTweens) {
  Node* n = MakeNode();
  int completions = 0;
  Tweens().MoveLocalX(n, 10, 1).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
  engine.RunFrame(0.5);
  engine.Clock().timeScale = 0;
  // Ten seconds of frames, ten times the tween's length, add nothing while the scale is zero. The
  // half second after it then completes the other half.
  for (int i = 0; i < 600; ++i) engine.RunFrame(1.0 / 60);
  EXPECT_NEAR(n->LocalPosition().x, 5.0f, 1e-5f);
  EXPECT_EQ(completions, 0);
  engine.Clock().timeScale = 1;
  engine.RunFrame(0.5);
  EXPECT_EQ(n->LocalPosition().x, 10.0f);
  EXPECT_EQ(completions, 1);
}

// ---- What is tweened ----

TEST_F(TweenTest, WorldPositionHoldsUnderAMovedScaledParent) {
  Node* parent = MakeNode("parent");
  parent->SetLocalPosition({10, 0, 0});
  parent->SetLocalScale({2, 2, 2});
  parent->SetLocalEulerAngles({0, 90, 0});
  Node* child = parent->AddChild("child");
  Tweens().Move(child, {1, 2, 3}, 1).SetEase(Ease::Linear);
  const Vec3 start = child->Position();
  Run(0.5);
  // The child starts at its parent's position, (10, 0, 0), so halfway is (5.5, 1, 1.5) in world
  // space, whatever the parent's turn and scale make of the local values.
  ExpectNear(child->Position(), Lerp(start, Vec3{1, 2, 3}, 0.5f));
  Run(0.5);
  ExpectNear(child->Position(), {1, 2, 3});
}

TEST_F(TweenTest, OneAxisTweensLeaveTheOtherAxesFree) {
  Node* n = MakeNode();
  n->SetLocalPosition({1, 2, 3});
  Tweens().MoveLocalX(n, 5, 1);
  Tweens().MoveLocalY(n, 7, 0.5);
  Run(1, 10);
  // The y tween ends halfway through, while x goes on. If either wrote the whole position from its
  // own start, it would undo the other axis or reset z.
  EXPECT_EQ(n->LocalPosition(), (Vec3{5, 7, 3}));
}

TEST_F(TweenTest, JumpPeaksInTheMiddleOfEachHop) {
  // Height is added to the straight line from start to target, and each hop has the full height.
  // At a quarter of one hop that is 4 * 0.25 * 0.75 = 0.75 above a line at 0.5; with two hops the
  // same moment is the middle of the first.
  struct Case {
    int jumps;
    double at;
    Vec3 want;
  } cases[] = {
      {1, 0.5, {2, 1 + 1, 0}},          // the line's y plus the jump height
      {1, 0.25, {1, 0.5f + 0.75f, 0}},  // 4 * h * (1 - h) at a quarter
      {2, 0.25, {1, 0.5f + 1, 0}},      // top of the first hop
      {2, 0.5, {2, 1, 0}},              // touching down between hops
      {2, 0.75, {3, 1.5f + 1, 0}},
      {1, 1.0, {4, 2, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.jumps) + " jumps at " + std::to_string(c.at));
    Node* n = MakeNode();
    Tweens().Jump(n, {4, 2, 0}, 1, c.jumps, 1).SetEase(Ease::Linear);
    Run(c.at);
    ExpectNear(n->Position(), c.want);
  }
}

TEST_F(TweenTest, JumpEndsExactlyOnItsTargetAndMakesAtLeastOneHop) {
  Node* n = MakeNode();
  n->SetPosition({0.3f, 0.1f, -0.7f});
  Tweens().Jump(n, {1.1f, 0.0f, 2.3f}, 1.0f, 0, 1);
  EXPECT_EQ(warnings.size(), 1u);
  Run(0.5);
  // The target lies lower than the start, so only a hop can lift the node above 0.1. Asking for
  // zero hops therefore made one, after a warning.
  EXPECT_GT(n->Position().y, 0.1f);
  Run(0.5, 30);
  ExpectNear(n->Position(), {1.1f, 0.0f, 2.3f}, 1e-6f);
}

TEST_F(TweenTest, RotationTurnsTheShortWayOnEachAxis) {
  // Each axis takes its difference wrapped to at most half a turn. From 0 to 270 it is -90, so
  // halfway is -45; 750 is 30 past two full turns, so halfway is 15.
  struct Case {
    Vec3 from, to, halfway;
  } cases[] = {
      {{0, 350, 0}, {0, 10, 0}, {0, 0, 0}},    // through 0, not back round through 180
      {{0, 10, 0}, {0, 350, 0}, {0, 0, 0}},
      {{0, 0, 0}, {0, 270, 0}, {0, -45, 0}},   // a quarter turn back, not three forward
      {{0, 0, 0}, {0, 750, 0}, {0, 15, 0}},    // two full turns ask for none
      {{20, 350, 340}, {340, 10, 20}, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.from.y) + " to " + std::to_string(c.to.y));
    Node* n = MakeNode();
    n->SetEulerAngles(c.from);
    Tweens().Rotate(n, c.to, 1).SetEase(Ease::Linear);
    Run(0.5);
    // Compares orientations by the angle between them, because different Euler angles, such as 0
    // and 360, can mean the same rotation.
    EXPECT_LT(Angle(n->Rotation(), Quat::Euler(c.halfway)), 0.05f);
    Run(0.5);
    EXPECT_LT(Angle(n->Rotation(), Quat::Euler(c.to)), 0.05f);
  }
}

TEST_F(TweenTest, WorldAndLocalRotationTweensUnderATurnedParent) {
  Node* parent = MakeNode("parent");
  parent->SetLocalEulerAngles({0, 90, 0});
  Node* world = parent->AddChild("world");
  Node* local = parent->AddChild("local");
  Tweens().Rotate(world, {0, 100, 0}, 1);
  Tweens().RotateLocal(local, {0, 10, 0}, 1);
  Run(1);
  EXPECT_LT(Angle(world->Rotation(), Quat::Euler({0, 100, 0})), 0.05f);
  EXPECT_LT(Angle(local->LocalRotation(), Quat::Euler({0, 10, 0})), 0.05f);
  // Both children end at the same world rotation: 90 from the parent plus 10 of its own for the
  // local one, 100 asked for directly by the other.
  EXPECT_LT(Angle(local->Rotation(), Quat::Euler({0, 100, 0})), 0.05f);
}

TEST_F(TweenTest, FloatAndColourThroughGetterAndSetter) {
  Gauge* g = MakeNode()->AddComponent<Gauge>();
  g->value = 0.2f;
  GaugeValue(g, 0.6f, 1).SetEase(Ease::Linear);
  Tweens().TweenColor(g, [g] { return g->tint; }, [g](Color c) { g->tint = c; }, Color{0, 0, 0, 0}, 1)
      .SetEase(Ease::Linear);
  Run(0.5);
  // Halfway from 0.2 to 0.6. The start came from the getter, so setting the value after making the
  // tween would have had no effect on it.
  EXPECT_NEAR(g->value, 0.4f, 1e-6f);
  EXPECT_NEAR(g->tint.r, 0.5f, 1e-6f);
  EXPECT_NEAR(g->tint.a, 0.5f, 1e-6f);
  Run(0.5);
  EXPECT_EQ(g->value, 0.6f);
  EXPECT_EQ(g->tint, (Color{0, 0, 0, 0}));
}

TEST_F(TweenTest, IntegersCountInRoundedSteps) {
  Gauge* g = MakeNode()->AddComponent<Gauge>();
  std::vector<int64_t> seen;
  Tweens()
      .TweenInt(g, [g] { return g->count; }, [g](int64_t v) { g->count = v; }, 10, 1)
      .SetEase(Ease::Linear)
      .OnUpdate([&] { seen.push_back(g->count); });
  Run(0.25);
  EXPECT_EQ(g->count, 3);  // 2.5 rounds up
  Run(0.75, 3);
  // The update callback runs after the setter, so it records the new counts: 2.5, 5, 7.5 and 10,
  // with halves rounded up.
  EXPECT_EQ(seen, (std::vector<int64_t>{3, 5, 8, 10}));

  // Counting down, and a count far beyond what a float could hold, end exactly.
  g->count = 10;
  Tweens().TweenInt(g, [g] { return g->count; }, [g](int64_t v) { g->count = v; }, -3, 1).SetEase(Ease::Linear);
  Run(0.5);
  EXPECT_EQ(g->count, 4);  // 3.5 rounds away from zero
  Run(0.5);
  EXPECT_EQ(g->count, -3);
  // A double cannot hold this number, so an end value computed in floating point would miss it by
  // one. The last step has to write the integer that was asked for.
  const int64_t huge = 9'007'199'254'740'993;  // 2^53 + 1
  Tweens().TweenInt(g, [g] { return g->count; }, [g](int64_t v) { g->count = v; }, huge, 1);
  Run(0.3);
  EXPECT_GT(g->count, 0);
  EXPECT_LT(g->count, huge);
  Run(1);
  EXPECT_EQ(g->count, huge);
}

TEST_F(TweenTest, BadInputIsRefusedWithAWarningAndChangesNothing) {
  Node* n = MakeNode();
  Gauge* g = n->AddComponent<Gauge>();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // One entry for each kind of refusal: no target, a number that is not finite, or a missing
  // getter or setter. Each must return an inactive handle and log exactly one warning.
  TweenHandle handles[] = {
      Tweens().MoveLocal(nullptr, {1, 1, 1}, 1),
      Tweens().MoveLocal(n, {nan, 0, 0}, 1),
      Tweens().MoveLocalX(n, nan, 1),
      Tweens().Jump(n, {1, 1, 1}, nan, 1, 1),
      Tweens().TweenFloat(g, nullptr, [g](float v) { g->value = v; }, 1, 1),
      Tweens().TweenFloat(g, [g] { return g->value; }, [g](float v) { g->value = v; }, nan, 1),
      Tweens().TweenColor(nullptr, [g] { return g->tint; }, [g](Color c) { g->tint = c; }, Color{}, 1),
      Tweens().TweenInt(g, [g] { return g->count; }, nullptr, 5, 1),
  };
  for (const TweenHandle& h : handles) EXPECT_FALSE(h.IsActive());
  EXPECT_EQ(warnings.size(), std::size(handles));
  for (const std::string& w : warnings) EXPECT_EQ(w.rfind("Tween: ", 0), 0u) << w;
  Run(1);
  EXPECT_EQ(n->LocalPosition(), Vec3::Zero());
  EXPECT_EQ(g->value, 0.0f);
  EXPECT_EQ(g->count, 0);
  EXPECT_EQ(Tweens().ActiveCount(), 0u);
}

// ---- Delays and callbacks ----

TEST_F(TweenTest, ADelayedTweenReadsItsStartWhenTheDelayEnds) {
  Node* n = MakeNode();
  int updates = 0;
  Tweens().MoveLocalX(n, 10, 1).SetEase(Ease::Linear).SetDelay(0.5).OnUpdate([&] { ++updates; });
  Run(0.4);
  EXPECT_EQ(updates, 0);
  n->SetLocalPosition({6, 0, 0});
  Run(0.1);
  Run(0.5);
  // Halfway from 6, the position when the delay ran out, to 10. A start read when the tween was
  // made would give 5. The two updates are the step that ends the delay and the one after it.
  EXPECT_NEAR(n->LocalPosition().x, 8.0f, 1e-5f);
  EXPECT_EQ(updates, 2);
}

TEST_F(TweenTest, OptionsAfterTheStartAreIgnoredWhereTheyCannotApply) {
  Node* n = MakeNode();
  TweenHandle h = Tweens().MoveLocalX(n, 10, 1).SetEase(Ease::Linear);
  Run(0.5);
  // The delay can no longer apply once the tween is moving, so it is dropped with a warning and
  // the tween still ends on time.
  h.SetDelay(5);
  EXPECT_EQ(warnings.size(), 1u);
  Run(0.5);
  EXPECT_EQ(n->LocalPosition().x, 10.0f);
}

TEST_F(TweenTest, AnAdvanceFromInsideACallbackIsIgnored) {
  Node* n = MakeNode();
  // Without a guard, the nested call would carry the tween to its end, or call this callback again
  // from within itself.
  Tweens().MoveLocalX(n, 10, 1).SetEase(Ease::Linear).OnUpdate([&] { Tweens().Advance(100); });
  Run(0.5);
  EXPECT_NEAR(n->LocalPosition().x, 5.0f, 1e-5f);
}

TEST_F(TweenTest, StateHeldByAFinishedCallbackMayReachBackWhenReleased) {
  // Whatever a callback captured dies when its slot is freed; its destructor may use the tweens.
  struct KillOnRelease {
    TweenHandle victim;
    ~KillOnRelease() { victim.Kill(); }
  };
  Node* n = MakeNode();
  TweenHandle victim = Tweens().MoveLocalY(n, 10, 5);
  auto guard = std::make_shared<KillOnRelease>(KillOnRelease{victim});
  Tweens().MoveLocalX(n, 1, 0.1).OnUpdate([guard] {});
  // The copy inside the callback is now the last owner, so the destructor runs when the tween
  // system lets go of that callback.
  guard.reset();
  Run(0.2);
  EXPECT_FALSE(victim.IsActive());
  // A further tween must still start and finish normally after that release.
  Tweens().MoveLocalX(n, 2, 0.1);
  Run(0.2);
  EXPECT_EQ(n->LocalPosition().x, 2.0f);
}

// ---- Sequences ----

TEST_F(TweenTest, JoinedTweensStartTogetherAndCompleteAsOne) {
  // A damage number: fades and rises side by side, then is reset for reuse.
  Node* label = MakeNode("label");
  Gauge* g = label->AddComponent<Gauge>();
  std::vector<std::string> order;
  int completions = 0;
  TweenSequence s = Tweens().Sequence();
  s.Join(Tweens()
             .TweenColor(g, [g] { return g->tint; }, [g](Color c) { g->tint = c; }, Color{0, 0, 0, 0}, 3)
             .OnComplete([&] { order.push_back("fade"); }));
  s.Join(Tweens().MoveLocal(label, {40, 500, 0}, 2).OnComplete([&] { order.push_back("rise"); }));
  s.OnComplete([&] {
    order.push_back("all");
    ++completions;
    g->tint = Color::White();
    label->SetLocalPosition(Vec3::Zero());
  });
  // Joined tweens share a start, so the sequence is as long as its longest one: 3 s for the fade,
  // not 5.
  EXPECT_DOUBLE_EQ(s.Duration(), 3.0);
  Run(0.1);
  EXPECT_LT(g->tint.a, 1.0f);
  EXPECT_GT(label->LocalPosition().y, 0.0f);
  Run(3, 30);
  // The shorter tween completes first, and the sequence's own callback comes after those of its
  // tweens. A reset made there is thus not overwritten by a last step of the fade.
  EXPECT_EQ(order, (std::vector<std::string>{"rise", "fade", "all"}));
  Run(1);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(g->tint, Color::White());  // nothing overwrote the reset
  EXPECT_EQ(label->LocalPosition(), Vec3::Zero());
  EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenTest, AppendedTweensRunOneAfterAnotherFromWhereTheLastLeft) {
  Node* n = MakeNode();
  std::vector<std::string> order;
  TweenSequence s = Tweens().Sequence();
  // The timeline is up from 0 to 0.5, a pause to 0.75, the mark, then down until 1.25. Join places
  // the move beside the tween appended last, so it starts at 0.75 and adds nothing to the length.
  s.Append(Tweens().Scale(n, 1.3f, 0.5).OnComplete([&] { order.push_back("up"); }))
      .AppendInterval(0.25)
      .AppendCallback([&] { order.push_back("mark"); })
      .Append(Tweens().Scale(n, 1.0f, 0.5).OnComplete([&] { order.push_back("down"); }))
      .Join(Tweens().MoveLocalX(n, 2, 0.5).SetEase(Ease::Linear))
      .OnComplete([&] { order.push_back("all"); });
  EXPECT_DOUBLE_EQ(s.Duration(), 1.25);
  Run(0.25);
  EXPECT_NEAR(n->LocalScale().x, 1.0f + 0.3f * 0.75f, 1e-5f);
  EXPECT_EQ(n->LocalPosition().x, 0.0f);  // joined to the second: not started yet
  Run(0.5);
  EXPECT_FLOAT_EQ(n->LocalScale().x, 1.3f);
  EXPECT_EQ(order, (std::vector<std::string>{"up", "mark"}));
  // Reaches 1.0 s, halfway through the second part: the scale has covered 0.75 of its way down by
  // out-quad, the linear move exactly half.
  Run(0.25);
  EXPECT_NEAR(n->LocalScale().x, 1.3f - 0.3f * 0.75f, 1e-5f);  // started from 1.3, not from 1
  EXPECT_NEAR(n->LocalPosition().x, 1.0f, 1e-5f);
  Run(0.25);
  EXPECT_FLOAT_EQ(n->LocalScale().x, 1.0f);
  EXPECT_EQ(order, (std::vector<std::string>{"up", "mark", "down", "all"}));
}

TEST_F(TweenTest, KillingASequenceKillsItsTweensWithoutCompletion) {
  Node* a = MakeNode("a");
  Node* b = MakeNode("b");
  int completions = 0;
  TweenSequence s = Tweens().Sequence();
  TweenHandle first = Tweens().MoveLocalX(a, 10, 1).OnComplete([&] { ++completions; });
  s.Join(first).Join(Tweens().MoveLocalX(b, 10, 1).OnComplete([&] { ++completions; }));
  s.OnComplete([&] { ++completions; });
  Run(0.5);
  s.Kill();
  // The sequence owns the tweens joined to it, so handles taken before they were joined go
  // inactive with it.
  EXPECT_FALSE(first.IsActive());
  const float ax = a->LocalPosition().x;
  Run(1);
  EXPECT_EQ(a->LocalPosition().x, ax);
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(Tweens().ActiveCount(), 0u);
}

TEST_F(TweenTest, KillingOneTargetLeavesTheRestOfItsSequenceRunning) {
  Node* a = MakeNode("a");
  Node* b = MakeNode("b");
  int completions = 0;
  TweenSequence s = Tweens().Sequence();
  s.Join(Tweens().MoveLocalX(a, 10, 1).OnComplete([&] { ++completions; }));
  s.Join(Tweens().MoveLocalX(b, 10, 1).OnComplete([&] { ++completions; }));
  s.OnComplete([&] { ++completions; });
  Run(0.5);
  // Only a's tween is counted and killed. The sequence was made without an owner, so it goes on
  // and completes when b arrives; its callback and b's make the two completions.
  EXPECT_EQ(Tweens().Kill(a), 1);
  EXPECT_TRUE(s.IsActive());
  Run(0.5);
  EXPECT_LT(a->LocalPosition().x, 10.0f);
  EXPECT_EQ(b->LocalPosition().x, 10.0f);
  EXPECT_EQ(completions, 2);
}

TEST_F(TweenTest, ASequenceTakesOnlyFreshTweens) {
  Node* n = MakeNode();
  TweenHandle running = Tweens().MoveLocalX(n, 10, 1).SetEase(Ease::Linear);
  Run(0.5);
  TweenSequence s = Tweens().Sequence().Append(running).Append(TweenHandle{});
  TweenSequence other = Tweens().Sequence();
  TweenHandle fresh = Tweens().MoveLocalY(n, 1, 1);
  s.Append(fresh);
  // The tween already belongs to the first sequence, which keeps it. The refusal leaves this
  // sequence empty, with a duration of zero.
  other.Append(fresh);
  EXPECT_EQ(warnings.size(), 3u);  // already started, not a tween, already in a sequence
  EXPECT_DOUBLE_EQ(s.Duration(), 1.0);
  EXPECT_DOUBLE_EQ(other.Duration(), 0.0);
  Run(0.5);
  EXPECT_EQ(n->LocalPosition().x, 10.0f);  // the refused one went on by itself
}

TEST_F(TweenTest, AnEndlessTweenInASequenceKeepsItRunning) {
  Node* n = MakeNode();
  TweenSequence s = Tweens().Sequence(n);
  s.Append(Tweens().Scale(n, 2.0f, 0.5).SetLoops(kLoopForever, LoopType::Yoyo));
  s.Append(Tweens().MoveLocalX(n, 1, 1));
  EXPECT_EQ(warnings.size(), 1u);  // nothing can come after an endless loop
  Run(100, 10);
  EXPECT_TRUE(s.IsActive());
  // The move that was refused lasts one second and is long over after 100, so it does not add to
  // the count.
  EXPECT_EQ(Tweens().Kill(n), 2);  // the sequence it owns and the tween whose target it is
  EXPECT_EQ(Tweens().ActiveCount(), 0u);
}

TEST_F(TweenTest, ADelayedSequenceStartsItsTweensAfterTheDelay) {
  Node* n = MakeNode();
  n->SetLocalPosition({1, 0, 0});
  TweenSequence s = Tweens().Sequence().Append(Tweens().MoveLocalX(n, 3, 1).SetEase(Ease::Linear)).SetDelay(1);
  Run(0.9);
  EXPECT_EQ(n->LocalPosition().x, 1.0f);
  Run(0.6);
  // At 1.5 s in all, the move is half a second past the delay and halfway from 1 to 3.
  EXPECT_NEAR(n->LocalPosition().x, 2.0f, 1e-5f);
  // The duration covers the tweens alone; the delay of one second is not part of it.
  EXPECT_DOUBLE_EQ(s.Duration(), 1.0);
}

TEST_F(TweenTest, EngineTeardownWithTweensRunning) {
  auto engine2 = std::make_unique<Engine>();
  Node* n = engine2->Root()->AddChild("n");
  auto held = std::make_shared<int>(7);
  engine2->Tweens().MoveLocalX(n, 1, 10).OnComplete([held] {});
  // Both callbacks hold a copy of the shared number, one on a tween and one on a sequence, and all
  // of them are still running when the engine goes.
  engine2->Tweens().Sequence(n).Append(engine2->Tweens().Scale(n, 2.0f, 10)).OnUpdate([held] {});
  engine2->RunFrame(0.1);
  engine2.reset();
  // Only the local pointer is left, which shows that teardown released the callbacks of unfinished
  // tweens as well.
  EXPECT_EQ(held.use_count(), 1);
}

}  // namespace
}  // namespace td
