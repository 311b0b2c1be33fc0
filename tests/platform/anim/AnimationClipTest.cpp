/*
 * Builds clips in code and checks what they give back when sampled at a time or asked for the
 * events of a time span. The builder takes keys and events in any order, corrects or drops bad
 * ones and keeps the reasons with the clip. Sampling writes into a transform owned by the caller,
 * while event collection appends to the caller's list, so a test clears that list between spans it
 * wants to tell apart. The last test covers the swapping of left and right in node names, which
 * needs no clip.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/anim/AnimationClipBuilder.h"
#include "platform/anim/MirrorNames.h"

namespace td {
namespace {

// Reduces the collected pointers to names, so that order and repeats can be compared in one check.
std::vector<std::string> Names(const std::vector<const AnimationEvent*>& events) {
  std::vector<std::string> out;
  for (const AnimationEvent* e : events) out.push_back(e->name);
  return out;
}

// Covers time before the first key, between keys, on a step and after the last key.
TEST(AnimationClipTest, SamplesLinearlyBetweenKeysAndHoldsOutsideThem) {
  auto clip = AnimationClipBuilder("Move")
                  .Positions("Hand", {{1.0f, {2, 0, 0}}, {0.0f, {0, 0, 0}}})  // any order
                  .Rotations("Hand", {{0, Quat::Identity()}, {1, Quat::AngleAxis(90, Vec3::Up())}})
                  .Scales("Hand", {{0.5f, {1, 1, 1}}, {0.5f, {2, 2, 2}}})    // a step
                  .Build();
  // The three builder calls for "Hand" end up in one track with three channels.
  const TransformTrack& t = clip->Tracks().at(0);
  EXPECT_EQ(t.Channels(), kChannelPosition | kChannelRotation | kChannelScale);
  struct Case {
    float time;
    float x, degrees, scale;
  };
  // At 0.25 the position is a quarter of the way to 2, so 0.5, and the turn a quarter of 90, so
  // 22.5. Two scale keys share the time 0.5: before it the scale is 1, and at exactly 0.5 the
  // later key already counts, giving 2. Times -1 and 3 hold the outer keys.
  for (Case c : {Case{-1, 0, 0, 1}, Case{0.25f, 0.5f, 22.5f, 1}, Case{0.5f, 1, 45, 2}, Case{0.75f, 1.5f, 67.5f, 2},
                 Case{3, 2, 90, 2}}) {
    LocalTransform out;
    t.Sample(c.time, out);
    EXPECT_NEAR(out.position.x, c.x, 1e-5f) << c.time;
    EXPECT_NEAR(Angle(out.rotation, Quat::Identity()), c.degrees, 0.05f) << c.time;
    EXPECT_NEAR(out.scale.x, c.scale, 1e-5f) << c.time;
  }
  EXPECT_FLOAT_EQ(clip->Duration(), 1.0f) << "without a duration the last key sets it";
}

// Sampling a built clip works its slerp out ahead of time; it must agree with a plain slerp the
// short way round, for wide arcs, keys in opposite hemispheres, nearly equal and equal keys.
TEST(AnimationClipTest, RotationSamplingMatchesSlerpTheShortWay) {
  const Quat a = Quat::AngleAxis(10, Vec3{0, 1, 0});
  struct Case {
    const char* what;
    Quat b;
  };
  const Case cases[] = {
      {"wide arc", Quat::AngleAxis(170, Vec3{1, 0, 0})},
      {"opposite hemisphere", Quat{-0.3f, -0.5f, -0.1f, -0.8f}.Normalized()},
      {"nearly equal", Quat::AngleAxis(10.01f, Vec3{0, 1, 0})},
      {"equal", a},
  };
  for (const Case& c : cases) {
    auto clip = AnimationClipBuilder("Turn").Rotations("Hand", {{0, a}, {2, c.b}}).Build();
    // The step 0.125 is exact in binary, so t lands exactly on the last key at 2 and both ends are
    // tested.
    for (float t = 0; t <= 2.0f; t += 0.125f) {
      LocalTransform out;
      clip->Tracks()[0].Sample(t, out);
      // The keys lie at 0 and 2, so t / 2 is the fraction of the way between them.
      const Quat want = Slerp(a, c.b, t / 2);
      const float sign = Dot(out.rotation, want) < 0 ? -1.0f : 1.0f;  // q and -q turn alike
      EXPECT_NEAR(out.rotation.x * sign, want.x, 1e-4f) << c.what << " at " << t;
      EXPECT_NEAR(out.rotation.y * sign, want.y, 1e-4f) << c.what << " at " << t;
      EXPECT_NEAR(out.rotation.z * sign, want.z, 1e-4f) << c.what << " at " << t;
      EXPECT_NEAR(out.rotation.w * sign, want.w, 1e-4f) << c.what << " at " << t;
      // The result must stay a unit quaternion, not merely point the right way.
      EXPECT_NEAR(Dot(out.rotation, out.rotation), 1.0f, 1e-4f) << c.what << " at " << t;
    }
  }
}

// The track has a rotation only. Sample leaves the other fields as they were, so a caller must
// fill them with the pose it wants before the call.
TEST(AnimationClipTest, SampleLeavesChannelsTheTrackLacks) {
  auto clip = AnimationClipBuilder("Nod").Euler("Head", 0, {20, 0, 0}).Build();
  LocalTransform out{{1, 2, 3}, Quat::Identity(), {4, 4, 4}};
  clip->Tracks()[0].Sample(0, out);
  EXPECT_EQ(out.position, (Vec3{1, 2, 3}));
  EXPECT_EQ(out.scale, (Vec3{4, 4, 4}));
  EXPECT_NEAR(Angle(out.rotation, Quat::Identity()), 20, 0.05f);
}

// Splitting time into steps never loses or repeats an event: one long call and many short ones
// raise the same events in the same order.
TEST(AnimationClipTest, LoopEventsArePartitionedByStepsAndRaisedOnEveryPass) {
  auto clip = AnimationClipBuilder("Loop")
                  .Duration(1)
                  .Looping()
                  .Event(1.0f, "End")
                  .Event(0.0f, "Start")
                  .Event(0.5f, "Middle")
                  .Build();
  std::vector<const AnimationEvent*> whole;
  clip->CollectEvents(0, 2.75, whole);
  // At 1 and 2 one pass ends and the next begins: the end's event comes first.
  const std::vector<std::string> expected{"Start", "Middle", "End", "Start", "Middle", "End", "Start", "Middle"};
  EXPECT_EQ(Names(whole), expected);

  // Steps of 0.25, 0.5 and 1 land exactly on event times, where an event could be raised by both
  // neighbouring calls or by neither. Steps such as 0.1 gather rounding error: ten of them add up
  // to just under 1.
  for (double step : {0.1, 0.25, 0.5, 1.0, 1.0 / 60, 0.37}) {
    std::vector<const AnimationEvent*> pieces;
    double t = 0;
    for (; t + step < 2.75; t += step) clip->CollectEvents(t, t + step, pieces);
    // The last piece ends at exactly 2.75 whatever the step, so the pieces cover the same span as
    // the single call.
    clip->CollectEvents(t, 2.75, pieces);
    EXPECT_EQ(Names(pieces), expected) << "step " << step;
  }
  EXPECT_FLOAT_EQ(clip->ClipTime(2.25), 0.25f);
}

TEST(AnimationClipTest, ClipThatDoesNotLoopRaisesItsEndOnceAndHolds) {
  auto clip = AnimationClipBuilder("Once").Event(0, "Begin").Event(0.4f, "AE_Unhurt").Duration(0.4f).Build();
  std::vector<const AnimationEvent*> got;
  clip->CollectEvents(0, 0.3, got);
  EXPECT_EQ(Names(got), (std::vector<std::string>{"Begin"}));
  got.clear();
  // The end is read back from the clip because 0.4f is slightly more than the double 0.4. A
  // literal 0.4 would stop just short of the event.
  const double end = clip->Duration();
  clip->CollectEvents(0.3, end, got);  // arriving exactly at the end raises it
  EXPECT_EQ(Names(got), (std::vector<std::string>{"AE_Unhurt"}));
  got.clear();
  // This span starts where the last one stopped, so an event at its start has been raised already
  // and must not come again.
  clip->CollectEvents(end, 0.5, got);
  clip->CollectEvents(0.5, 10, got);
  EXPECT_TRUE(got.empty());
  EXPECT_FLOAT_EQ(clip->ClipTime(10), 0.4f);
}

TEST(AnimationClipTest, BadKeysAndEventsAreCorrectedOrDroppedWithAReason) {
  AnimationClipBuilder b("Bad");
  // Of these keys the first moves from -1 to 0, and the other two are dropped for a time that is
  // not a number and an infinite value.
  b.Position("Hand", -1, {1, 0, 0}).Position("Hand", NAN, {2, 0, 0}).Position("Hand", 0.5f, {INFINITY, 0, 0});
  b.Event(0.2f, "").Event(-0.5f, "Early").Duration(-2);
  auto clip = b.Build();
  ASSERT_EQ(clip->Tracks().size(), 1u);
  ASSERT_EQ(clip->Tracks()[0].position.size(), 1u);
  EXPECT_EQ(clip->Tracks()[0].position[0].time, 0);
  ASSERT_EQ(clip->Events().size(), 1u);
  EXPECT_EQ(clip->Events()[0].time, 0);
  // Three problems come from the keys, two from the events (one without a name, one moved from
  // -0.5 to 0) and one from the negative duration.
  EXPECT_EQ(clip->Problems().size(), 6u);
  for (const std::string& p : clip->Problems()) EXPECT_NE(p.find("\"Bad\""), std::string::npos) << p;
}

TEST(AnimationClipTest, EventArgumentsComeThrough) {
  auto clip = AnimationClipBuilder("Args").EventInt(0.1f, "I", 7).EventFloat(0.2f, "F", 2.5f).EventString(0.3f, "S", "hi").Build();
  const auto& e = clip->Events();
  ASSERT_EQ(e.size(), 3u);
  EXPECT_EQ(e[0].intParameter, 7);
  EXPECT_EQ(e[1].floatParameter, 2.5f);
  EXPECT_EQ(e[2].stringParameter, "hi");
}

TEST(MirrorNamesTest, SwapsSidesOnlyWhereANameHasOne) {
  // A side counts only as a part of its own: "_L" in "Hand_L" swaps, also before a digit as in
  // "Leg_L2", but not in "Hand_Lower". In a path every part is swapped. A bare "L" stays as it is,
  // while "_L" changes.
  const std::vector<std::pair<const char*, const char*>> cases{
      {"Hand_L", "Hand_R"},       {"Hand_R", "Hand_L"},         {"Arm_L_Upper", "Arm_R_Upper"},
      {"Hand_L.001", "Hand_R.001"}, {"Foot_l", "Foot_r"},        {"L_Hand", "R_Hand"},
      {"LeftFoot", "RightFoot"},  {"right_eye", "left_eye"},    {"Spine", "Spine"},
      {"Hand_Lower", "Hand_Lower"}, {"Leg_L2", "Leg_R2"},        {"Hips/Arm_L/Hand_L", "Hips/Arm_R/Hand_R"},
      {"", ""},                   {"L", "L"},                   {"_L", "_R"},
  };
  for (auto [from, to] : cases) EXPECT_EQ(MirrorNodeName(from), to) << from;
}

}  // namespace
}  // namespace td
