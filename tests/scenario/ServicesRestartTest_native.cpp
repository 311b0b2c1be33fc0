// Quitting and starting again on the same data folder: the review stays asked for, the counters
// go on from the saved values, and the service record's file holds both runs.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/common/Bot.h"
#include "app/common/CommandLine.h"
#include "app/common/Host.h"
#include "core/GameManager.h"
#include "data/CSVReader.h"
#include "data/DataSO.h"
#include "platform/core/Engine.h"
#include "platform/storage/FileStore.h"
#include "platform/core/Log.h"
#include "platform/services/ServiceRecord.h"

namespace td {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// In game time: at 60 frames a second this allows 72,000 frames.
constexpr double kLimit_s = 20 * 60;

// One run of the program on the folder, a bot playing.
struct GameRun {
  std::unique_ptr<Host> host;

  // On failure host stays null, and the other methods use it unchecked, so a test must assert host
  // first. The name table is static and would otherwise carry over from the earlier run in this
  // same process.
  explicit GameRun(const std::string& folder) {
    CSVReader::EnNames.clear();  // a new process
    Options options;
    options.headless = true;
    options.seed = 5;
    options.seedGiven = true;
    options.botGiven = true;
    options.botAccuracy = 1.0;
    options.botReaction_s = 0.3;
    std::string error;
    host = Host::Create(options, error, [folder](LogStream& log) { return FileStore::Open(folder, log); });
    if (!host) ADD_FAILURE() << error;
    if (host) host->GetEngine().Log().SetEcho({});
  }
  Data& Save() { return host->GetDataSO().Data(); }
  json State() { return host->GetDriver().State(); }
  // Until that many battles have been finished and the game is back in the lobby.
  bool PlayUntilFinished(int battles) {
    // Counts frames rather than real time. The finished count alone is not enough to stop on, as
    // the game may still be busy with that battle's result, so both conditions must hold after the
    // same frame.
    for (int i = 0; i < kLimit_s * 60; ++i) {
      host->GetEngine().RunFrame(1.0 / 60);
      if (Save().BattleFinishedCount() >= battles && !host->GetGameManager()->IsBusy()) return true;
    }
    return false;
  }
};

// Parsing is told not to throw: a malformed line becomes a discarded value, which the caller's
// is_object check catches. A file that cannot be opened gives an empty list.
std::vector<json> Lines(const fs::path& file) {
  std::vector<json> out;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) out.push_back(json::parse(line, nullptr, false));
  return out;
}

TEST(ServicesRestartTest, TheReviewIsNeverAskedForAgainAndTheRecordSpansBothRuns) {
  const char* base = std::getenv("TD_TEST_TMP");
  // An unset or empty variable falls back to gtest's temporary folder. The process id keeps test
  // processes running side by side out of each other's data.
  const fs::path folder =
      fs::path(base && *base ? base : ::testing::TempDir()) / ("ServicesRestartTest." + std::to_string(::getpid()));
  // A process id can come round again, so leftovers are removed: an old save would spoil the
  // counts expected of a first run.
  fs::remove_all(folder);

  {
    // The block matters: the first host is destroyed at its end, before the second one opens the
    // same folder.
    GameRun first(folder.string());
    ASSERT_TRUE(first.host);
    ASSERT_TRUE(first.PlayUntilFinished(1)) << "the tutorial battle";
    EXPECT_EQ(first.State()["reviewRequests"], 1);
    EXPECT_TRUE(first.host->GetDriver().Execute("quit").value("ok", false));
  }
  {
    GameRun second(folder.string());
    ASSERT_TRUE(second.host);
    second.host->GetEngine().RunFrame(1.0 / 60);  // the first frame loads the save
    EXPECT_TRUE(second.Save().WasReviewRequested()) << "the flag came back from the save";
    ASSERT_TRUE(second.PlayUntilFinished(2));
    const json state = second.State();
    // This count covers the current run only, while the flag checked above comes from the save.
    // That is why it is 0 here although the first run reported 1.
    EXPECT_EQ(state["reviewRequests"], 0) << "a finished match in a save that was asked once";
    const json& events = state["analytics"];
    ASSERT_GE(events.size(), 3u);
    EXPECT_EQ(events[0]["names"][0], "game_start");
    EXPECT_EQ(events[0]["score"], 2) << "the second opening of the save";
    EXPECT_EQ(events[1]["names"][0], "level_start");
    EXPECT_EQ(events[1]["score"], 2);
    EXPECT_EQ(events.back()["names"][0], "level_complete");
    EXPECT_EQ(events.back()["score"], 2);
    second.host->GetDriver().Execute("quit");
  }

  const std::vector<json> lines = Lines(folder / std::string(ServiceRecord::kFileName));
  std::vector<int> openings;
  int requests = 0;
  for (const json& l : lines) {
    ASSERT_TRUE(l.is_object()) << "every line one document";
    // The contains test has to come first, since reading an absent key of a const json object is
    // not allowed.
    if (l.contains("names") && l["names"][0] == "game_start") openings.push_back(l["score"].get<int>());
    // Adds 1 for a matching line and 0 otherwise; the defaults let lines without these keys pass
    // as no match.
    requests += l.value("service", "") == "review" && l.value("call", "") == "request";
  }
  EXPECT_EQ(openings, (std::vector<int>{1, 2}));
  EXPECT_EQ(requests, 1);
  std::error_code ec;
  // The error_code form keeps a failed clean-up from throwing. A failed ASSERT above returns
  // earlier and leaves the folder in place.
  fs::remove_all(folder, ec);
}

}  // namespace
}  // namespace td
