/*
 * Runs animators inside a real engine, mostly on a small four-bone rig, and checks the state, the
 * events heard and the pose of the nodes. A test sets parameters first and then runs a frame, in
 * which a transition may use them before the time of that frame is spent in the state it leads to.
 * Events go to listener components on the animator's node, which write into a list owned by the
 * test. Most tests share one fighter controller, and others build a small one for a single rule.
 * Large frames and many small frames are both used, since they must give the same events.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "TestFrame.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Node.h"
#include "platform/anim/AnimationClipBuilder.h"
#include "platform/anim/AnimatorControllerBuilder.h"

namespace td {
namespace {

// Hears the events of the animator on its node, as the game's relay component will.
struct EventLog : ComponentOf<EventLog> {
  // Belongs to the test. Several listeners may point to one list, which then shows the order
  // across animators.
  std::vector<std::string>* heard = nullptr;
  // Put before each event name, so that a shared list shows which listener heard it.
  std::string tag;
  // Called after the name is stored, so an event whose handler resets or switches off an animator
  // is still in the list.
  std::function<void(const AnimationEvent&)> react;
  void OnAnimationEvent(const AnimationEvent& e) override {
    if (heard) heard->push_back(tag + e.name);
    if (react) react(e);
  }
};

void ExpectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

// A small fighter: two idles picked by "idleId", two attacks by "attackId", a hurt, a block, all
// returning to the chosen idle.
std::shared_ptr<const AnimatorController> FighterController() {
  auto idle = AnimationClipBuilder("Idle")
                  .Duration(1)
                  .Looping()
                  .Positions("Hips", {{0, {0, 0, 0}}, {0.5f, {0, 0.1f, 0}}, {1, {0, 0, 0}}})
                  .Event(0, "Breathe")
                  .Event(0.5f, "Exhale")
                  .Build();
  // The arm is furthest at 0.3 s, together with "AE_Hit". Tests that look at 0.15 s of this clip
  // expect half of that, -45 degrees.
  auto jab = AnimationClipBuilder("Jab")
                 .Duration(0.6f)
                 .Eulers("Arm_R", {{0, {0, 0, 0}}, {0.3f, {-90, 0, 0}}, {0.6f, {0, 0, 0}}})
                 .Event(0.45f, "AE_AllowNextAttack")  // out of order on purpose
                 .Event(0.1f, "AE_BlockTrigger")
                 .Event(0.3f, "AE_Hit")
                 .Build();
  // No duration is given, so the last key sets it to 0.4 s. That puts "AE_Unhurt" exactly at the
  // end of the clip.
  auto hurt = AnimationClipBuilder("Hurt")
                  .Positions("Head", {{0, {0, 0.8f, 0}}, {0.2f, {0, 0.8f, -0.2f}}, {0.4f, {0, 0.8f, 0}}})
                  .Event(0.4f, "AE_Unhurt")
                  .Build();
  auto block = AnimationClipBuilder("Block").Duration(0.5f).Looping().Euler("Arm_L", 0, {0, 0, 45}).Build();

  AnimatorControllerBuilder b("Fighter");
  b.Bool("isMirrored").Bool("isBlocking").Int("idleId").Trigger("trg_idle");
  b.Int("attackId").Trigger("trg_attack").Trigger("trg_block").Int("hurtId").Trigger("trg_hurt");
  // The first state described is where the animator starts, as no entry is named.
  b.State("Idle_Lobby", idle).MirrorBy("isMirrored");
  b.State("Idle_Mma", idle).Speed(2).MirrorBy("isMirrored");
  b.State("Jab", jab).MirrorBy("isMirrored");
  // The same clip at double speed: it lasts 0.3 s of game time and reaches its hit at 0.15 s.
  b.State("Hook", jab).Speed(2).MirrorBy("isMirrored");
  b.State("Hurt", hurt);
  b.State("Block", block);
  // Pairs of a parameter value and the state it selects. As "idleId" starts at 0, "Idle_Lobby" is
  // chosen unless a test sets it to 2.
  const std::initializer_list<std::pair<int, std::string_view>> idles{{0, "Idle_Lobby"}, {2, "Idle_Mma"}};
  b.FromAny().OnTrigger("trg_idle").ToEach("idleId", idles);
  b.FromAny().OnTrigger("trg_attack").ToEach("attackId", {{3, "Jab"}, {4, "Hook"}});
  b.FromAny().OnTrigger("trg_hurt").To("Hurt");
  b.FromAny().OnTrigger("trg_block").If("isBlocking").To("Block");
  // Exit time is a fraction of the clip, so 1 is its end. No trigger is needed: an attack or a
  // hurt returns by itself.
  b.From({"Jab", "Hook", "Hurt"}).ExitTime(1).ToEach("idleId", idles);
  b.From("Block").IfNot("isBlocking").ToEach("idleId", idles);
  auto controller = b.Build();
  // GoogleTest evaluates the message only when the check fails, so front() is not called on an
  // empty list.
  EXPECT_TRUE(controller->Problems().empty()) << controller->Problems().front();
  return controller;
}

// The positions given here are the rest pose, to which a node returns when the playing clip does
// not move it. The arms differ in the sign of x and in the side in their names, as mirroring
// needs.
Node* MakeRig(Node* parent, const std::string& name) {
  Node* model = parent->AddChild(name);
  Node* hips = model->AddChild("Hips");
  hips->AddChild("Arm_L")->SetLocalPosition({-0.4f, 0.5f, 0});
  hips->AddChild("Arm_R")->SetLocalPosition({0.4f, 0.5f, 0});
  hips->AddChild("Head")->SetLocalPosition({0, 0.8f, 0});
  return model;
}

// Puts a fighter with an animator and a listener into a started scene but runs no frame. Each test
// therefore begins in "Idle_Lobby" at time 0 with nothing heard, and may still swap the
// controller.
class AnimatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The nodes are made before the scene starts, because the animator looks up the nodes of its
    // tracks by name at that point.
    model = MakeRig(engine.Root(), "Knight");
    anim = model->AddComponent<Animator>(controller);
    log = model->AddComponent<EventLog>();
    log->heard = &heard;
    engine.StartScene();
  }
  // Runs whole frames until the time is covered, so a time between two frames is rounded up. The
  // small margin keeps rounding in the sum from adding one frame too many.
  void Run(double seconds) {
    for (double t = 0; t < seconds - 1e-9; t += kFrame) engine.RunFrame(kFrame);
  }
  Node* Bone(const char* name) { return model->FindDescendant(name); }

  std::shared_ptr<const AnimatorController> controller = FighterController();
  Engine engine;
  Node* model = nullptr;
  Animator* anim = nullptr;
  EventLog* log = nullptr;
  std::vector<std::string> heard;
};

TEST_F(AnimatorTest, TriggerWithIntSelectsTheStateAndIsUsedUp) {
  EXPECT_EQ(anim->CurrentStateName(), "Idle_Lobby");
  anim->SetInteger("attackId", 4);
  engine.RunFrame(kFrame);
  EXPECT_EQ(anim->CurrentStateName(), "Idle_Lobby") << "an int alone moves nothing";

  anim->SetTrigger("trg_attack");
  engine.RunFrame(kFrame);
  EXPECT_EQ(anim->CurrentStateName(), "Hook");
  EXPECT_FALSE(anim->IsTriggerSet("trg_attack"));
  EXPECT_EQ(anim->GetInteger("attackId"), 4) << "only triggers are used up";

  // The same trigger again restarts the attack from any state.
  Run(0.1);
  anim->SetTrigger("trg_attack");
  engine.RunFrame(kFrame);
  EXPECT_EQ(anim->CurrentStateName(), "Hook");
  // One frame at speed 2 moves the state by two frames. A state that had not restarted would also
  // hold the 0.1 s run before.
  EXPECT_NEAR(anim->StateTime(), 2 * kFrame, 1e-9);
}

TEST_F(AnimatorTest, TriggerWaitsUntilATransitionCanUseIt) {
  anim->SetTrigger("trg_block");  // "isBlocking" is false: nothing takes it
  Run(0.2);
  EXPECT_EQ(anim->CurrentStateName(), "Idle_Lobby");
  EXPECT_TRUE(anim->IsTriggerSet("trg_block"));
  anim->SetBool("isBlocking", true);
  engine.RunFrame(kFrame);
  EXPECT_EQ(anim->CurrentStateName(), "Block");
  EXPECT_FALSE(anim->IsTriggerSet("trg_block"));

  anim->SetTrigger("trg_idle");
  anim->ResetTrigger("trg_idle");
  anim->SetBool("isBlocking", false);
  anim->SetInteger("idleId", 2);
  engine.RunFrame(kFrame);
  EXPECT_EQ(anim->CurrentStateName(), "Idle_Mma") << "left by the bool, not the withdrawn trigger";
}

// Each case builds a controller with one transition from A to B, puts its condition on it, sets
// parameters and runs one frame.
TEST(AnimatorConditionTest, EachConditionModeGatesItsTransition) {
  struct Case {
    const char* what;
    std::function<void(AnimatorControllerBuilder::TransitionBuilder&)> condition;
    std::function<void(Animator&)> set;
    bool moves;
  };
  // The parameters start as false, 0 and not set, so a case with an empty setter tests those
  // values. The two strict cases set exactly the limit, where 3 > 3 and -1 < -1 are false.
  const std::vector<Case> cases = {
      {"bool true holds", [](auto& t) { t.If("flag"); }, [](Animator& a) { a.SetBool("flag", true); }, true},
      {"bool true fails", [](auto& t) { t.If("flag"); }, [](Animator&) {}, false},
      {"bool false holds", [](auto& t) { t.IfNot("flag"); }, [](Animator&) {}, true},
      {"bool equals false fails", [](auto& t) { t.IfBool("flag", false); }, [](Animator& a) { a.SetBool("flag", true); }, false},
      {"int equals holds", [](auto& t) { t.IfEquals("n", 3); }, [](Animator& a) { a.SetInteger("n", 3); }, true},
      {"int equals fails", [](auto& t) { t.IfEquals("n", 3); }, [](Animator& a) { a.SetInteger("n", 4); }, false},
      {"int not equals holds", [](auto& t) { t.IfNotEquals("n", 3); }, [](Animator& a) { a.SetInteger("n", -3); }, true},
      {"int greater is strict", [](auto& t) { t.IfGreater("n", 3); }, [](Animator& a) { a.SetInteger("n", 3); }, false},
      {"int greater holds", [](auto& t) { t.IfGreater("n", 3); }, [](Animator& a) { a.SetInteger("n", 4); }, true},
      {"int less is strict", [](auto& t) { t.IfLess("n", -1); }, [](Animator& a) { a.SetInteger("n", -1); }, false},
      {"int less holds", [](auto& t) { t.IfLess("n", -1); }, [](Animator& a) { a.SetInteger("n", -2); }, true},
      {"all conditions must hold", [](auto& t) { t.IfEquals("n", 1).If("flag"); }, [](Animator& a) { a.SetInteger("n", 1); }, false},
      {"trigger holds", [](auto& t) { t.OnTrigger("go"); }, [](Animator& a) { a.SetTrigger("go"); }, true},
      {"unknown parameter changes nothing", [](auto& t) { t.IfEquals("n", 1); }, [](Animator& a) { a.SetInteger("m", 1); }, false},
      {"wrong kind changes nothing", [](auto& t) { t.IfEquals("n", 1); }, [](Animator& a) { a.SetBool("n", true); }, false},
  };
  for (const Case& c : cases) {
    AnimatorControllerBuilder b("Gate");
    b.Bool("flag").Int("n", 0).Trigger("go");
    // States without a clip are enough here, as only the transition matters.
    b.State("A", nullptr);
    b.State("B", nullptr);
    // The transition stays open in t, so the case can add its conditions before To names the
    // target.
    auto t = b.From("A");
    c.condition(t);
    t.To("B");
    auto controller = b.Build();
    ASSERT_TRUE(controller->Problems().empty()) << c.what;
    Engine engine;
    // Keeps the expected warnings of the last two cases out of the test output.
    engine.Log().SetEcho({});
    auto* a = engine.Root()->AddChild("m")->AddComponent<Animator>(controller);
    engine.StartScene();
    c.set(*a);
    engine.RunFrame(kFrame);
    EXPECT_EQ(a->CurrentStateName(), c.moves ? "B" : "A") << c.what;
  }
}

TEST_F(AnimatorTest, ExitTimeLeavesAtTheClipsEndAndALongFrameCarriesOn) {
  anim->SetInteger("attackId", 3);
  anim->SetTrigger("trg_attack");
  Run(0.55);
  EXPECT_EQ(anim->CurrentStateName(), "Jab");
  EXPECT_LT(anim->NormalizedTime(), 1.0f);
  heard.clear();
  // The frame passes the end of the attack at 0.6 s: the rest of it is spent in the idle.
  engine.RunFrame(0.1);
  EXPECT_EQ(anim->CurrentStateName(), "Idle_Lobby");
  // The frame brings the attack from 0.55 to 0.65 s, 0.05 s past its end. In a 1 s idle at normal
  // speed that is 0.05 of the clip.
  EXPECT_NEAR(anim->NormalizedTime(), 0.05, 1e-4);
  // Only the idle's first event: it passes 0 on entry, and the attack's last event lies at 0.45 s,
  // before the list was cleared.
  EXPECT_EQ(heard, (std::vector<std::string>{"Breathe"}));
}

TEST_F(AnimatorTest, EventAtTheExitPointIsRaisedBeforeLeaving) {
  auto throwClip = AnimationClipBuilder("Throw").Duration(1).Event(0.5f, "Release").Event(0.75f, "TooLate").Build();
  auto rest = AnimationClipBuilder("Rest").Duration(1).Looping().Event(0.25f, "Settled").Build();
  AnimatorControllerBuilder b("Thrower");
  b.State("Throw", throwClip);
  b.State("Rest", rest);
  // The exit lies at half of the 1 s clip, on the same moment as "Release". "TooLate" at 0.75 must
  // not be heard.
  b.From("Throw").ExitTime(0.5f).To("Rest");
  anim->SetController(b.Build());
  // One frame of 1 s is split: 0.5 s finishes the throw and 0.5 s is spent in "Rest", which passes
  // "Settled" at 0.25 and stands at 0.5.
  engine.RunFrame(1.0);
  EXPECT_EQ(heard, (std::vector<std::string>{"Release", "Settled"}));
  EXPECT_EQ(anim->CurrentStateName(), "Rest");
  EXPECT_NEAR(anim->NormalizedTime(), 0.5, 1e-6);

  heard.clear();
  // The same second is played again in small frames and must raise the same events.
  anim->Reset();
  Run(1.0);
  EXPECT_EQ(heard, (std::vector<std::string>{"Release", "Settled"}));
}

TEST_F(AnimatorTest, EventsArriveInTimeOrderAlsoWithinOneLargeStep) {
  anim->SetInteger("attackId", 3);
  anim->SetTrigger("trg_attack");
  engine.RunFrame(1.0);  // the whole attack, then 0.4 s of idle
  // "Breathe" comes once and last: the trigger is used before the entry idle has played any time.
  // "Exhale" at 0.5 s is not reached in the 0.4 s that remain.
  EXPECT_EQ(heard, (std::vector<std::string>{"AE_BlockTrigger", "AE_Hit", "AE_AllowNextAttack", "Breathe"}));

  heard.clear();
  anim->SetTrigger("trg_attack");
  Run(0.55);  // the same, frame by frame
  EXPECT_EQ(heard, (std::vector<std::string>{"AE_BlockTrigger", "AE_Hit", "AE_AllowNextAttack"}));
}

TEST_F(AnimatorTest, LoopRaisesItsEventsOnEveryPass) {
  // Idle_Lobby: "Breathe" at 0 and "Exhale" at 0.5 of a 1 s loop.
  engine.RunFrame(0.6);
  EXPECT_EQ(heard, (std::vector<std::string>{"Breathe", "Exhale"}));
  heard.clear();
  engine.RunFrame(2.0);  // 0.6 .. 2.6: wraps twice
  EXPECT_EQ(heard, (std::vector<std::string>{"Breathe", "Exhale", "Breathe", "Exhale"}));
  heard.clear();
  // Goes on from 2.6 to 3.6 s, so it passes 3.0 and 3.5.
  Run(1.0);  // frame by frame across one more wrap
  EXPECT_EQ(heard, (std::vector<std::string>{"Breathe", "Exhale"}));
}

TEST_F(AnimatorTest, EventAtTheEndOfAClipIsRaisedOnceWhileTheStateHolds) {
  AnimatorControllerBuilder b("Hold");
  // Borrows the hurt clip for a controller with a single state and no transition, so nothing ends
  // the state when the clip does.
  b.State("Hurt", controller->States()[controller->FindState("Hurt")].clip);
  anim->SetController(b.Build());
  Run(0.3);
  EXPECT_TRUE(heard.empty());
  Run(1.0);
  EXPECT_EQ(heard, (std::vector<std::string>{"AE_Unhurt"}));
  // The time goes on counting while the pose holds: about 1.3 s of a 0.4 s clip is more than three
  // clip lengths.
  EXPECT_GT(anim->NormalizedTime(), 1.0f);
}

TEST_F(AnimatorTest, ParameterSetByAnEventCountsFromTheNextTry) {
  // Sets the trigger in the middle of the animator's own step. The frame that raised the event
  // still ends in "Jab", and the next one takes the transition.
  log->react = [this](const AnimationEvent& e) {
    if (e.name == "AE_Hit") anim->SetTrigger("trg_hurt");
  };
  anim->SetInteger("attackId", 3);
  anim->SetTrigger("trg_attack");
  while (heard.empty() || heard.back() != "AE_Hit") engine.RunFrame(kFrame);
  EXPECT_EQ(anim->CurrentStateName(), "Jab");
  engine.RunFrame(kFrame);
  EXPECT_EQ(anim->CurrentStateName(), "Hurt");
}

TEST_F(AnimatorTest, HandlerThatResetsTheAnimatorEndsTheRestOfTheStep) {
  // Resets the animator from within its own event, at 0.1 s of a 1 s frame. The remaining 0.9 s
  // must be dropped, or it would play in the fresh idle and raise "Breathe".
  log->react = [this](const AnimationEvent& e) {
    if (e.name == "AE_BlockTrigger") anim->Reset();
  };
  anim->SetInteger("attackId", 3);
  anim->SetTrigger("trg_attack");
  engine.RunFrame(1.0);
  EXPECT_EQ(heard, (std::vector<std::string>{"AE_BlockTrigger"}));
  EXPECT_EQ(anim->CurrentStateName(), "Idle_Lobby");
  EXPECT_EQ(anim->StateTime(), 0);
}

TEST_F(AnimatorTest, ResetReturnsToTheInitialState) {
  // Not the default, so that the return to 0 can be seen below.
  anim->SetInteger("idleId", 2);
  anim->SetInteger("attackId", 3);
  anim->SetTrigger("trg_attack");
  Run(0.3);
  anim->SetTrigger("trg_block");
  ASSERT_EQ(anim->CurrentStateName(), "Jab");
  // Makes sure the arm is far from rest, near its -90 degree key, so that the check after the
  // reset means something.
  ASSERT_GT(Angle(Bone("Arm_R")->LocalRotation(), Quat::Identity()), 45.0f);
  anim->SetBool("isMirrored", true);

  anim->Reset();
  EXPECT_EQ(anim->CurrentStateName(), "Idle_Lobby");
  EXPECT_EQ(anim->NormalizedTime(), 0);
  EXPECT_FALSE(anim->IsInTransition());
  EXPECT_FALSE(anim->GetBool("isMirrored"));
  EXPECT_EQ(anim->GetInteger("idleId"), 0);
  EXPECT_EQ(anim->GetInteger("attackId"), 0);
  EXPECT_FALSE(anim->IsTriggerSet("trg_block"));
  // The entry clip's first pose, and the rest pose wherever it does not reach, at once.
  ExpectNear(Bone("Hips")->LocalPosition(), {0, 0, 0});
  EXPECT_LT(Angle(Bone("Arm_R")->LocalRotation(), Quat::Identity()), 0.01f);
  ExpectNear(Bone("Arm_R")->LocalPosition(), {0.4f, 0.5f, 0});
  // A value can be read as a number for every kind of parameter, and false and an unset trigger
  // read as 0.
  for (size_t i = 0; i < anim->ParameterCount(); ++i) EXPECT_EQ(anim->ParameterValue(i), 0) << anim->ParameterAt(i).name;

  // And the entry clip's first event comes again.
  heard.clear();
  engine.RunFrame(kFrame);
  EXPECT_EQ(heard, (std::vector<std::string>{"Breathe"}));
}

TEST_F(AnimatorTest, PoseFollowsKeysAndChannelsLeftAloneReturnToRest) {
  anim->SetInteger("attackId", 3);
  anim->SetTrigger("trg_attack");
  engine.RunFrame(0.15);  // halfway to the -90 degree key at 0.3
  EXPECT_NEAR(Angle(Bone("Arm_R")->LocalRotation(), Quat::Euler({-45, 0, 0})), 0, 0.05f);
  ExpectNear(Bone("Hips")->LocalPosition(), {0, 0, 0});  // the attack does not move the hips
  anim->SetTrigger("trg_hurt");
  engine.RunFrame(0.1);
  // Hurt has played 0.1 s, halfway to the key at 0.2 s that moves the head back by 0.2.
  ExpectNear(Bone("Head")->LocalPosition(), {0, 0.8f, -0.1f});
  EXPECT_LT(Angle(Bone("Arm_R")->LocalRotation(), Quat::Identity()), 0.01f) << "the arm is back at rest";
}

TEST_F(AnimatorTest, BlendCrossfadesBetweenPoses) {
  // Each clip has one key and so a constant pose: the height of the hips shows directly how far
  // the blend has come.
  auto low = AnimationClipBuilder("Low").Position("Hips", 0, {0, 0, 0}).Build();
  auto high = AnimationClipBuilder("High").Position("Hips", 0, {0, 1, 0}).Build();
  AnimatorControllerBuilder b("Fade");
  b.Trigger("up").Trigger("down");
  b.State("Low", low);
  b.State("High", high);
  b.FromAny().OnTrigger("up").Blend(0.2f).To("High");
  b.FromAny().OnTrigger("down").Blend(0.2f).To("Low");
  anim->SetController(b.Build());

  anim->SetTrigger("up");
  engine.RunFrame(0.1);
  EXPECT_TRUE(anim->IsInTransition());
  // The target counts as the current state from the start of the blend, not from its end.
  EXPECT_EQ(anim->CurrentStateName(), "High");
  // 0.1 s of a 0.2 s blend is half, so the hips are halfway between 0 and 1.
  EXPECT_NEAR(Bone("Hips")->LocalPosition().y, 0.5f, 1e-4f);
  // Cut short: fades back from the pose shown, 0.5, not from either clip.
  anim->SetTrigger("down");
  engine.RunFrame(0.05);
  // A quarter of the new blend has passed, so the height is 0.5 * 0.75 = 0.375. Starting from the
  // high clip would give 0.75.
  EXPECT_NEAR(Bone("Hips")->LocalPosition().y, 0.375f, 1e-4f);
  engine.RunFrame(0.2);
  EXPECT_FALSE(anim->IsInTransition());
  EXPECT_NEAR(Bone("Hips")->LocalPosition().y, 0.0f, 1e-4f);
}

TEST_F(AnimatorTest, MirrorSwapsSidesAndNegatesX) {
  auto reach = AnimationClipBuilder("Reach")
                   .Position("Arm_L", 0, {-0.6f, 0.7f, 0.2f})
                   .Euler("Arm_L", 0, {10, 30, 20})
                   .Position("Hips", 0, {0.3f, 0, 0})
                   .Build();
  AnimatorControllerBuilder b("Mirror");
  b.Bool("isMirrored");
  b.State("Reach", reach).MirrorBy("isMirrored");
  // Mirrored from the start, with the parameter turning that round once more.
  b.State("ReachFlipped", reach).Mirror().MirrorBy("isMirrored");
  anim->SetController(b.Build());

  engine.RunFrame(kFrame);
  ExpectNear(Bone("Arm_L")->LocalPosition(), {-0.6f, 0.7f, 0.2f});
  ExpectNear(Bone("Arm_R")->LocalPosition(), {0.4f, 0.5f, 0});  // the other side stays at rest

  anim->SetBool("isMirrored", true);
  // The pose of the left arm now goes to the right arm with x negated, from -0.6 to 0.6, and the
  // left arm goes back to rest. The hips have no side, so they keep their track, but their x is
  // negated too.
  engine.RunFrame(kFrame);
  EXPECT_TRUE(anim->IsMirrored());
  ExpectNear(Bone("Arm_R")->LocalPosition(), {0.6f, 0.7f, 0.2f});
  ExpectNear(Bone("Arm_L")->LocalPosition(), {-0.4f, 0.5f, 0});
  ExpectNear(Bone("Hips")->LocalPosition(), {-0.3f, 0, 0});
  // The mirrored rotation is the reflection of the original: its axes' x flips.
  Quat q = Bone("Arm_R")->LocalRotation();
  // Reflects the result rather than the angles: turn the forward vector by the original rotation,
  // then negate its x. The mirrored rotation must give the same vector.
  Vec3 mirroredForward = Quat::Euler({10, 30, 20}) * Vec3::Forward();
  mirroredForward.x = -mirroredForward.x;
  ExpectNear(q * Vec3::Forward(), mirroredForward);

  // A state mirrored by itself and by the parameter plays the right way round.
  anim->Play("ReachFlipped");
  engine.RunFrame(kFrame);
  // "isMirrored" is still true, so the two mirrorings cancel out.
  EXPECT_FALSE(anim->IsMirrored());
  ExpectNear(Bone("Arm_L")->LocalPosition(), {-0.6f, 0.7f, 0.2f});
}

TEST_F(AnimatorTest, CloneSharesTheControllerAndDrivesItsOwnNodes) {
  anim->SetInteger("attackId", 3);
  anim->SetTrigger("trg_attack");
  // Leaves the original in mid-attack, so that a copy taking over its state, parameters or pose
  // would show.
  Run(0.1);
  Node* copy = engine.Clone(model, engine.Root());
  auto* copyAnim = copy->GetComponent<Animator>();
  auto* copyLog = copy->GetComponent<EventLog>();
  std::vector<std::string> copyHeard;
  // Gives the copy its own list before the next frame, so the events of the two animators can be
  // told apart.
  copyLog->heard = &copyHeard;
  ASSERT_NE(copyAnim, nullptr);
  EXPECT_EQ(copyAnim->Controller(), anim->Controller());
  // The copy must look up its nodes in its own tree, or it would move the original's arm.
  EXPECT_EQ(copyAnim->BoundNode("Arm_R"), copy->FindDescendant("Arm_R"));
  EXPECT_EQ(anim->BoundNode("Arm_R"), Bone("Arm_R"));
  EXPECT_EQ(copyAnim->CurrentStateName(), "Idle_Lobby") << "a copy starts afresh";
  EXPECT_EQ(copyAnim->GetInteger("attackId"), 0);
  // The copy took the original's rest pose, not the arm's pose in mid-jab.
  ExpectNear(copy->FindDescendant("Arm_R")->LocalPosition(), {0.4f, 0.5f, 0});
  EXPECT_LT(Angle(copy->FindDescendant("Arm_R")->LocalRotation(), Quat::Identity()), 0.01f);

  anim->Play("Idle_Lobby");
  copyAnim->SetInteger("attackId", 4);
  copyAnim->SetTrigger("trg_attack");
  heard.clear();
  // The Hook plays at double speed, so 0.075 s of game time is 0.15 s of the clip. That passes
  // "AE_BlockTrigger" at 0.1 but not "AE_Hit" at 0.3.
  engine.RunFrame(0.075);  // halfway to the Hook's hit key
  EXPECT_NEAR(Angle(copy->FindDescendant("Arm_R")->LocalRotation(), Quat::Euler({-45, 0, 0})), 0, 0.05f);
  EXPECT_LT(Angle(Bone("Arm_R")->LocalRotation(), Quat::Identity()), 0.01f);
  EXPECT_EQ(copyHeard, (std::vector<std::string>{"AE_BlockTrigger"}));
  EXPECT_EQ(heard, (std::vector<std::string>{"Breathe"}));
}

TEST_F(AnimatorTest, SwitchedOffAndOnStartsOverUnlessToldToKeepItsState) {
  anim->SetInteger("idleId", 2);
  anim->SetTrigger("trg_idle");
  Run(0.2);
  model->SetActive(false);
  // An animator leaves the engine's live ones as soon as its node is switched off, without waiting
  // for a frame.
  EXPECT_EQ(engine.Animators().LiveCount(), 0u);
  engine.RunFrame(kFrame);
  model->SetActive(true);
  EXPECT_EQ(anim->CurrentStateName(), "Idle_Lobby");
  EXPECT_EQ(anim->GetInteger("idleId"), 0);

  anim->SetKeepStateOnDisable(true);
  anim->SetTrigger("trg_attack");
  // The order of trigger and number does not matter, as both are read in the next frame.
  anim->SetInteger("attackId", 3);
  Run(0.2);
  model->SetActive(false);
  model->SetActive(true);
  EXPECT_EQ(anim->CurrentStateName(), "Jab");
  // The state goes on from where it was, at 0.2 s, and does not start the attack again.
  EXPECT_NEAR(anim->StateTime(), 0.2, 1e-6);
}

TEST_F(AnimatorTest, PausedGameFreezesTheAnimator) {
  // With a time scale of 0 not even transitions are tried. The trigger stays set through the pause
  // and is used in the first frame after it.
  engine.Clock().timeScale = 0;
  anim->SetTrigger("trg_attack");
  anim->SetInteger("attackId", 3);
  Run(0.5);
  EXPECT_EQ(anim->CurrentStateName(), "Idle_Lobby");
  EXPECT_TRUE(heard.empty());
  engine.Clock().timeScale = 1;
  engine.RunFrame(kFrame);
  EXPECT_EQ(anim->CurrentStateName(), "Jab");
}

TEST_F(AnimatorTest, UnknownParameterIsReportedOnceAndChangesNothing) {
  std::vector<std::string> warnings;
  engine.Log().SetEcho({});
  engine.Log().Subscribe([&](const std::string& m, const std::string&, LogType t) {
    if (t == LogType::Warning) warnings.push_back(m);
  });
  anim->SetBool("isMirorred", true);
  // The same wrong name a second time must not log again, so the three warnings below are one for
  // this name, one for the wrong kind and one for the unknown state.
  anim->SetBool("isMirorred", true);
  EXPECT_FALSE(anim->GetBool("isMirorred"));
  anim->SetTrigger("idleId");  // an int, not a trigger
  EXPECT_EQ(anim->GetInteger("idleId"), 0);
  EXPECT_FALSE(anim->Play("Nowhere"));
  EXPECT_EQ(anim->CurrentStateName(), "Idle_Lobby");
  ASSERT_EQ(warnings.size(), 3u);
  EXPECT_NE(warnings[0].find("isMirorred"), std::string::npos);
  EXPECT_NE(warnings[1].find("is an int, not a trigger"), std::string::npos);
  EXPECT_NE(warnings[2].find("Nowhere"), std::string::npos);
}

// Animators run in hierarchy order, and one that an earlier one's event switches off is skipped.
TEST(AnimatorSystemTest, AdvancesInHierarchyOrderAndSkipsOnesSwitchedOffMidPass) {
  auto clip = AnimationClipBuilder("Tick").Duration(1).Looping().Event(0, "Tick").Build();
  AnimatorControllerBuilder b("Ticker");
  b.State("Tick", clip);
  auto controller = b.Build();

  Engine engine;
  std::vector<std::string> heard;
  // Makes a node with an animator and a listener that writes to the shared list under the node's
  // name.
  auto make = [&](const char* name) {
    Node* n = engine.Root()->AddChild(name);
    n->AddComponent<Animator>(controller);
    auto* l = n->AddComponent<EventLog>();
    l->heard = &heard;
    l->tag = std::string(name) + ":";
    return n;
  };
  Node* a = make("a");
  Node* b1 = make("b");
  Node* c = make("c");
  engine.StartScene();
  a->SetSiblingIndex(2);  // order is now b, c, a
  engine.RunFrame(kFrame);
  EXPECT_EQ(heard, (std::vector<std::string>{"b:Tick", "c:Tick", "a:Tick"}));

  heard.clear();
  // Switches c off while the animators are being advanced, after b and before c has had its turn.
  b1->GetComponent<EventLog>()->react = [&](const AnimationEvent&) { c->SetActive(false); };
  // The frame takes each loop once past 1 s, so every animator that still runs ticks once. That a
  // is heard shows the pass goes on after the skipped one.
  engine.RunFrame(1.0);
  EXPECT_EQ(heard, (std::vector<std::string>{"b:Tick", "a:Tick"}));
  EXPECT_EQ(engine.Animators().LiveCount(), 2u);
}

// Deep in the tree and across siblings: events reach only the components on the animator's node.
TEST(AnimatorSystemTest, EventsReachOnlyLiveComponentsOnTheAnimatorsNode) {
  auto clip = AnimationClipBuilder("Tick").Event(0, "Tick").Duration(1).Build();
  AnimatorControllerBuilder b("Ticker");
  b.State("Tick", clip);
  Engine engine;
  std::vector<std::string> heard;
  Node* model = engine.Root()->AddChild("model");
  model->AddComponent<Animator>(b.Build());
  auto* on = model->AddComponent<EventLog>();
  auto* off = model->AddComponent<EventLog>();
  auto* below = model->AddChild("child")->AddComponent<EventLog>();
  // All three write into one list, so an event that reaches the wrong listener shows under its
  // tag.
  on->heard = off->heard = below->heard = &heard;
  on->tag = "on:";
  off->tag = "off:";
  below->tag = "below:";
  // Switched off on the animator's own node, so only the component's own state can keep the event
  // from it.
  off->SetEnabled(false);
  engine.StartScene();
  engine.RunFrame(kFrame);
  EXPECT_EQ(heard, (std::vector<std::string>{"on:Tick"}));
}

TEST(AnimatorControllerBuilderTest, MistakesAreListedAndTheRestStillWorks) {
  // Two faulty events in a clip. The controller lists the problems of its clips beside its own, as
  // the words below expect.
  auto clip = AnimationClipBuilder("C").Duration(1).Event(2, "Late").Event(NAN, "Bad").Build();
  AnimatorControllerBuilder b("Faulty");
  // The second "n" is refused, which leaves two parameters.
  b.Int("n").Trigger("go").Int("n");
  b.State("A", clip);
  // A negative speed is reported and replaced by 1, and the state stays.
  b.State("B", clip).Speed(-1);
  b.State("A", clip);
  // An unknown entry falls back to the first state, index 0.
  b.Entry("Missing");
  b.From("A").OnTrigger("go").To("Nowhere");
  b.From("Ghost").OnTrigger("go").To("B");
  b.From("A").IfEquals("missing", 1).To("B");
  b.From("A").If("n").To("B");       // an int tested as a bool
  b.FromAny().To("B");              // would fire every frame
  b.FromAny().OnTrigger("go");      // no target
  // The blend time is not a number and becomes 0. This is the single transition left, and it
  // carries the animator to B at the end.
  b.From("A").OnTrigger("go").Blend(NAN).To("B");  // kept, switching at once
  auto c = b.Build();

  EXPECT_EQ(c->States().size(), 2u);
  EXPECT_EQ(c->Parameters().size(), 2u);
  EXPECT_EQ(c->EntryState(), 0);
  EXPECT_EQ(c->Transitions().size(), 1u);
  EXPECT_EQ(c->Transitions()[0].blendDuration, 0);
  EXPECT_EQ(c->States()[1].speed, 1);
  // Looks for a word in the text of the problems. The search minds case, so "Missing" is the entry
  // state and "missing" the parameter.
  auto mentions = [&](const std::string& word) {
    for (const std::string& p : c->Problems())
      if (p.find(word) != std::string::npos) return true;
    return false;
  };
  for (const char* word : {"\"n\" is declared twice", "speed", "\"A\" is described twice", "Missing", "Nowhere", "Ghost",
                           "missing", "is an int but is tested as a bool", "every frame", "leads nowhere", "blend",
                           "\"Late\"", "not a number"})
    EXPECT_TRUE(mentions(word)) << word;

  Engine engine;
  engine.Log().SetEcho({});
  std::vector<std::string> warnings;
  // Subscribed before the scene starts, because the animator logs the problems of its controller
  // at that moment.
  engine.Log().Subscribe([&](const std::string& m, const std::string&, LogType) { warnings.push_back(m); });
  auto* a = engine.Root()->AddChild("m")->AddComponent<Animator>(c);
  engine.StartScene();
  EXPECT_EQ(warnings.size(), c->Problems().size()) << "the animator reports them when it starts";
  a->SetTrigger("go");
  engine.RunFrame(kFrame);
  EXPECT_EQ(a->CurrentStateName(), "B");
}

TEST(AnimatorBindingTest, MissingNodesAreReportedAndRebindFindsThemLater) {
  // One track names a node that is not there yet, and the other names its node by a path.
  auto clip = AnimationClipBuilder("Wave").Position("Tail", 0, {0, 0, 1}).Position("Hips/Spine", 0, {0, 2, 0}).Build();
  AnimatorControllerBuilder b("Tailed");
  b.State("Wave", clip);
  Engine engine;
  engine.Log().SetEcho({});
  std::vector<std::string> warnings;
  engine.Log().Subscribe([&](const std::string& m, const std::string&, LogType) { warnings.push_back(m); });
  Node* model = engine.Root()->AddChild("m");
  Node* spine = model->AddChild("Hips")->AddChild("Spine");
  model->AddChild("Other")->AddChild("Spine");  // the path picks the right one
  auto* a = model->AddComponent<Animator>(b.Build());
  engine.StartScene();
  // Only the missing node is reported. The track bound to the other one plays on regardless.
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("\"Tail\""), std::string::npos);
  EXPECT_EQ(a->BoundNode("Hips/Spine"), spine);
  ExpectNear(spine->LocalPosition(), {0, 2, 0});

  Node* tail = model->AddChild("Tail");
  engine.RunFrame(kFrame);
  // A frame alone does not look for new nodes, so the tail added after the start stays where it
  // is.
  ExpectNear(tail->LocalPosition(), {0, 0, 0});
  // Looks the nodes up again and applies the pose at once, which is why no frame is run before the
  // checks.
  a->Rebind();
  ExpectNear(tail->LocalPosition(), {0, 0, 1});
  ExpectNear(spine->LocalPosition(), {0, 2, 0});
}

TEST(AnimatorLifetimeTest, EnginesInSequenceAndAnimatorsWithoutController) {
  // The second round starts after the first engine is gone, so anything left over from that one
  // would show.
  for (int round = 0; round < 2; ++round) {
    Engine engine;
    engine.Log().SetEcho({});
    Node* n = engine.Root()->AddChild("m");
    // An animator without a controller must get through the start and a frame, with an empty state
    // name and a time of 0.
    auto* bare = n->AddComponent<Animator>();
    engine.StartScene();
    engine.RunFrame(kFrame);
    EXPECT_EQ(bare->CurrentStateName(), "");
    EXPECT_EQ(bare->NormalizedTime(), 0);
    // Given while the scene runs, a controller takes effect at once: the entry state is current
    // before the next frame.
    bare->SetController(FighterController());
    EXPECT_EQ(bare->CurrentStateName(), "Idle_Lobby");
    engine.Destroy(n);
    // The frame after Destroy lets the engine finish the removal before the live animators are
    // counted.
    engine.RunFrame(kFrame);
    EXPECT_EQ(engine.Animators().LiveCount(), 0u);
  }
}

}  // namespace
}  // namespace td
