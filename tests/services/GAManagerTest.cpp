// The progression analytics component: each report raises its counter in the save first and
// sends the raised value as its score.
#include <gtest/gtest.h>

#include "app/common/ServiceReport.h"
#include "data/DataSO.h"
#include "platform/core/Engine.h"
#include "platform/services/LocalServices.h"
#include "platform/core/Node.h"
#include "services/GAManager.h"

namespace td {
namespace {

// The engine is declared first because every later member is built from it or from its node tree,
// so moving it down would use it before it exists.
struct GAScene {
  Engine engine;
  DataSO so{engine};
  Node* node = engine.Root()->AddChild("Services");
  LocalServices* local = node->AddComponent<LocalServices>();
  GAManager* ga = node->AddChild("GAManager")->AddComponent<GAManager>();

  // Both fields are set before StartScene, so the component starts already wired. With false, the
  // local service still exists in the tree but the manager has no pointer to it, which lets a test
  // read an empty record.
  explicit GAScene(bool withService = true) {
    ga->dataSO = &so;
    if (withService) ga->services = local;
    engine.StartScene();
  }
  Json Events() const { return AnalyticsEvents(*local->Record()); }
};

Json Progression(const char* status, const char* name, const char* second, int score) {
  return {{"service", "progression"}, {"status", status}, {"names", {name, second}}, {"score", score}};
}

TEST(GAManagerTest, EachReportRaisesItsCounterAndSendsTheRaisedValue) {
  GAScene s;
  // Starting from 4 sets the possible scores apart: 5 can only be the raised value, while 4 would
  // be the old one and 1 a count begun afresh.
  s.so.Data().SetTotalSessionCount(4);  // a save that has opened four times
  GAManager::GameOpenedAction.Publish();
  GAManager::BattleStartedAction.Publish();
  GAManager::BattleStartedAction.Publish();  // the first one left by retreating: no completion
  GAManager::BattleCompletedAction.Publish();
  // Comparing the whole array checks the order too, and that nothing else was sent. Starts and
  // completions have separate counters, so two starts score 1 and 2 while the one completion
  // scores 1.
  EXPECT_EQ(s.Events(), Json::array({Progression("complete", "game_start", "count", 5),
                                     Progression("start", "level_start", "level", 1),
                                     Progression("start", "level_start", "level", 2),
                                     Progression("complete", "level_complete", "level", 1)}));
  EXPECT_EQ(s.so.Data().TotalSessionCount(), 5);
  EXPECT_EQ(s.so.Data().BattleStartedCount(), 2);
  EXPECT_EQ(s.so.Data().BattleFinishedCount(), 1);
  EXPECT_EQ(s.so.Data().TotalWinCount(), 0) << "the win count is the battle loop's";
}

TEST(GAManagerTest, InitialisesTheServiceOnRequest) {
  GAScene s;
  EXPECT_FALSE(s.local->ProgressionAnalytics()->Initialized());
  GAManager::InitAction.Publish();
  EXPECT_TRUE(s.local->ProgressionAnalytics()->Initialized());
  EXPECT_EQ(s.Events(), Json::array()) << "initialising is no event";
}

TEST(GAManagerTest, ACounterAtTheTopOfIntStaysThere) {
  GAScene s;
  // One more than this does not fit in an int, and signed overflow is undefined in C++, so the
  // counter has to stop here. The report is still sent, with the same top value as its score.
  s.so.Data().SetBattleFinishedCount(std::numeric_limits<int>::max());
  GAManager::BattleCompletedAction.Publish();
  EXPECT_EQ(s.so.Data().BattleFinishedCount(), std::numeric_limits<int>::max());
  EXPECT_EQ(s.Events().back()["score"], std::numeric_limits<int>::max());
}

TEST(GAManagerTest, WithoutItsServiceTheCountersStillCount) {
  GAScene s(false);
  GAManager::InitAction.Publish();
  GAManager::GameOpenedAction.Publish();
  GAManager::BattleStartedAction.Publish();
  GAManager::BattleCompletedAction.Publish();
  // Each counter goes from 0 to 1 although no report can leave, so the save does not depend on the
  // service being there.
  EXPECT_EQ(s.so.Data().TotalSessionCount(), 1);
  EXPECT_EQ(s.so.Data().BattleStartedCount(), 1);
  EXPECT_EQ(s.so.Data().BattleFinishedCount(), 1);
  EXPECT_EQ(s.local->Record()->Count(), 0u);
}

}  // namespace
}  // namespace td
