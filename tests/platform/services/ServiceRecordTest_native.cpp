// The service record: entries in the order they came, the file of JSON lines that carries them
// across runs, a file that cannot be written, and writers on several threads.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "platform/services/ServiceRecord.h"

namespace td {
namespace {

namespace fs = std::filesystem;

// Gives every test a folder of its own and a path inside it for the record file. FileLines reads
// that file back, independently of what a ServiceRecord holds in memory.
class ServiceRecordTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // An unset or empty variable falls back to the test library's own temporary folder. Test name
    // and process id in the folder name keep tests running in parallel apart.
    const char* base = std::getenv("TD_TEST_TMP");
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    folder = fs::path(base && *base ? base : ::testing::TempDir()) /
             (std::string("ServiceRecordTest.") + info->name() + "." + std::to_string(::getpid()));
    // The record appends to a file it finds, so lines left by an earlier run with the same process
    // id would upset the counts.
    fs::remove_all(folder);
    fs::create_directories(folder);
    path = (folder / std::string(ServiceRecord::kFileName)).string();
  }
  void TearDown() override {
    // With an error code remove_all reports failure there instead of throwing, so a failed
    // clean-up does not fail the test.
    std::error_code ec;
    fs::remove_all(folder, ec);
  }
  // Reads whatever path names at the time of the call; the roll-over test points it at the
  // previous file for that reason. A missing file gives no lines, and a line that does not parse
  // fails the test and is left out.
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
    // Made before a file is given, so it stays in memory and is not written later.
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
  // The byte \xff is not valid UTF-8. In the file it has become the replacement character, the
  // three bytes ef bf bd expected below, so the line still parses.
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
  // The folders in between do not exist and the record does not create them, so each of the five
  // writes fails.
  record.SetFile((folder / "missing" / "deeper" / "services.jsonl").string());
  for (int i = 0; i < 5; ++i) record.Add({{"n", i}});
  EXPECT_EQ(record.Count(), 5u);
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
  // Only entry 5 got here: the earlier ones failed and the last went to the folder.
  EXPECT_EQ(FileLines().size(), 1u);
}

// A link or a pipe placed where the file goes: nothing is written through it, and nothing waits.
TEST_F(ServiceRecordTest, WhatIsNotAPlainFileInTheFilesPlaceIsNotWrittenTo) {
  const fs::path outside = folder / "outside.txt";
  const struct {
    const char* what;
    std::function<void()> place;
    const char* problem;
  } cases[] = {
      {"link to a file", [&] { std::ofstream(outside) << "kept\n"; fs::create_symlink(outside, path); },
       "it is a symbolic link, which is not followed"},
      {"link to nowhere", [&] { fs::create_symlink(folder / "missing.txt", path); },
       "it is a symbolic link, which is not followed"},
      {"named pipe", [&] { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }, "it is not a plain file"},
  };
  for (const auto& c : cases) {
    // Removes the link or pipe itself, not what a link points to. Each case needs the name free,
    // or placing its own link or pipe would fail.
    fs::remove(path);
    fs::remove(outside);
    c.place();
    ServiceRecord record;
    record.SetFile(path);
    record.Add({{"n", 1}});
    EXPECT_EQ(record.Count(), 1u) << c.what;
    EXPECT_NE(record.TakeFileProblem().find(c.problem), std::string::npos) << c.what;
    // Writing through the dangling link would have created its target.
    EXPECT_FALSE(fs::exists(folder / "missing.txt")) << c.what;
    if (fs::exists(outside)) {
      std::ifstream in(outside);
      std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      EXPECT_EQ(text, "kept\n") << c.what;
    }
  }
}

TEST_F(ServiceRecordTest, TheFileRollsOverAtItsLimitKeepingOnePreviousFile) {
  ServiceRecord record;
  record.SetFile(path);
  const std::string filler(10000, 'x');
  // Each line is a little longer than the filler, so this makes about three files' worth and the
  // file rolls over more than once. Only then can the last check show that older files are
  // dropped.
  const int lines = 3 * static_cast<int>(ServiceRecord::kMaxFileBytes / filler.size());
  for (int i = 0; i < lines; ++i) {
    record.Add({{"n", i}, {"filler", filler}});
    // Checked after every entry: the roll-over has to come before the write that would pass the
    // limit, not after it.
    ASSERT_LE(fs::file_size(path), ServiceRecord::kMaxFileBytes) << "line " << i;
  }
  EXPECT_EQ(record.TakeFileProblem(), "");
  EXPECT_EQ(record.Count(), static_cast<size_t>(lines)) << "memory keeps every entry";

  const std::string previous = path + std::string(ServiceRecord::kPreviousSuffix);
  ASSERT_TRUE(fs::exists(previous));
  // A file is moved aside only when nearly full, not early.
  EXPECT_GT(fs::file_size(previous), ServiceRecord::kMaxFileBytes * 9 / 10);
  const std::vector<Json> current = FileLines();
  // Makes FileLines read the previous file from here on.
  path = previous;
  const std::vector<Json> before = FileLines();
  ASSERT_FALSE(current.empty());
  ASSERT_FALSE(before.empty());
  EXPECT_EQ(current.back()["n"], lines - 1);
  EXPECT_EQ(before.back()["n"].get<int>() + 1, current.front()["n"].get<int>()) << "the two files follow on";
  size_t files = 0;
  // Adds one for each name that starts with "services": rfind from position 0 can match only
  // there.
  for (const auto& e : fs::directory_iterator(folder)) files += e.path().filename().string().rfind("services", 0) == 0;
  EXPECT_EQ(files, 2u) << "one previous file, not a growing number";
}

TEST_F(ServiceRecordTest, WritersOnSeveralThreadsLoseNoEntryAndKeepEachThreadsOrder) {
  ServiceRecord record;
  record.SetFile(path);
  constexpr int kThreads = 4, kEach = 300;
  std::vector<std::thread> threads;
  // Each thread gets its number by value, since the loop variable moves on while the threads
  // start.
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&record, t] {
      for (int i = 0; i < kEach; ++i) record.Add({{"thread", t}, {"i", i}});
    });
  for (auto& th : threads) th.join();

  // Memory and file must both hold all 1200 entries.
  for (const std::vector<Json>& entries : {record.Entries(), FileLines()}) {
    ASSERT_EQ(entries.size(), size_t{kThreads * kEach});
    // Holds the number expected next from each thread. Entries of different threads may mix
    // freely, but within one thread they must count up without a gap.
    std::vector<int> next(kThreads, 0);
    for (const Json& e : entries) {
      const int t = e["thread"].get<int>();
      EXPECT_EQ(e["i"].get<int>(), next[t]++) << "thread " << t;
    }
  }
}

}  // namespace
}  // namespace td
