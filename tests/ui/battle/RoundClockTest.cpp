/*
 * Drives the round clock of the battle HUD through its static channels and reads back the shown
 * text, the running flag and the number of time-outs published. Each test builds its own HudScene
 * with a round time patched into the tuning and moves game time on frame by frame. Where time-outs
 * matter, a ChannelCount is subscribed before the clock starts. Waits end on a whole frame, so the
 * checks keep a margin around the moment they test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/battle/HudTestScene.h"

namespace td {
namespace {

using hudtest::ChannelCount;
using hudtest::HudScene;

// The returned patch keeps its own copy of seconds; HudScene passes it to the data world before
// the tuning is loaded.
auto RoundTime(int seconds) {
  return [seconds](nlohmann::ordered_json& j) { j["roundTime_s"] = seconds; };
}

// What the clock shows at each whole second after it starts, read just after that second.
std::vector<std::string> Readings(HudScene& s, int seconds) {
  // The first reading is taken before any time passes, so 3 seconds give four entries.
  std::vector<std::string> shown{s.panel->roundTimerTxt->text};
  for (int i = 0; i < seconds; ++i) {
    // Each wait counts from the present game time, so what one overshoots is carried into the
    // next.
    s.Seconds(1.0);
    shown.push_back(s.panel->roundTimerTxt->text);
  }
  return shown;
}

TEST(RoundClock, CountsDownOncePerSecondAndReportsTheTimeOutOneSecondAfterShowingZero) {
  HudScene s(RoundTime(3));
  ChannelCount timeOuts(GameManager::RoundTimeOutAction);
  timeOuts.SetClock(&s.engine().Clock());
  const double start = s.Now();
  UI_BattlePanel::SetRoundTimerAction.Publish(true);
  EXPECT_TRUE(s.panel->RoundTimerRunning());

  EXPECT_EQ(Readings(s, 3), (std::vector<std::string>{"3", "2", "1", "0"}));
  EXPECT_EQ(timeOuts.Count(), 0) << "0 is shown for a whole second first";
  s.Seconds(1.0);
  EXPECT_EQ(timeOuts.Count(), 1);
  // Four values are shown for a second each (3, 2, 1, 0), so the report is due at 4 s, give or
  // take the frame it falls on.
  EXPECT_NEAR(timeOuts.LastTime() - start, 4.0, 1.5 * kFrame);
  EXPECT_FALSE(s.panel->RoundTimerRunning());

  s.Seconds(5);
  EXPECT_EQ(timeOuts.Count(), 1) << "reported once";
  EXPECT_EQ(s.panel->roundTimerTxt->text, "0");
}

// The shortest round the tuning allows.
TEST(RoundClock, AOneSecondRoundShowsOneThenZeroAndReportsAtTwoSeconds) {
  HudScene s(RoundTime(1));
  ChannelCount timeOuts(GameManager::RoundTimeOutAction);
  UI_BattlePanel::SetRoundTimerAction.Publish(true);
  EXPECT_EQ(Readings(s, 1), (std::vector<std::string>{"1", "0"}));
  // Ends just short of the 2 s mark; the three frames below then carry the clock over it.
  s.Seconds(1.0 - 2 * kFrame);
  EXPECT_EQ(timeOuts.Count(), 0);
  s.Seconds(3 * kFrame);
  EXPECT_EQ(timeOuts.Count(), 1);
}

TEST(RoundClock, StartingItWhileItRunsStartsAfreshAndOnlyTheNewClockReports) {
  HudScene s(RoundTime(3));
  ChannelCount timeOuts(GameManager::RoundTimeOutAction);
  UI_BattlePanel::SetRoundTimerAction.Publish(true);
  s.Seconds(2.5);
  EXPECT_EQ(s.panel->roundTimerTxt->text, "1");
  UI_BattlePanel::SetRoundTimerAction.Publish(true);
  EXPECT_EQ(s.panel->roundTimerTxt->text, "3");
  // 2.5 + 3.9 = 6.4 s after the first start, well past that clock's end at 4 s, yet 0.1 s before
  // the new one's.
  s.Seconds(3.9);
  EXPECT_EQ(timeOuts.Count(), 0) << "the first clock would have run out by now";
  s.Seconds(0.2);
  EXPECT_EQ(timeOuts.Count(), 1);
}

TEST(RoundClock, StoppedItKeepsItsLastValueAndNeverReports) {
  HudScene s(RoundTime(3));
  ChannelCount timeOuts(GameManager::RoundTimeOutAction);
  UI_BattlePanel::SetRoundTimerAction.Publish(false);  // while none runs: nothing happens
  EXPECT_FALSE(s.panel->RoundTimerRunning());

  UI_BattlePanel::SetRoundTimerAction.Publish(true);
  s.Seconds(1.5);
  UI_BattlePanel::SetRoundTimerAction.Publish(false);
  EXPECT_FALSE(s.panel->RoundTimerRunning());
  s.Seconds(10);
  EXPECT_EQ(s.panel->roundTimerTxt->text, "2");
  EXPECT_EQ(timeOuts.Count(), 0);
}

TEST(RoundClock, StandsStillWhileTheGameIsPaused) {
  HudScene s(RoundTime(3));
  ChannelCount timeOuts(GameManager::RoundTimeOutAction);
  UI_BattlePanel::SetRoundTimerAction.Publish(true);
  s.Seconds(1.5);
  s.engine().Clock().timeScale = 0;
  // Counts frames because Seconds() waits for game time, which does not move at time scale 0, and
  // would never return.
  s.Frames(600);
  EXPECT_EQ(s.panel->roundTimerTxt->text, "2");
  s.engine().Clock().timeScale = 1;
  // 1.5 + 2.4 = 3.9 s of running time, just short of the 4 s at which the time-out is due.
  s.Seconds(2.4);
  EXPECT_EQ(timeOuts.Count(), 0);
  s.Seconds(0.2);
  EXPECT_EQ(timeOuts.Count(), 1);
}

TEST(RoundClock, AStopActionStopsItSoNoTimeOutFollows) {
  HudScene s(RoundTime(2));
  ChannelCount timeOuts(GameManager::RoundTimeOutAction);
  UI_BattlePanel::SetRoundTimerAction.Publish(true);
  s.Seconds(1.5);
  UI_BattlePanel::StopAction.Publish();
  s.Seconds(5);
  EXPECT_EQ(timeOuts.Count(), 0);
  EXPECT_FALSE(s.panel->RoundTimerRunning());
}

TEST(RoundClock, InitUIShowsTheFullRoundTime) {
  HudScene s(RoundTime(90));
  // Puts in a text that a 90 s round would not show at its start, so the check passes only if
  // InitUIAction rewrites it.
  s.panel->roundTimerTxt->text = "12";
  UI_BattlePanel::InitUIAction.Publish();
  EXPECT_EQ(s.panel->roundTimerTxt->text, "90");
}

}  // namespace
}  // namespace td
