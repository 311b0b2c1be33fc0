// The event analytics component: the tutorial's end, the win totals it reports, and the
// dependency check that completes on another thread and reports on the game thread.
#include <gtest/gtest.h>

#include <future>
#include <string>
#include <thread>
#include <vector>

#include "app/common/ServiceReport.h"
#include "platform/core/Engine.h"
#include "platform/services/LocalServices.h"
#include "platform/core/Log.h"
#include "platform/core/Node.h"
#include "services/FirebaseManager.h"

namespace td {
namespace {

// One log entry with the thread that wrote it, taken inside the log callback, so a test can tell a
// report made on the game thread from one made elsewhere.
struct Logged {
  LogType type;
  std::string message;
  std::thread::id thread;
};

// The members are initialised in the order they are declared, and each initialiser uses an earlier
// one: the engine gives the node, which carries the local services and the component's child node.
// Reordering them would break that chain.
struct FirebaseScene {
  Engine engine;
  Node* node = engine.Root()->AddChild("Services");
  LocalServices* local = node->AddComponent<LocalServices>();
  FirebaseManager* firebase = node->AddChild("FirebaseManager")->AddComponent<FirebaseManager>();
  std::vector<Logged> logged;

  // The status is set before the test starts the scene, because the dependency check begins with
  // the scene. With wired false the component's services pointer is left unset.
  explicit FirebaseScene(DependencyStatus status = DependencyStatus::Available, bool wired = true) {
    local->EventAnalytics()->SetDependencyStatus(status);
    if (wired) firebase->services = local;
    engine.Log().Subscribe([this](const std::string& m, const std::string&, LogType t) {
      logged.push_back({t, m, std::this_thread::get_id()});
    });
  }
  void Frame() { engine.RunFrame(1.0 / 60); }
  std::vector<std::string> EventNames() const {
    std::vector<std::string> names;
    // An event without a name is kept as an empty string, so it still upsets the comparison rather
    // than vanishing.
    for (const Json& e : AnalyticsEvents(*local->Record())) names.push_back(e.value("name", ""));
    return names;
  }
};

TEST(FirebaseManagerTest, ReportsTheTutorialsEndUnderItsOwnName) {
  FirebaseScene s;
  s.engine.StartScene();
  // No frame runs between publishing and reading, so the event has to be recorded within Publish
  // itself.
  FirebaseManager::TutorCompletedAction.Publish();
  EXPECT_EQ(s.EventNames(), (std::vector<std::string>{"tutorialComplate"}));
}

TEST(FirebaseManagerTest, ReportsOnlyTheTargetWinTotals) {
  FirebaseScene s;
  s.engine.StartScene();
  // Covers a negative total, zero and every total up to 60; of these 62 publishes exactly six may
  // leave an event.
  for (int wins = -1; wins <= 60; ++wins) FirebaseManager::VictoryAction.Publish(wins);
  EXPECT_EQ(s.EventNames(), (std::vector<std::string>{"lvl1", "lvl3", "lvl9", "lvl15", "lvl20", "lvl50"}));
}

TEST(FirebaseManagerTest, HearsNothingWhileInactive) {
  FirebaseScene s;
  s.engine.StartScene();
  // The parent node is switched off, not the component's own, so the inactive state has to reach
  // down to the child. The win published meanwhile is lost, not held back until the node returns.
  s.node->SetActive(false);
  FirebaseManager::TutorCompletedAction.Publish();
  FirebaseManager::VictoryAction.Publish(1);
  s.node->SetActive(true);
  FirebaseManager::VictoryAction.Publish(3);
  EXPECT_EQ(s.EventNames(), (std::vector<std::string>{"lvl3"}));
}

TEST(FirebaseManagerTest, WithoutItsServiceItChangesNothing) {
  FirebaseScene s(DependencyStatus::Available, false);
  s.engine.StartScene();
  FirebaseManager::TutorCompletedAction.Publish();
  FirebaseManager::VictoryAction.Publish(1);
  s.Frame();
  EXPECT_FALSE(s.firebase->DependencyCheckRunning());
  EXPECT_EQ(s.local->Record()->Count(), 0u);
  EXPECT_TRUE(s.logged.empty());
}

TEST(FirebaseManagerTest, AnAvailableServiceReadiesItsAppOnTheCheckingThreadAndLogsNothing) {
  FirebaseScene s;
  std::thread::id checkedOn;
  // The hook has to be in place before the scene starts the check. It writes to checkedOn, which
  // is read only after the wait below has seen the check finish.
  s.local->EventAnalytics()->SetCheckHook([&checkedOn] { checkedOn = std::this_thread::get_id(); });
  s.engine.StartScene();  // the load-time step
  s.firebase->WaitForDependencyCheck();
  s.Frame();
  EXPECT_TRUE(s.local->EventAnalytics()->AppObtained());
  EXPECT_TRUE(s.logged.empty());
  // Without threads there is no second thread to tell apart, so the comparison is skipped.
  if (BackgroundTask::ThreadsAvailable()) {
    EXPECT_NE(checkedOn, std::this_thread::get_id());
  }
}

TEST(FirebaseManagerTest, AFailedCheckLogsItsStatusOnTheGameThreadAtTheNextFrame) {
  for (const DependencyStatus status : {DependencyStatus::UnavailableMissing, DependencyStatus::UnavailableUpdaterequired,
                                        DependencyStatus::UnavailableOther}) {
    SCOPED_TRACE(DependencyStatusName(status));
    FirebaseScene s(status);
    s.engine.StartScene();
    s.firebase->WaitForDependencyCheck();
    // The check has finished by now, yet its result only reaches the log when the next frame runs.
    EXPECT_TRUE(s.logged.empty()) << "nothing written from the checking thread";
    s.Frame();
    ASSERT_EQ(s.logged.size(), 1u);
    EXPECT_EQ(s.logged[0].type, LogType::Error);
    EXPECT_EQ(s.logged[0].message, std::string("Could not resolve all Firebase dependencies: ") + DependencyStatusName(status));
    EXPECT_EQ(s.logged[0].thread, std::this_thread::get_id());
    EXPECT_FALSE(s.local->EventAnalytics()->AppObtained());
    s.Frame();
    EXPECT_EQ(s.logged.size(), 1u) << "reported once";
  }
}

TEST(FirebaseManagerTest, EventsGoOutWhileTheCheckIsStillRunning) {
  if (!BackgroundTask::ThreadsAvailable()) GTEST_SKIP() << "no threads on this platform";
  FirebaseScene s(DependencyStatus::UnavailableDisabled);
  std::promise<void> release;
  // A shared future can be copied into the hook, which a plain one cannot. The hook blocks on it,
  // holding the check open until the test lets it go.
  std::shared_future<void> released = release.get_future().share();
  s.local->EventAnalytics()->SetCheckHook([released] { released.wait(); });
  s.engine.StartScene();
  for (int i = 0; i < 10; ++i) s.Frame();
  EXPECT_TRUE(s.firebase->DependencyCheckRunning());
  FirebaseManager::VictoryAction.Publish(1);
  EXPECT_EQ(s.EventNames(), (std::vector<std::string>{"lvl1"}));
  EXPECT_TRUE(s.logged.empty());
  // The order matters: waiting before the release would block forever, and without the frame after
  // the wait the failure would not be logged yet.
  release.set_value();
  s.firebase->WaitForDependencyCheck();
  s.Frame();
  ASSERT_EQ(s.logged.size(), 1u);
  EXPECT_EQ(s.logged[0].message, "Could not resolve all Firebase dependencies: UnavailableDisabled");
}

TEST(FirebaseManagerTest, ASceneTornDownDuringTheCheckWaitsForItSafely) {
  if (!BackgroundTask::ThreadsAvailable()) GTEST_SKIP() << "no threads on this platform";
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  // Declared outside the block, as the promise is, so that both outlive the scene being torn down.
  std::thread releaser;
  {
    FirebaseScene s(DependencyStatus::UnavailableInvalid);
    s.local->EventAnalytics()->SetCheckHook([released] { released.wait(); });
    s.engine.StartScene();
    s.Frame();
    // The release comes from another thread because this one is about to wait in the scene's
    // destructor; releasing after the block would never be reached.
    releaser = std::thread([&release] { release.set_value(); });
  }  // the engine goes while the check may still be running: the component waits for it
  // A thread still joinable when destroyed ends the program, and this one also uses the promise by
  // reference, so it must finish before the test returns.
  releaser.join();
}

}  // namespace
}  // namespace td
