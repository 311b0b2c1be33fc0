// The practice record lies in the data folder's store beside the save, under its own key, and
// comes back whole when the game starts again; the save document keeps its own layout.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "data/PracticeDocument.h"
#include "platform/storage/FileStore.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/time/WallClock.h"
#include "scenario/LobbyScenario.h"

namespace td::scenario {
namespace {

namespace fs = std::filesystem;

class PracticeRestartTest : public ::testing::Test {
 protected:
  PracticeRestartTest() {
    dir = fs::temp_directory_path() / ("td-practice-restart-" + std::to_string(getpid()));
    fs::remove_all(dir);
  }
  ~PracticeRestartTest() override { fs::remove_all(dir); }

  std::unique_ptr<ScenarioGame> Start() {
    auto g = std::make_unique<ScenarioGame>(GameOptions{.seed = 6, .bot = kTutorialBot});
    g->E().SetStore(FileStore::Open(dir.string(), g->E().Log()));
    g->E().Wall().Fix(DateTime::FromUnixSeconds(1'798'142'400));
    g->E().Wall().FixUtcOffset(0);
    return g;
  }

  // The store file as it lies on disk.
  std::map<std::string, std::string> OnDisk() {
    std::map<std::string, std::string> values;
    std::string text, error;
    std::FILE* f = std::fopen((dir / std::string(FileStore::kFileName)).c_str(), "rb");
    if (!f) return values;
    char buffer[65536];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;) text.append(buffer, n);
    std::fclose(f);
    EXPECT_TRUE(ParseStringMap(text, values, error)) << error;
    return values;
  }

  fs::path dir;
};

TEST_F(PracticeRestartTest, TheRecordComesBackAfterQuittingAndTheSaveKeepsItsKeys) {
  json saved;
  {
    auto g = Start();
    ASSERT_TRUE(ReachLobby(*g));
    // A pause writes the record with the save, as it writes the save.
    ASSERT_TRUE(g->Do("pause")["ok"].get<bool>());
    std::map<std::string, std::string> disk = OnDisk();
    ASSERT_TRUE(disk.count("practice"));
    ASSERT_TRUE(disk.count("saveSlotID"));
    EXPECT_EQ(disk["practice"], PracticeDocument::Write(g->So().Practice()));
    std::optional<Json> save = ParseJson(disk["saveSlotID"]);
    ASSERT_TRUE(save);
    EXPECT_EQ(save->size(), 23u) << "the save document has its own 23 keys, and no more";
    ASSERT_TRUE(g->Do("resume")["ok"].get<bool>());
    ASSERT_TRUE(g->Do("quit")["ok"].get<bool>());
    saved = g->host->GetDriver().Section("practice");
  }
  ASSERT_FALSE(saved["facts"].empty());

  auto g = Start();
  ASSERT_TRUE(g->RunUntil([&] { return g->PanelShown("Lobby"); }, 10));
  EXPECT_EQ(g->host->GetDriver().Section("practice"), saved);
}

}  // namespace
}  // namespace td::scenario
