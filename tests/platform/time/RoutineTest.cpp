#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestFrame.h"
#include "platform/core/Component.h"
#include "platform/core/Engine.h"

namespace td {
namespace {

struct Runner : ComponentOf<Runner> {
  std::vector<std::string> steps;
  WaitForSeconds wf_1_s{1.0};

  Routine WaitOnce() {
    steps.push_back("begin");
    co_await wf_1_s;
    steps.push_back("after 1 s");
  }
  Routine Child() {
    steps.push_back("child begin");
    co_await WaitForSeconds{0.5};
    steps.push_back("child end");
  }
  Routine Parent() {
    steps.push_back("parent begin");
    co_await Child();
    steps.push_back("parent end");
  }
  Routine Frames() {
    co_await WaitForFrame{};
    steps.push_back("next frame");
    co_await WaitForEndOfFrame{};
    steps.push_back("end of frame");
  }
  // Waits `seconds`, then notes its name: for the order in which equal wake times resume.
  Routine Named(std::string name, double seconds) {
    co_await WaitForSeconds{seconds};
    steps.push_back(name);
  }
  Routine StopsItself() {
    steps.push_back("before stop");
    StopAllRoutines();
    steps.push_back("rest of step");
    co_await WaitForFrame{};
    steps.push_back("never");
  }
};

class RoutineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    runner = engine.Root()->AddChild("runner")->AddComponent<Runner>();
    engine.StartScene();
  }
  // Runs frames until the runner has recorded `step`; returns how many frames that took.
  int FramesUntil(const std::string& step, int limit = 600) {
    for (int i = 1; i <= limit; ++i) {
      engine.RunFrame(kFrame);
      for (auto& s : runner->steps)
        if (s == step) return i;
    }
    return -1;
  }
  Engine engine;
  Runner* runner = nullptr;
};

TEST_F(RoutineTest, FirstStepRunsInsideStart) {
  runner->StartRoutine(runner->WaitOnce());
  EXPECT_EQ(runner->steps, std::vector<std::string>{"begin"});
}

TEST_F(RoutineTest, OneSecondWaitResumesOnTheSixtiethFrame) {
  engine.RunFrame(kFrame);  // started mid-run, not at time zero
  runner->StartRoutine(runner->WaitOnce());
  EXPECT_EQ(FramesUntil("after 1 s"), 60);
}

// The game draws random numbers in its sequences: the order of draws, so every seeded battle,
// hangs on which of two sequences due at the same moment goes first.
TEST_F(RoutineTest, SequencesDueAtTheSameMomentResumeInTheOrderTheyBeganWaiting) {
  std::vector<std::string> expected;
  for (int i = 0; i < 12; ++i) {
    const std::string name = "tie " + std::to_string(i);
    runner->StartRoutine(runner->Named(name, 1.0));
    expected.push_back(name);
    // Others around them, so the ties do not simply lie in the queue in the order they came.
    runner->StartRoutine(runner->Named("early " + std::to_string(i), 0.25 + 0.05 * (11 - i)));
    runner->StartRoutine(runner->Named("late " + std::to_string(i), 2.0 - 0.05 * i));
  }
  FramesUntil("tie 11");
  std::vector<std::string> ties;
  for (const std::string& s : runner->steps)
    if (s.rfind("tie ", 0) == 0) ties.push_back(s);
  EXPECT_EQ(ties, expected);
}

TEST_F(RoutineTest, NoSecondsWaitEndsWhileTimeScaleIsZero) {
  runner->StartRoutine(runner->WaitOnce());
  engine.Clock().timeScale = 0;
  EXPECT_EQ(FramesUntil("after 1 s", 300), -1);
  engine.Clock().timeScale = 1;
  EXPECT_EQ(FramesUntil("after 1 s"), 60);
}

TEST_F(RoutineTest, NestedSequenceRunsToItsEndBeforeItsParentGoesOn) {
  runner->StartRoutine(runner->Parent());
  EXPECT_EQ(runner->steps, (std::vector<std::string>{"parent begin", "child begin"}));
  FramesUntil("parent end");
  EXPECT_EQ(runner->steps, (std::vector<std::string>{"parent begin", "child begin", "child end", "parent end"}));
}

TEST_F(RoutineTest, StoppedSequenceAndItsNestedOneNeverResume) {
  RoutineHandle h = runner->StartRoutine(runner->Parent());
  engine.RunFrame(kFrame);
  runner->StopRoutine(h);
  EXPECT_EQ(FramesUntil("child end", 120), -1);
  EXPECT_EQ(runner->steps, (std::vector<std::string>{"parent begin", "child begin"}));
  EXPECT_EQ(engine.Routines().ActiveCount(), 0u);
}

TEST_F(RoutineTest, SequenceStoppingItselfFinishesItsStepThenEnds) {
  runner->StartRoutine(runner->StopsItself());
  FramesUntil("never", 5);
  EXPECT_EQ(runner->steps, (std::vector<std::string>{"before stop", "rest of step"}));
  EXPECT_EQ(engine.Routines().ActiveCount(), 0u);
}

TEST_F(RoutineTest, FrameAndEndOfFrameWaits) {
  int drawnAt = -1;
  engine.SetDrawHandler([&] { drawnAt = static_cast<int>(runner->steps.size()); });
  runner->StartRoutine(runner->Frames());
  engine.RunFrame(kFrame);
  // Resumed after Update in the next frame, then again after that frame was drawn.
  EXPECT_EQ(runner->steps, (std::vector<std::string>{"next frame", "end of frame"}));
  EXPECT_EQ(drawnAt, 1);
}

TEST_F(RoutineTest, DeactivatingTheNodeStopsItsSequences) {
  runner->StartRoutine(runner->WaitOnce());
  runner->GetNode()->SetActive(false);
  runner->GetNode()->SetActive(true);
  EXPECT_EQ(FramesUntil("after 1 s", 120), -1);
  EXPECT_EQ(engine.Routines().ActiveCount(), 0u);
}

TEST_F(RoutineTest, InactiveComponentCannotStartOne) {
  runner->GetNode()->SetActive(false);
  RoutineHandle h = runner->StartRoutine(runner->WaitOnce());
  EXPECT_FALSE(h.Valid());
  EXPECT_TRUE(runner->steps.empty());
}

}  // namespace
}  // namespace td
