/*
 * Runs FileStore on real folders and checks what is left on disk after saves, refused operations,
 * crashes and damaged files. The fixture gives each test its own folder and records the log, while
 * FaultyDisk stands between the store and the file system and fails chosen operations. Typically a
 * test saves known values with the plain disk, damages a file or arms a fault, opens or saves, and
 * then reads the files or opens a fresh store to see what survived. Loading goes through the same
 * disk as saving, so the moment a fault is armed decides which of the two it can hit.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/storage/FileStore.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/time/WallClock.h"

namespace td {
namespace {

namespace fs = std::filesystem;
using Values = std::map<std::string, std::string>;

// The size check comes first because the subtraction would wrap for a suffix longer than the text.
// An empty suffix matches every path, which faults such as {"Remove", ""} rely on.
bool EndsWith(const std::string& s, const std::string& suffix) {
  return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// The real file system, with one operation made to fail, or with a crash after a number of
// operations (every later one fails, as if the process had died there).
class FaultyDisk : public FileStore::Disk {
 public:
  // Operations that fail ("ReadFile", "WriteFile", "Rename" matched on its target, ...), each on
  // the paths that end with the given text.
  std::vector<std::pair<std::string, std::string>> faults;
  bool partialWrite = false;  // a failing WriteFile leaves the first half of the data
  // A negative value turns the crash off; 0 fails the very first operation.
  int crashAfter = -1;         // operations that succeed before everything fails
  // Counts failed operations as well as those that succeed. Loading counts too, so a test that
  // wants to number only the steps of a save sets this back to 0 after Open.
  int operations = 0;
  std::string errorText = "No space left on device";

  ReadResult ReadFile(const std::string& path, std::string& content, std::string& error) override {
    if (Fails("ReadFile", path, error)) return ReadResult::Failed;
    return real_->ReadFile(path, content, error);
  }
  bool WriteFile(const std::string& path, std::string_view data, std::string& error) override {
    if (Fails("WriteFile", path, error)) {
      // Tested after Fails has run, because a crash found there switches partialWrite on for this
      // very write. Half the data then goes to the real path, and the inner error is dropped so
      // that the caller sees errorText.
      if (partialWrite) {
        std::string ignored;
        real_->WriteFile(path, data.substr(0, data.size() / 2), ignored);
      }
      return false;
    }
    return real_->WriteFile(path, data, error);
  }
  // Only the target is matched: a fault on "/store.json" stops the temporary file from becoming
  // the document, but not the document from being moved to another name. A fault skips the real
  // call, so both files stay as they were.
  bool Rename(const std::string& from, const std::string& to, std::string& error) override {
    return !Fails("Rename", to, error) && real_->Rename(from, to, error);
  }
  bool Link(const std::string& existing, const std::string& newPath, std::string& error) override {
    return !Fails("Link", newPath, error) && real_->Link(existing, newPath, error);
  }
  bool Remove(const std::string& path, std::string& error) override {
    return !Fails("Remove", path, error) && real_->Remove(path, error);
  }
  // Does not go through Fails, so it is neither counted nor made to fail, and tells the truth
  // about the disk even after a crash.
  bool Exists(const std::string& path) override { return real_->Exists(path); }
  bool MakeFolders(const std::string& path, std::string& error) override {
    return !Fails("MakeFolders", path, error) && real_->MakeFolders(path, error);
  }
  bool SyncFolder(const std::string& path, std::string& error) override {
    return !Fails("SyncFolder", path, error) && real_->SyncFolder(path, error);
  }

 private:
  // Decides the fate of one operation and counts it. The count is compared before it is raised:
  // with crashAfter 3, operations 0, 1 and 2 pass and the fourth call fails, as does every call
  // after it. The error text is set only on failure.
  bool Fails(const std::string& op, const std::string& path, std::string& error) {
    bool crashed = crashAfter >= 0 && operations >= crashAfter;
    ++operations;
    bool faulty = false;
    for (const auto& [failOp, suffix] : faults) faulty = faulty || (op == failOp && EndsWith(path, suffix));
    if (crashed || faulty) {
      error = errorText;
      // A crash in the middle of a write leaves what had reached the disk.
      partialWrite = partialWrite || crashed;
      return true;
    }
    return false;
  }
  // What is not made to fail happens for real, so the tests can check the outcome with ordinary
  // file calls or with a store on the plain disk.
  std::shared_ptr<FileStore::Disk> real_ = FileStore::SystemDisk();
};

struct LogEntry {
  LogType type;
  std::string message;
};

class FileStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // TD_TEST_TMP moves the test folders elsewhere; unset or empty, it gives way to the GoogleTest
    // temporary folder.
    const char* base = std::getenv("TD_TEST_TMP");
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "." + info->name() + "." + std::to_string(::getpid());
    // Names of parameterized tests contain slashes, which would turn one folder name into several
    // nested ones.
    for (char& c : name)
      if (c == '/') c = '_';
    root = (fs::path(base && *base ? base : ::testing::TempDir()) / name).string();
    // A test may point folder at a deeper path before it opens the store; root stays put so that
    // TearDown removes everything.
    folder = root;
    fs::remove_all(root);
    log.Subscribe([this](const std::string& message, const std::string&, LogType type) {
      entries.push_back({type, message});
    });
  }
  void TearDown() override {
    std::error_code ec;
    // The overload with an error code does not throw on a file system error, so a failed cleanup
    // does not fail the test.
    fs::remove_all(root, ec);
  }

  std::unique_ptr<FileStore> Open(std::shared_ptr<FileStore::Disk> disk = nullptr) {
    return disk ? FileStore::Open(folder, log, std::move(disk)) : FileStore::Open(folder, log);
  }
  // Opens, replaces every value and saves, as the game does.
  void SaveValues(const Values& values) {
    auto store = Open();
    // The loop walks a copy, so deleting keys cannot disturb the iteration.
    const Values old = store->Values();
    for (const auto& entry : old) store->DeleteKey(entry.first);
    for (const auto& [k, v] : values) store->SetString(k, v);
    // A fatal failure here only leaves this helper; the calling test goes on.
    ASSERT_TRUE(store->Save());
  }
  // Reads through a new store on the plain disk, so the result comes from the files and not from
  // the memory of the store under test. Opening is not passive: it may move unreadable files aside
  // and add log entries.
  Values Reopened() { return Open()->Values(); }

  std::string PathOf(const std::string& name) const { return (fs::path(folder) / name).string(); }
  std::string MainPath() const { return PathOf(std::string(FileStore::kFileName)); }
  std::string BackupPath() const { return MainPath() + std::string(FileStore::kBackupSuffix); }
  // A missing file gives an empty string, so tests that care whether it exists check that
  // separately.
  static std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
  }
  static void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
  }
  std::vector<std::string> FileNames() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
    // Directory iteration has no fixed order, and the tests compare whole lists. Folders are
    // listed too.
    std::sort(names.begin(), names.end());
    return names;
  }
  // The first entry of at least this severity (Error is the most severe) that names the text.
  const LogEntry* Reported(const std::string& text, LogType atLeast = LogType::Warning) const {
    // A lower LogType number is more severe, so the default lets warnings and errors through. The
    // result points into entries and is lost once that vector is cleared or grows.
    for (const auto& e : entries)
      if (static_cast<int>(e.type) <= static_cast<int>(atLeast) && e.message.find(text) != std::string::npos)
        return &e;
    return nullptr;
  }

  std::string root;
  std::string folder;  // the store's, under root
  LogStream log;
  std::vector<LogEntry> entries;
  // The three documents differ in "save", and the first two each hold a key the other lacks, so a
  // mix of old and new equals none of them.
  const Values first{{"save", "{\"coins\":10}"}, {"lang", "en"}};
  const Values second{{"save", "{\"coins\":25}"}, {"volume", "0.5"}};
  const Values third{{"save", "{\"coins\":99}"}};
};

TEST_F(FileStoreTest, FirstStartCreatesTheFolderAndReportsNothing) {
  folder = (fs::path(folder) / "nested" / "deeper").string();
  auto store = Open();
  EXPECT_TRUE(store->Values().empty());
  EXPECT_TRUE(fs::is_directory(folder));
  EXPECT_TRUE(entries.empty());
  store->SetString("k", "v");
  ASSERT_TRUE(store->Save());
  EXPECT_EQ(Reopened(), (Values{{"k", "v"}}));
  // Just one file: there was no earlier document to keep as a backup, and no temporary file stays
  // behind.
  EXPECT_EQ(FileNames(), (std::vector<std::string>{"store.json"}));
}

TEST_F(FileStoreTest, ManyKeysAndAnyBytesSurviveTheRoundTrip) {
  Values values;
  for (int i = 0; i < 2000; ++i) values["key" + std::to_string(i)] = "value " + std::to_string(i * 7919);
  std::string allBytes;
  for (int b = 0; b < 256; ++b) allBytes += static_cast<char>(b);
  values["all bytes"] = allBytes;
  values[""] = "";
  values["empty"] = "";
  // The length is given because a C string would end at the zero byte.
  values["nul"] = std::string("a\0b", 3);
  values["unicode"] = "Zeit \xE2\x8F\xB1 \xF0\x9F\xA5\x8A \xE4\xB9\x98\xE6\xB3\x95 \xC3\xA9";
  // This value and the next three are not valid UTF-8, so a JSON string cannot hold them as they
  // are.
  values["lone continuation"] = "\x80";
  values["truncated sequence"] = "ok \xE2\x82";
  values["overlong slash"] = "\xC0\xAF";
  values["surrogate half"] = "\xED\xA0\x80";
  // Plain text that begins like an encoded value. It must come back unchanged and not be decoded
  // on loading.
  values["looks encoded"] = std::string(kEncodedPrefix) + "AAAA";
  values["quotes and escapes"] = "\"\\/\b\f\n\r\t";
  // Keys need the same care as values: this one has 6 bytes, beginning with one that is invalid in
  // UTF-8 and ending in a zero.
  values[std::string("\xFF key\0", 6)] = "binary key";
  values["large"] = std::string(1 << 20, 'x');
  SaveValues(values);
  EXPECT_EQ(Reopened(), values);

  // Text stays readable in the file; only what JSON cannot carry is encoded.
  std::optional<Json> document = ParseJson(ReadBytes(MainPath()));
  ASSERT_TRUE(document && document->is_object());
  EXPECT_EQ((*document)["unicode"], values["unicode"]);
  // 7 * 7919 is 55433, so this is the entry the loop made for i = 7, found in the file as plain
  // text.
  EXPECT_EQ((*document)["key7"], "value 55433");
}

TEST_F(FileStoreTest, DeletedKeysStayDeleted) {
  SaveValues(first);
  auto store = Open();
  store->DeleteKey("lang");
  ASSERT_TRUE(store->Save());
  EXPECT_EQ(Reopened(), (Values{{"save", "{\"coins\":10}"}}));
}

TEST_F(FileStoreTest, FileTimeSurvivesToTheLastDigit) {
  const int64_t fileTime = 133210000000000000;
  {
    auto store = Open();
    Json document = {{"rewardTime", {{"value", DateTime::FromFileTimeUtc(fileTime).ToFileTimeUtc()}}}};
    // The document is stored as one string inside the store's own JSON, so the number has to pass
    // through two layers of writing and parsing.
    store->SetString("save", DumpJson(document));
    ASSERT_TRUE(store->Save());
  }
  std::string error;
  std::optional<Json> document = ParseJson(Open()->GetString("save"), error);
  ASSERT_TRUE(document) << error;
  const Json* rewardTime = nullptr;
  int64_t value = 0;
  ASSERT_TRUE(GetObject(*document, "rewardTime", rewardTime, error)) << error;
  ASSERT_TRUE(GetInt64(*rewardTime, "value", value, error)) << error;
  EXPECT_EQ(value, fileTime);
  EXPECT_EQ(DateTime::FromFileTimeUtc(value).ToFileTimeUtc(), fileTime);
}

TEST_F(FileStoreTest, EachSaveKeepsThePreviousDocumentAsBackup) {
  SaveValues(first);
  SaveValues(second);
  Values backup;
  std::string error;
  // The backup runs one save behind the main file: it holds the first document after the second
  // save, and the second after the third.
  ASSERT_TRUE(ParseStringMap(ReadBytes(BackupPath()), backup, error)) << error;
  EXPECT_EQ(backup, first);
  SaveValues(third);
  ASSERT_TRUE(ParseStringMap(ReadBytes(BackupPath()), backup, error)) << error;
  EXPECT_EQ(backup, second);
  EXPECT_EQ(Reopened(), third);
  EXPECT_EQ(FileNames(), (std::vector<std::string>{"store.json", "store.json.bak"}));
}

// One row of the table below: op and pathSuffix become a FaultyDisk fault, and partial its
// partialWrite.
struct WriteFault {
  const char* name;
  const char* op;
  const char* pathSuffix;
  bool partial;
};
// GoogleTest finds this overload by argument type and prints the row's name in messages instead of
// its raw bytes.
void PrintTo(const WriteFault& f, std::ostream* out) { *out << f.name; }

class FileStoreWriteFaultTest : public FileStoreTest, public ::testing::WithParamInterface<WriteFault> {};

TEST_P(FileStoreWriteFaultTest, FailedSaveKeepsThePreviousDocument) {
  SaveValues(first);
  SaveValues(second);
  const std::string mainBefore = ReadBytes(MainPath());
  auto disk = std::make_shared<FaultyDisk>();
  auto store = Open(disk);
  ASSERT_EQ(store->Values(), second);
  // Armed only now, so that the store first loads the second document undisturbed.
  disk->faults = {{GetParam().op, GetParam().pathSuffix}};
  disk->partialWrite = GetParam().partial;
  store->SetString("save", "{\"coins\":1000}");
  store->SetString("extra", std::string(5000, 'e'));

  EXPECT_FALSE(store->Save());
  const LogEntry* report = Reported("store.json", LogType::Error);
  ASSERT_NE(report, nullptr);
  EXPECT_NE(report->message.find(disk->errorText), std::string::npos) << report->message;
  EXPECT_EQ(ReadBytes(MainPath()), mainBefore);
  EXPECT_EQ(Reopened(), second);
  // In the DiskFullMidWrite case half a temporary file did reach the disk, so the failed save has
  // to clear it away itself.
  EXPECT_FALSE(fs::exists(MainPath() + std::string(FileStore::kTempSuffix)));

  // Every pause saves: while the fault lasts it is reported once.
  entries.clear();
  EXPECT_FALSE(store->Save());
  EXPECT_EQ(Reported("store.json", LogType::Error), nullptr);

  // The fault gone, the same store saves what it holds; the next failure is news again.
  disk->faults.clear();
  // Nothing is set again before this call, so the failed saves must have kept the changes waiting.
  EXPECT_TRUE(store->Save());
  EXPECT_EQ(Reopened(), store->Values());
  disk->faults = {{GetParam().op, GetParam().pathSuffix}};
  // No value has changed since the save that worked, yet this one must fail: Save goes to the disk
  // even when there is nothing new to write.
  EXPECT_FALSE(store->Save());
  EXPECT_NE(Reported("store.json", LogType::Error), nullptr);
}

// The suffixes pick exact files. "store.json.tmp" does not match the backup's
// "store.json.bak.tmp", and the slash in "/store.json" ties the fault to the main file's full
// name. The empty suffix hits every folder. The lambda turns each row's name into the end of the
// test name.
INSTANTIATE_TEST_SUITE_P(
    Faults, FileStoreWriteFaultTest,
    ::testing::Values(WriteFault{"DiskFullMidWrite", "WriteFile", "store.json.tmp", true},
                      WriteFault{"TempFileRefused", "WriteFile", "store.json.tmp", false},
                      WriteFault{"RenameRefused", "Rename", "/store.json", false},
                      WriteFault{"FolderCannotBeMade", "MakeFolders", "", false},
                      WriteFault{"StaleTempCannotGo", "Remove", "store.json.tmp", false}),
    [](const auto& info) { return std::string(info.param.name); });

// A read-only folder refuses even the removal of a file that is not there: the message names the
// folder, not a stale file that does not exist; one that does exist is still named.
TEST_F(FileStoreTest, AFolderThatCannotBeWrittenIsNamedAsTheCause) {
  SaveValues(first);
  for (bool staleTempThere : {false, true}) {
    const std::string temp = MainPath() + std::string(FileStore::kTempSuffix);
    if (staleTempThere) WriteBytes(temp, "half a save");
    auto disk = std::make_shared<FaultyDisk>();
    disk->errorText = "Read-only file system";
    auto store = Open(disk);
    // MakeFolders is left working, since the folder itself exists and only changes inside it are
    // refused.
    disk->faults = {{"Remove", ""}, {"WriteFile", ""}, {"Rename", ""}, {"Link", ""}};
    entries.clear();
    EXPECT_FALSE(store->Save());
    // Several operations can fail in this one save, but they must lead to a single message that
    // names the cause.
    ASSERT_EQ(entries.size(), 1u);
    const std::string& message = entries[0].message;
    EXPECT_NE(message.find("Read-only file system"), std::string::npos) << message;
    if (staleTempThere) {
      EXPECT_NE(message.find("the stale " + temp + " cannot be removed"), std::string::npos) << message;
    } else {
      EXPECT_EQ(message.find("stale"), std::string::npos) << message;
      EXPECT_NE(message.find("the folder " + folder + " cannot be written"), std::string::npos) << message;
    }
    // Puts the folder back in order through the real file system; removing a file that is not
    // there is no error.
    fs::remove(temp);
  }
  EXPECT_EQ(Reopened(), first);
}

TEST_F(FileStoreTest, FailedFolderFlushIsReported) {
  SaveValues(first);
  auto disk = std::make_shared<FaultyDisk>();
  disk->faults = {{"SyncFolder", ""}};
  disk->errorText = "Input/output error";
  auto store = Open(disk);
  store->SetString("save", "new");
  // False does not mean that the old document is still in place. The new one already has the name,
  // but without the flush the change might not outlast a power cut, so the save does not count as
  // done.
  EXPECT_FALSE(store->Save());
  EXPECT_NE(Reported("power cut", LogType::Error), nullptr);
  // The document was replaced; the one before it is still the backup.
  EXPECT_EQ(Reopened().at("save"), "new");
  Values backup;
  std::string error;
  ASSERT_TRUE(ParseStringMap(ReadBytes(BackupPath()), backup, error));
  EXPECT_EQ(backup, first);
}

TEST_F(FileStoreTest, BackupThatCannotBeRefreshedDoesNotStopTheSave) {
  using Faults = std::vector<std::pair<std::string, std::string>>;
  // Each row spoils another step of refreshing the backup. The first needs two faults, because a
  // refused link alone is made up for by a copy.
  const Faults cases[] = {
      {{"Link", ".bak.tmp"}, {"WriteFile", ".bak.tmp"}},  // no hard links, and no room for a copy
      {{"Rename", ".bak"}},
      {{"Remove", ".bak.tmp"}},
  };
  for (const Faults& faults : cases) {
    SCOPED_TRACE(faults.front().first + " " + faults.front().second);
    // Both saves use the plain disk, so each round starts from the same main file and backup,
    // whatever the round before left.
    SaveValues(first);
    SaveValues(second);  // backup: first
    auto disk = std::make_shared<FaultyDisk>();
    disk->faults = faults;
    auto store = Open(disk);
    store->SetString("save", "third");
    // The backup is not a condition for success: its failure is reported, and the new document is
    // still written.
    EXPECT_TRUE(store->Save());
    EXPECT_NE(Reported("store.json.bak"), nullptr);
    EXPECT_EQ(Reopened().at("save"), "third");
    Values backup;
    std::string error;
    ASSERT_TRUE(ParseStringMap(ReadBytes(BackupPath()), backup, error)) << error;
    // A refreshed backup would hold the second document. The old one must stay whole instead, even
    // though it is now two saves behind.
    EXPECT_EQ(backup, first);
    // Without this, a report from one round would satisfy the check in the next.
    entries.clear();
  }
}

TEST_F(FileStoreTest, BackupIsCopiedWhereLinksAreRefused) {
  SaveValues(first);
  auto disk = std::make_shared<FaultyDisk>();
  disk->faults = {{"Link", ".bak.tmp"}};
  auto store = Open(disk);
  store->SetString("save", "second");
  ASSERT_TRUE(store->Save());
  // The copy is a full substitute for the link, so nothing is logged at any level.
  EXPECT_TRUE(entries.empty());
  Values backup;
  std::string error;
  ASSERT_TRUE(ParseStringMap(ReadBytes(BackupPath()), backup, error)) << error;
  EXPECT_EQ(backup, first);
}

// A crash after any number of file operations leaves a complete document: the new one or the one
// before it, never a mix, never nothing.
TEST_F(FileStoreTest, CrashAtAnyStepLeavesAWholeDocument) {
  // With one earlier save there is only the main file; with two there is a backup to replace as
  // well, so the crash meets another state on disk.
  for (int history = 1; history <= 2; ++history) {
    // Has no end condition: each round lets one more operation through until the save reports
    // success.
    for (int crashAfter = 0;; ++crashAfter) {
      SCOPED_TRACE("saves before: " + std::to_string(history) + ", crash after " + std::to_string(crashAfter));
      fs::remove_all(folder);
      SaveValues(first);
      if (history == 2) SaveValues(second);
      const Values& previous = history == 2 ? second : first;

      auto disk = std::make_shared<FaultyDisk>();
      auto store = Open(disk);
      store->SetString("save", "{\"coins\":5000}");
      store->SetString("padding", std::string(10000, 'p'));
      // Taken before the save, as the exact document that must be found if the replacement went
      // through.
      const Values next = store->Values();
      // Opening has already used up operations. Starting again from 0 makes crashAfter count the
      // steps of the save alone.
      disk->operations = 0;
      disk->crashAfter = crashAfter;
      bool saved = store->Save();

      Values after = Reopened();
      // Both outcomes are allowed when the save failed: a crash after the rename but before the
      // folder flush returns false with the new document in place.
      EXPECT_TRUE(after == previous || after == next);
      // Whatever the crash left behind does not get in the way of the next run's save.
      auto restarted = Open();
      restarted->SetString("restarted", "yes");
      ASSERT_TRUE(restarted->Save());
      EXPECT_EQ(Reopened().at("restarted"), "yes");
      // Once Save returns true the old document is no longer an acceptable result, and there are
      // no further crash points to try.
      if (saved) {
        EXPECT_EQ(after, next);
        break;
      }
      // Stops the loop if the save never succeeds, which would otherwise run for ever.
      ASSERT_LT(crashAfter, 100) << "the save never completes";
    }
  }
}

// Content put in place of the main file. It is a std::string because one row has a zero byte in
// the middle.
struct Corruption {
  const char* name;
  std::string bytes;
};
void PrintTo(const Corruption& c, std::ostream* out) { *out << c.name; }

class FileStoreCorruptionTest : public FileStoreTest, public ::testing::WithParamInterface<Corruption> {};

TEST_P(FileStoreCorruptionTest, UnreadableFileIsKeptAsideAndTheBackupUsed) {
  SaveValues(first);
  SaveValues(second);  // backup: first
  WriteBytes(MainPath(), GetParam().bytes);

  auto store = Open();
  // The backup is one save older, so the store falls back to the first document, not the second.
  EXPECT_EQ(store->Values(), first);
  const std::string aside = MainPath() + ".corrupt-1";
  EXPECT_EQ(ReadBytes(aside), GetParam().bytes);
  const LogEntry* report = Reported(aside);
  ASSERT_NE(report, nullptr);
  EXPECT_NE(report->message.find("store.json.bak"), std::string::npos) << report->message;

  store->SetString("after", "recovery");
  ASSERT_TRUE(store->Save());
  EXPECT_EQ(Reopened().at("after"), "recovery");
  // The copy set aside must outlive later saves too, not just the recovery.
  EXPECT_EQ(ReadBytes(aside), GetParam().bytes);
}

// The 200-letter value makes up most of the text, so a cut at half its length falls inside that
// string and leaves quote and brace open.
std::string TornDocument() {
  std::string whole = DumpStringMap({{"save", std::string(200, 's')}, {"b", "c"}}, 1);
  return whole.substr(0, whole.size() / 2);
}

// Not every row is broken JSON. Array, String, NumberValue and NestedValue parse, but are not an
// object of strings; BadEncodedValue is a valid string that claims base64 and does not hold it.
// TooDeep would take a parser that recurses on every bracket 100000 levels down.
INSTANTIATE_TEST_SUITE_P(
    Files, FileStoreCorruptionTest,
    ::testing::Values(Corruption{"Empty", ""}, Corruption{"Torn", TornDocument()},
                      Corruption{"Garbage", std::string("\xFF\xFE\0garbage", 10)},
                      Corruption{"InvalidUtf8InString", "{\"k\":\"\xC3\"}"}, Corruption{"Array", "[\"a\",\"b\"]"},
                      Corruption{"String", "\"text\""}, Corruption{"NumberValue", "{\"k\":1}"},
                      Corruption{"NestedValue", "{\"k\":{\"x\":\"y\"}}"},
                      Corruption{"BadEncodedValue", "{\"k\":\"\\u0001base64:@@@\"}"},
                      Corruption{"TrailingText", "{\"k\":\"v\"} and more"},
                      Corruption{"TooDeep", std::string(100000, '[')}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FileStoreTest, ReadErrorCountsAsUnreadable) {
  SaveValues(first);
  SaveValues(second);
  auto disk = std::make_shared<FaultyDisk>();
  // Armed before Open, because here the load itself has to fail. The backup's path ends in ".bak"
  // and stays readable.
  disk->faults = {{"ReadFile", "/store.json"}};
  disk->errorText = "Input/output error";
  EXPECT_EQ(Open(disk)->Values(), first);
  EXPECT_NE(Reported("Input/output error"), nullptr);
  // The bytes on disk are in fact intact; since they could not be read, the file is moved aside
  // and not thrown away.
  EXPECT_TRUE(fs::exists(MainPath() + ".corrupt-1"));
}

TEST_F(FileStoreTest, FolderInPlaceOfTheFileIsMovedAside) {
  SaveValues(first);
  SaveValues(second);
  fs::remove(MainPath());
  // This makes store.json itself a folder with something in it, so it has to be moved with its
  // contents.
  fs::create_directories(PathOf("store.json/inside"));
  EXPECT_EQ(Reopened(), first);
  EXPECT_TRUE(fs::is_directory(PathOf("store.json.corrupt-1/inside")));
}

TEST_F(FileStoreTest, BothCopiesUnreadableGiveAnEmptyStoreAndDeleteNothing) {
  SaveValues(first);
  SaveValues(second);
  WriteBytes(MainPath(), "{torn");
  WriteBytes(BackupPath(), "");

  auto store = Open();
  EXPECT_TRUE(store->Values().empty());
  EXPECT_NE(Reported("empty store", LogType::Error), nullptr);
  // Opening has renamed both copies, so neither of the usual names is left.
  EXPECT_EQ(FileNames(), (std::vector<std::string>{"store.json.bak.corrupt-1", "store.json.corrupt-1"}));
  EXPECT_EQ(ReadBytes(MainPath() + ".corrupt-1"), "{torn");

  store->SetString("fresh", "start");
  ASSERT_TRUE(store->Save());
  EXPECT_EQ(Reopened(), (Values{{"fresh", "start"}}));
  // There is no new backup, because no main document existed when this save began.
  EXPECT_EQ(FileNames(), (std::vector<std::string>{"store.json", "store.json.bak.corrupt-1", "store.json.corrupt-1"}));
}

TEST_F(FileStoreTest, EachUnreadableCopyGetsTheNextFreeNumber) {
  SaveValues(first);
  SaveValues(second);
  WriteBytes(PathOf("store.json.corrupt-1"), "older");
  WriteBytes(MainPath(), "newer");
  // Opening is what moves the bad file. Reusing number 1 would have destroyed the older copy.
  EXPECT_EQ(Reopened(), first);
  EXPECT_EQ(ReadBytes(PathOf("store.json.corrupt-1")), "older");
  EXPECT_EQ(ReadBytes(PathOf("store.json.corrupt-2")), "newer");
}

TEST_F(FileStoreTest, MissingFileFallsBackToTheBackup) {
  SaveValues(first);
  SaveValues(second);
  fs::remove(MainPath());
  EXPECT_EQ(Reopened(), first);
  EXPECT_NE(Reported("store.json.bak"), nullptr);
}

TEST_F(FileStoreTest, UnreadableFileThatCannotBeMovedIsNeverReplaced) {
  SaveValues(first);
  SaveValues(second);
  WriteBytes(MainPath(), "{not json");
  auto disk = std::make_shared<FaultyDisk>();
  // Only the move aside is refused; the backup can still be read and the temporary file still
  // written.
  disk->faults = {{"Rename", ".corrupt-1"}};
  disk->errorText = "Permission denied";

  auto store = Open(disk);
  EXPECT_EQ(store->Values(), first);
  EXPECT_NE(Reported("could not be moved aside", LogType::Error), nullptr);
  store->SetString("save", "new");
  // The new document would go over the only copy of the unreadable bytes, so the store refuses to
  // save while they are still in the way.
  EXPECT_FALSE(store->Save());
  EXPECT_EQ(ReadBytes(MainPath()), "{not json");
  EXPECT_FALSE(fs::exists(MainPath() + std::string(FileStore::kTempSuffix)));
}

TEST_F(FileStoreTest, UnusableFolderKeepsTheGameRunning) {
  fs::create_directories(folder);
  WriteBytes(PathOf("blocker"), "a file, not a folder");
  // A path below a regular file cannot be created whatever rights the process has, so this fails
  // for an administrator too.
  folder = PathOf("blocker/sub");
  auto store = Open();
  EXPECT_TRUE(store->Values().empty());
  EXPECT_NE(Reported("blocker/sub", LogType::Error), nullptr);
  store->SetString("k", "v");
  // Drops the report from opening, so the check below needs the save to report the problem itself.
  entries.clear();
  EXPECT_FALSE(store->Save());
  EXPECT_NE(Reported("blocker/sub", LogType::Error), nullptr);
  EXPECT_EQ(store->GetString("k"), "v");
}

}  // namespace
}  // namespace td
