// The service record: entries in the order they came, the file of JSON lines that carries them
// across runs, a file that cannot be written, and writers on several threads.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/ServiceRecord.h"

namespace td {
namespace {

namespace fs = std::filesystem;

// Gives each test its own folder, named after the test and the process id, so tests running at the
// same time in several processes do not write into each other's file.
class ServiceRecordTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // An unset and an empty TD_TEST_TMP both fall back to the temporary folder of GoogleTest.
    const char* base = std::getenv("TD_TEST_TMP");
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    folder = fs::path(base && *base ? base : ::testing::TempDir()) /
             (std::string("ServiceRecordTest.") + info->name() + "." + std::to_string(::getpid()));
    // The record appends to the file it is given, so lines left under the same name by an earlier
    // process would spoil the counts below.
    fs::remove_all(folder);
    fs::create_directories(folder);
    path = (folder / std::string(ServiceRecord::kFileName)).string();
  }
  void TearDown() override {
    // With an error code remove_all reports a failed delete through it instead of throwing out of
    // TearDown.
    std::error_code ec;
    fs::remove_all(folder, ec);
  }
  // Parses each line on its own, so an entry spread over two lines fails here. A bad line fails
  // the test and is left out of the result. A file that does not exist gives an empty list.
  std::vector<Json> FileLines() const {
    std::vector<Json> out;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
      auto j = ParseJson(line);
      EXPECT_TRUE(j.has_value()) << "not one JSON document: " << line;
      if (j) out.push_back(*j);
    }
    return out;
  }
  fs::path folder;
  std::string path;
};

TEST_F(ServiceRecordTest, KeepsEntriesInOrderAndAppendsEachAsOneLineAcrossRuns) {
  {
    ServiceRecord first;
    // Added before SetFile, so it stays in memory only: Count is 3 below while this run writes two
    // lines.
    first.Add({{"service", "event"}, {"name", "before the file"}});
    first.SetFile(path);
    first.Add({{"service", "event"}, {"name", "lvl1"}});
    first.Add({{"service", "progression"}, {"status", "start"}, {"names", {"level_start", "level"}}, {"score", 2}});
    ASSERT_EQ(first.Count(), 3u);
    EXPECT_EQ(first.Entries()[0]["name"], "before the file");
    EXPECT_EQ(first.Entries()[2]["score"], 2);
  }
  ServiceRecord second;  // the next run, on the same folder
  second.SetFile(path);
  // The byte 0xff is not valid UTF-8. It must not stop the write, and it reads back as the
  // replacement character, bytes ef bf bd.
  second.Add({{"service", "event"}, {"name", "line\nbreak \xff"}});
  EXPECT_EQ(second.Count(), 1u) << "memory holds this run only";

  const std::vector<Json> lines = FileLines();
  ASSERT_EQ(lines.size(), 3u) << "only entries made once the file was given, from both runs";
  EXPECT_EQ(lines[0]["name"], "lvl1");
  EXPECT_EQ(lines[1]["names"][0], "level_start");
  EXPECT_EQ(lines[2]["name"], "line\nbreak \xef\xbf\xbd") << "a break inside a value stays inside its line";
  EXPECT_EQ(second.TakeFileProblem(), "");
}

TEST_F(ServiceRecordTest, AFileThatCannotBeWrittenIsReportedOnceAndLosesNothingInMemory) {
  ServiceRecord record;
  // The two folders in this path do not exist and the record does not make them, so all five adds
  // below fail to reach the file.
  record.SetFile((folder / "missing" / "deeper" / "services.jsonl").string());
  for (int i = 0; i < 5; ++i) record.Add({{"n", i}});
  EXPECT_EQ(record.Count(), 5u);
  // Taking the problem also clears it, which is why the second call returns an empty string.
  const std::string problem = record.TakeFileProblem();
  EXPECT_NE(problem.find("services.jsonl"), std::string::npos) << problem;
  EXPECT_EQ(record.TakeFileProblem(), "") << "one report for the run of failures";

  // Once the file can be written again, a later failure is news again.
  record.SetFile(path);
  record.Add({{"n", 5}});
  EXPECT_EQ(record.TakeFileProblem(), "");
  record.SetFile(folder.string());  // a folder is no file
  record.Add({{"n", 6}});
  EXPECT_NE(record.TakeFileProblem(), "");
  // Entry 5 is the one line: 0 to 4 went to the missing folder and 6 to a path that is a folder.
  EXPECT_EQ(FileLines().size(), 1u);
}

TEST_F(ServiceRecordTest, WritersOnSeveralThreadsLoseNoEntryAndKeepEachThreadsOrder) {
  ServiceRecord record;
  record.SetFile(path);
  constexpr int kThreads = 4, kEach = 300;
  std::vector<std::thread> threads;
  // Each thread copies its number t, since the loop changes it, but shares the one record. The
  // joins must come before the record is read.
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&record, t] {
      for (int i = 0; i < kEach; ++i) record.Add({{"thread", t}, {"i", i}});
    });
  for (auto& th : threads) th.join();

  // The same checks run on the memory and on the file: 4 * 300 = 1200 entries in each.
  for (const std::vector<Json>& entries : {record.Entries(), FileLines()}) {
    ASSERT_EQ(entries.size(), size_t{kThreads * kEach});
    // Holds the next i expected from each thread. Threads may interleave freely, but a lost,
    // repeated or swapped entry of one thread breaks its own count.
    std::vector<int> next(kThreads, 0);
    for (const Json& e : entries) {
      const int t = e["thread"].get<int>();
      EXPECT_EQ(e["i"].get<int>(), next[t]++) << "thread " << t;
    }
  }
}

}  // namespace
}  // namespace td
