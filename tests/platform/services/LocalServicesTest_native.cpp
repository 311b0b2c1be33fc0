// The local services on the game thread: the review service answers a frame later, and a
// record file that cannot be written is reported once, as a warning, not as an error.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/services/LocalServices.h"
#include "platform/core/Log.h"
#include "platform/core/Node.h"

namespace td {
namespace {

TEST(LocalServicesTest, AnswersReviewOperationsOnTheNextFrame) {
  Engine engine;
  auto* local = engine.Root()->AddChild("Services")->AddComponent<LocalServices>();
  engine.StartScene();
  auto request = local->Review()->CreateClient()->RequestReviewFlow();
  EXPECT_FALSE(request->IsDone());
  engine.RunFrame(1.0 / 60);
  EXPECT_TRUE(request->IsDone());
}

TEST(LocalServicesTest, AnUnwritableRecordIsReportedOnceAsAWarning) {
  Engine engine;
  auto* local = engine.Root()->AddChild("Services")->AddComponent<LocalServices>();
  std::vector<std::pair<LogType, std::string>> logged;
  engine.Log().Subscribe([&](const std::string& m, const std::string&, LogType t) { logged.emplace_back(t, m); });
  engine.StartScene();
  local->Record()->SetFile("/nonexistent-folder-of-the-test/services.jsonl");
  local->EventAnalytics()->LogEvent("lvl1");
  local->EventAnalytics()->LogEvent("lvl3");
  for (int i = 0; i < 3; ++i) engine.RunFrame(1.0 / 60);
  ASSERT_EQ(logged.size(), 1u);
  EXPECT_EQ(logged[0].first, LogType::Warning);
  EXPECT_NE(logged[0].second.find("/nonexistent-folder-of-the-test/services.jsonl"), std::string::npos);
  EXPECT_EQ(local->Record()->Count(), 2u) << "kept in memory all the same";
}

}  // namespace
}  // namespace td
