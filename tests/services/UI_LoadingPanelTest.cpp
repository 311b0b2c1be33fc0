/*
 * Drives the loading label frame by frame and reads its text after a known number of frames. One
 * step of the label lasts 0.3 s, which is 18 frames here, so the frame counts below are mostly
 * multiples of 18. The scene wires the container and the label before it starts the engine, and
 * the panel component sits on the root above them, so hiding the container and deactivating the
 * component can be tested apart.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestFrame.h"
#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "platform/ui/Text.h"
#include "services/UI_LoadingPanel.h"

namespace td {
namespace {

struct LoadingScene {
  Engine engine;
  Node* root = engine.Root()->AddChild("UI_LoadingPanel");
  UI_LoadingPanel* panel = root->AddComponent<UI_LoadingPanel>();
  Node* container = root->AddChild("Container");
  Text* text = container->AddChild("LoadingTxt")->AddComponent<Text>();

  LoadingScene() {
    panel->container = container;
    panel->loadingTxt = text;
    engine.StartScene();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.RunFrame(kFrame);
  }
};

TEST(LoadingPanelTest, CyclesThroughFourStatesOf0p3SecondsEach) {
  LoadingScene s;
  const std::vector<std::string> cycle{"loading", "loading.", "loading..", "loading..."};
  // Nine steps make two full cycles and the start of a third, so the change from three dots back
  // to none is crossed twice.
  for (int step = 0; step < 9; ++step) {
    SCOPED_TRACE("step " + std::to_string(step));
    EXPECT_EQ(s.text->text, cycle[step % 4]);
    // Frame 17 of a step must still show the old text and frame 18 brings the next, which pins the
    // length of a step to the frame.
    s.Frames(17);
    EXPECT_EQ(s.text->text, cycle[step % 4]) << "held for the whole 0.3 s";
    s.Frames(1);
  }
}

TEST(LoadingPanelTest, NeverShowsMoreThanThreeDots) {
  LoadingScene s;
  // 1200 frames are about 66 steps, or more than 16 cycles, checked after each frame so that a
  // passing fourth dot would be caught too.
  for (int f = 0; f < 60 * 20; ++f) {
    s.Frames(1);
    ASSERT_LE(s.text->text.size(), std::string("loading...").size()) << "frame " << f;
    ASSERT_LE(s.panel->DotCount(), 3);
  }
}

TEST(LoadingPanelTest, KeepsCyclingWhileHiddenAndShowingDoesNotRestartIt) {
  LoadingScene s;
  s.panel->Hide();
  EXPECT_FALSE(s.container->ActiveSelf());
  s.Frames(18 * 2);
  EXPECT_EQ(s.text->text, "loading..");
  s.panel->Show();
  EXPECT_TRUE(s.container->ActiveSelf());
  EXPECT_EQ(s.text->text, "loading..");
  s.Frames(18);
  EXPECT_EQ(s.text->text, "loading...");
}

TEST(LoadingPanelTest, StartsOverEachTimeTheComponentWakes) {
  LoadingScene s;
  s.Frames(18 * 2);
  ASSERT_EQ(s.text->text, "loading..");
  s.root->SetActive(false);
  // Five more steps would have led from two dots to three, so a label that went on while inactive
  // would show a different text.
  s.Frames(18 * 5);
  EXPECT_EQ(s.text->text, "loading..") << "stopped while inactive";
  s.root->SetActive(true);
  EXPECT_EQ(s.text->text, "loading");
  EXPECT_EQ(s.panel->DotCount(), 0);
  s.Frames(18);
  EXPECT_EQ(s.text->text, "loading.");
}

TEST(LoadingPanelTest, AppendsDotsToWhateverTheLabelHolds) {
  LoadingScene s;
  s.Frames(18);
  // One dot has been counted by now. The next two steps add to the replaced text, and the one
  // after them writes the base text anew, so "wait" is gone after three steps.
  s.text->text = "wait";
  s.Frames(18);
  EXPECT_EQ(s.text->text, "wait.");
  s.Frames(18 * 2);
  EXPECT_EQ(s.text->text, "loading") << "the fourth step resets to the base text";
}

TEST(LoadingPanelTest, StandsStillWhileTheGameClockIsPaused) {
  LoadingScene s;
  s.engine.Clock().timeScale = 0;
  // With the clock running, 120 frames would pass six steps and show two dots.
  s.Frames(120);
  EXPECT_EQ(s.text->text, "loading");
}

}  // namespace
}  // namespace td
