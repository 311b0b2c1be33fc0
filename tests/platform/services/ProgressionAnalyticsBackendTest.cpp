// The local progression service: what it records of each event, and the events it refuses.
#include <gtest/gtest.h>

#include "platform/services/ProgressionAnalyticsBackend.h"

namespace td {
namespace {

TEST(ProgressionAnalyticsBackendTest, RecordsStatusNamesAndScoreAsTheDriverShowsThem) {
  // Shared with the backend, so the test reads the entries straight from the record the backend
  // writes to.
  auto record = std::make_shared<ServiceRecord>();
  ProgressionAnalyticsBackend backend(record);
  // The score is an optional last argument. The expected entries below are complete objects, so a
  // score written as zero when none was given would fail the second comparison.
  EXPECT_TRUE(backend.AddProgressionEvent(ProgressionStatus::Start, {"level_start", "level"}, 4));
  EXPECT_TRUE(backend.AddProgressionEvent(ProgressionStatus::Complete, {"game_start"}));
  const std::vector<Json> e = record->Entries();
  ASSERT_EQ(e.size(), 2u);
  EXPECT_EQ(e[0], Json::parse(R"({"service":"progression","status":"start","names":["level_start","level"],"score":4})"));
  EXPECT_EQ(e[1], Json::parse(R"({"service":"progression","status":"complete","names":["game_start"]})"))
      << "no score when none is given";
}

TEST(ProgressionAnalyticsBackendTest, RefusesEventsWithoutOneToThreeNames) {
  struct Case {
    size_t names;
    bool accepted;
  };
  // The counts lie on both sides of each limit: 0 and 1, 3 and 4.
  for (const Case c : {Case{0, false}, Case{1, true}, Case{3, true}, Case{4, false}}) {
    auto record = std::make_shared<ServiceRecord>();
    ProgressionAnalyticsBackend backend(record);
    const std::vector<std::string> names(c.names, "n");
    EXPECT_EQ(backend.AddProgressionEvent(ProgressionStatus::Complete, names, 1), c.accepted) << c.names << " names";
    // A refused event must leave no trace in the record, besides returning false.
    EXPECT_EQ(record->Count(), c.accepted ? 1u : 0u);
  }
}

TEST(ProgressionAnalyticsBackendTest, InitialisingIsRecordedAsACallNotAnEvent) {
  auto record = std::make_shared<ServiceRecord>();
  ProgressionAnalyticsBackend backend(record);
  EXPECT_FALSE(backend.Initialized());
  backend.Initialize();
  EXPECT_TRUE(backend.Initialized());
  // Exactly one entry also shows that constructing the backend records nothing by itself. The
  // entry has a "call" key where events carry a "status".
  ASSERT_EQ(record->Count(), 1u);
  EXPECT_EQ(record->Entries()[0]["call"], "initialize");
}

}  // namespace
}  // namespace td
