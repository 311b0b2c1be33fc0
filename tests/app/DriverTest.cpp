/*
 * Exercises the Driver's text commands by sending a line, parsing the JSON reply and then checking
 * both the reply and the engine behind it. Most tests share a fixture with a started scene; the
 * saving tests swap in a store that can refuse writes, to see what the driver reports. The last
 * tests check command line parsing on its own, without an engine.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/common/CommandLine.h"
#include "app/common/Driver.h"
#include "platform/core/Engine.h"
#include "platform/storage/KeyValueStore.h"
#include "platform/core/Log.h"
#include "platform/time/WallClock.h"

namespace td {
namespace {

using nlohmann::json;

// The driver is built from the engine, so the engine must be declared first: members are built in
// that order and destroyed in reverse.
class DriverTest : public ::testing::Test {
 protected:
  void SetUp() override { engine.StartScene(); }
  // json::parse throws on malformed text, so a reply that is not valid JSON fails the test by
  // itself.
  json Run(std::string_view line) { return json::parse(driver.Handle(line)); }
  Engine engine;
  Driver driver{engine};
};

TEST_F(DriverTest, TickAndFramesAdvanceFixedFrames) {
  // Half a second at 60 frames a second is 30 frames; the 30 asked for next bring the clock to 60
  // frames and 1.0 s.
  json r = Run("tick 0.5");
  EXPECT_TRUE(r["ok"]);
  EXPECT_EQ(r["frames"], 30);
  EXPECT_EQ(Run("frames 30")["frames"], 30);
  EXPECT_NEAR(Run("state")["t"].get<double>(), 1.0, 1e-9);
  EXPECT_EQ(engine.Clock().frameCount, 60u);
}

TEST_F(DriverTest, TickTakesDecimalNumbersInEveryForm) {
  // Each form spells one half, so each must run the same 30 frames.
  for (const char* seconds : {"0.5", ".5", "5e-1", "+0.5", "0.05E1"})
    EXPECT_EQ(Run(std::string("tick ") + seconds)["frames"], 30) << seconds;
}

TEST_F(DriverTest, StateHasEverySection) {
  json s = Run("state");
  for (const char* key : {"ok", "t", "timeScale", "panels", "controls", "data", "battle", "level", "fighters", "camera",
                          "analytics", "reviewRequests"})
    EXPECT_TRUE(s.contains(key)) << key;
  driver.SetSection("level", [] { return json("Lobby"); });
  EXPECT_EQ(Run("state")["level"], "Lobby");
  EXPECT_EQ(driver.Section("level"), "Lobby") << "one section alone, as in the whole state";
  // A section nobody has set reads as null rather than failing.
  EXPECT_TRUE(driver.Section("weather").is_null());
}

TEST_F(DriverTest, StateGivesOneSectionAloneAndKeepsEachSectionsOrder) {
  // ordered_json keeps insertion order while plain json sorts its keys. With zeta put in first, a
  // reply that went through plain json would show alpha first.
  driver.SetSection("data", [] {
    nlohmann::ordered_json doc;
    doc["zeta"] = 1;
    doc["alpha"] = 2;
    return doc;
  });
  driver.SetSection("weather", [] { return json{{"rain", true}}; });
  EXPECT_EQ(Run("state weather"), (json{{"ok", true}, {"weather", {{"rain", true}}}}));
  EXPECT_EQ(Run("state level"), (json{{"ok", true}, {"level", nullptr}})) << "a section the game has not filled";
  EXPECT_EQ(Run("state t")["t"], 0.0);
  // The document keeps its own order, as the store holds it, in the section and in the whole.
  EXPECT_EQ(driver.Handle("state data"), R"({"ok":true,"data":{"zeta":1,"alpha":2}})");
  // Kept as raw text, since Run would parse it into sorted json and lose the order under test.
  const std::string whole = driver.Handle("state");
  EXPECT_NE(whole.find(R"("data":{"zeta":1,"alpha":2})"), std::string::npos) << whole;
  // rfind with position 0 can match only at the start, so this is a prefix test.
  EXPECT_EQ(whole.rfind(R"({"ok":true,"t":)", 0), 0u) << whole;
  EXPECT_NE(whole.find(R"("weather":{"rain":true})"), std::string::npos) << "sections the game adds come too";
}

TEST_F(DriverTest, PauseResumeClockLogAndQuit) {
  EXPECT_TRUE(Run("pause")["paused"]);
  EXPECT_FALSE(Run("resume")["paused"]);

  DateTime before = engine.Wall().UtcNow();
  // With the wall clock fixed, no real time passes between the two readings and the ticks can be
  // compared exactly.
  engine.Wall().Fix(before);
  Run("clock -1.5");
  // Evaluated left to right in whole numbers: three hours of ticks, halved. Grouping 3 / 2 first
  // would give 1.
  EXPECT_EQ(engine.Wall().UtcNow().ticks, before.ticks - DateTime::kTicksPerHour * 3 / 2);

  std::string heard;
  // Starts as a type other than the one sent, so Error can only come from the command.
  LogType heardType = LogType::Log;
  engine.Log().Subscribe([&](const std::string& m, const std::string&, LogType t) {
    heard = m;
    heardType = t;
  });
  EXPECT_TRUE(Run("log Error disk on fire")["ok"]);
  EXPECT_EQ(heard, "disk on fire");
  EXPECT_EQ(heardType, LogType::Error);

  EXPECT_FALSE(driver.QuitRequested());
  EXPECT_TRUE(Run("quit")["ok"]);
  EXPECT_TRUE(driver.QuitRequested());
}

// Storage that can be made to refuse every write, as a full disk does.
class SwitchableStore : public KeyValueStore {
 public:
  bool refuse = false;
  int writes = 0;

 protected:
  bool WriteToStorage() override {
    // Counts attempts, including refused ones.
    ++writes;
    return !refuse;
  }
};

TEST(DriverSaving, PauseAndQuitSayWhetherStorageHoldsWhatTheGameHas) {
  // The first case refuses writes yet expects saved to be true: with nothing changed no write is
  // tried, so there is nothing to lose.
  const struct {
    const char* name;
    bool change;  // something set in the store before the command
    bool refuse;
    bool saved;
  } cases[] = {
      {"nothing to write", false, true, true},
      {"a change written", true, false, true},
      {"a change the disk refused", true, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (const char* command : {"pause", "quit"}) {
      SCOPED_TRACE(command);
      // A new engine for each command keeps write counts and a quit request from carrying over.
      Engine engine;
      // The engine takes ownership through the unique_ptr; this raw pointer is only for looking in
      // and is valid as long as the engine keeps the store.
      auto* store = new SwitchableStore;
      engine.SetStore(std::unique_ptr<KeyValueStore>(store));
      engine.StartScene();
      Driver driver(engine);
      store->refuse = c.refuse;
      if (c.change) {
        store->SetString("saveSlotID", "{}");
        store->SaveSoon();  // asked for, not yet written: the command must not wait for a frame
      }
      json r = json::parse(driver.Handle(command));
      EXPECT_TRUE(r["ok"]);
      EXPECT_EQ(r["saved"], c.saved);
      // One attempt for a change, even a refused one, and none without a change.
      EXPECT_EQ(store->writes, c.change ? 1 : 0);
      if (std::string(command) == "quit") {
        // The exit status passes the failure on to whoever started the program.
        EXPECT_EQ(driver.ExitCode(), c.saved ? 0 : 1);
      }
    }
  }
}

TEST_F(DriverTest, ASaveAskedForIsWrittenOnceAtTheEndOfTheFrame) {
  auto* store = new SwitchableStore;
  engine.SetStore(std::unique_ptr<KeyValueStore>(store));
  store->SetString("a", "1");
  store->SaveSoon();
  // A second change and a second request before the frame ends must share one write with the
  // first.
  store->SetString("b", "2");
  store->SaveSoon();
  EXPECT_EQ(store->writes, 0);
  // Three frames, not one, show that the later frames do not write again.
  Run("frames 3");
  EXPECT_EQ(store->writes, 1);
  EXPECT_FALSE(store->HasUnsavedChanges());
  store->SetString("a", "1");
  EXPECT_FALSE(store->HasUnsavedChanges()) << "the same value again is no change";
}

TEST_F(DriverTest, AnInterruptStopsALongTickBetweenFrames) {
  int asked = 0;
  // Answers true from the 11th call on. Ten frames run before that, so the driver must ask once
  // before each frame.
  driver.SetInterrupt([&] { return ++asked > 10; });
  // A whole day would be 86400 * 60 = 5184000 frames, so stopping at 10 is clearly the interrupt's
  // doing.
  json r = Run("tick 86400");
  EXPECT_FALSE(r["ok"]);
  EXPECT_EQ(r["frames"], 10);
  EXPECT_EQ(engine.Clock().frameCount, 10u);
}

TEST_F(DriverTest, MalformedCommandsFailWithAReasonAndChangeNothing) {
  // One byte over the limit, the shortest line that must be refused for its length.
  const std::string huge(Driver::kMaxLineBytes + 1, 'x');
  // The explicit length of 9 is needed because the text begins with a zero byte, where a plain C
  // string would end.
  const std::string binary("\x00\xff\xfe\x01tick\x80", 9);
  const struct {
    std::string line;
    // Only the beginning of the reason is compared, so the rest of the message can change freely.
    std::string reasonStart;
  } cases[] = {
      {"", "empty command"},
      {"   ", "empty command"},
      {"jump", "unknown command: jump"},
      {"tick", "tick needs seconds"},
      {"tick -1", "tick needs seconds"},
      {"tick nan", "tick needs seconds"},
      {"tick 1e300", "tick needs seconds"},
      {"tick 1 2", "tick needs seconds"},
      {"tick 0x10", "tick needs seconds"},
      {"tick 0x1p4", "tick needs seconds"},
      {"tick infinity", "tick needs seconds"},
      {"frames 0x10", "frames needs a whole number"},
      {"clock 0x10", "clock needs hours"},
      {"clock -inf", "clock needs hours"},
      {"frames 1.5", "frames needs a whole number"},
      {"frames 99999999999999999999", "frames needs a whole number"},
      {"click", "click needs a control name"},
      {"click Nope.btn", "no such control: Nope.btn"},
      {"submit", "submit needs a control name"},
      {"submit UI_LobbyPanel.minInput 5", "no such control: UI_LobbyPanel.minInput"},
      {"toggle X maybe", "toggle needs a control name and on or off"},
      {"toggle X on", "no such control: X"},
      {"state now", "state has no section \"now\"; it has t, timeScale, panels"},
      {"tap", "tap needs a point on the canvas"},
      {"tap 10", "tap needs a point on the canvas"},
      {"tap 10 20 30", "tap needs a point on the canvas"},
      {"tap -1 20", "tap needs a point on the canvas"},
      {"tap 10 1921", "tap needs a point on the canvas"},
      {"tap x y", "tap needs a point on the canvas"},
      {"key", "key needs Enter, Escape"},
      {"key Return", "key needs Enter, Escape"},
      {"key Digit", "key needs Enter, Escape"},
      {"key ab", "key needs Enter, Escape"},
      {"clock soon", "clock needs hours"},
      {"log Loud hello", "log needs a type"},
      {huge, "line too long"},
      {binary, "unknown command"},
  };
  // The same driver takes all the lines in turn, so the two checks after the loop cover the whole
  // table: no frame run, no quit requested.
  for (const auto& c : cases) {
    std::string reply = driver.Handle(c.line);
    json r = json::parse(reply);  // always one valid JSON document
    EXPECT_FALSE(r["ok"]) << c.line.substr(0, 40);
    EXPECT_EQ(r["error"].get<std::string>().rfind(c.reasonStart, 0), 0u) << r["error"];
  }
  EXPECT_EQ(engine.Clock().frameCount, 0u);
  EXPECT_FALSE(driver.QuitRequested());
}

TEST(CommandLineTest, AcceptsTheDocumentedOptions) {
  std::string error;
  auto o = ParseCommandLine({"--headless", "--seed", "42", "--data-dir", "/tmp/x", "--config", "c.json", "--size",
                             "600x800", "--screenshot", "s.png", "--after", "2.5"},
                            error);
  // ASSERT rather than EXPECT, because the lines below dereference the result.
  ASSERT_TRUE(o) << error;
  EXPECT_TRUE(o->headless);
  EXPECT_TRUE(o->seedGiven);
  EXPECT_EQ(o->seed, 42u);
  EXPECT_EQ(o->dataDir, "/tmp/x");
  EXPECT_EQ(o->configFile, "c.json");
  EXPECT_EQ(o->width, 600);
  EXPECT_EQ(o->height, 800);
  EXPECT_EQ(o->screenshotFile, "s.png");
  EXPECT_DOUBLE_EQ(o->screenshotAfter, 2.5);
}

// The table mixes unknown options, missing values, unreadable values and readable ones that are
// refused, such as a size of 10x10.
TEST(CommandLineTest, EveryBadOptionIsNamedInOneLine) {
  const struct {
    std::vector<std::string> args;
    std::string named;
  } cases[] = {
      {{"--fly"}, "--fly"},
      {{"--seed"}, "--seed"},
      {{"--seed", "-3"}, "--seed"},
      {{"--seed", "abc"}, "--seed"},
      {{"--size", "100"}, "--size"},
      {{"--size", "10x10"}, "--size"},
      {{"--after", "-1"}, "--after"},
      {{"--data-dir", ""}, "--data-dir"},
      {{"--config"}, "--config"},
  };
  for (const auto& c : cases) {
    // Declared inside the loop, so a message left from an earlier case cannot satisfy this one.
    std::string error;
    EXPECT_FALSE(ParseCommandLine(c.args, error));
    EXPECT_NE(error.find(c.named), std::string::npos) << error;
    // A line break would split the message over several lines of output.
    EXPECT_EQ(error.find('\n'), std::string::npos);
  }
}

}  // namespace
}  // namespace td
