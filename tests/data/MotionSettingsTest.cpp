// The "Reduce motion" switch lives under the store key "settings", apart from the save document:
// read back as it was stored, defaults when it cannot be read, and written without touching
// the save document or whatever else the key holds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/DataTestSupport.h"
#include "data/SaveDocument.h"
#include "platform/storage/KeyValueStore.h"
#include "platform/core/Log.h"

namespace td {
namespace {

using testing::DataWorld;

// What one load left behind, copied out because the world ends with LoadWith.
struct Loaded {
  bool reduced = false;
  std::vector<std::string> warnings;
  bool keptAside = false;
};

Loaded LoadWith(const char* stored) {
  DataWorld world;
  // A null pointer leaves the key out, while an empty string stores it with unreadable content;
  // the two give different results.
  if (stored) world.engine.Store().SetString("settings", stored);
  Loaded out;
  // Subscribed before loading, since the warnings are sent while the key is read. Only messages
  // that begin with the prefix count, so warnings about other data do not disturb the number.
  world.engine.Log().Subscribe([&](const std::string& message, const std::string&, LogType type) {
    if (type == LogType::Warning && message.rfind("settings: ", 0) == 0) out.warnings.push_back(message);
  });
  world.Loaded();
  out.reduced = world.so().ReduceMotion();
  out.keptAside = world.engine.Store().HasKey("settings.unreadable");
  return out;
}

TEST(MotionSettings, TheSwitchLoadsAsStoredAndDefaultsToOffWithAWarningWhenDamaged) {
  struct Case {
    const char* stored;  // null: no key
    bool reduced;
    size_t warnings;
    bool keptAside;
  };
  // An object with a wrong value, such as 1 for the switch, costs one warning and stays in place.
  // Text that is no object, such as [true] or a cut-off one, is also copied to the other key.
  const Case cases[] = {
      {nullptr, false, 0, false},
      {R"({"reduceMotion":true})", true, 0, false},
      {R"({"reduceMotion":false,"later":1})", false, 0, false},
      {R"({})", false, 0, false},
      {R"({"reduceMotion":1})", false, 1, false},
      {R"({"reduceMotion":"yes"})", false, 1, false},
      {R"([true])", false, 1, true},
      {R"({"reduceMotion":tr)", false, 1, true},
      {"", false, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored ? c.stored : "(no key)");
    const Loaded l = LoadWith(c.stored);
    EXPECT_EQ(l.reduced, c.reduced);
    EXPECT_EQ(l.warnings.size(), c.warnings);
    EXPECT_EQ(l.keptAside, c.keptAside);
  }
}

TEST(MotionSettings, TogglingWritesOnlyItsOwnKeyAtOnceAndKeepsWhatElseItHolds) {
  DataWorld world;
  KeyValueStore& store = world.engine.Store();
  store.SetString("settings", R"({"later":[1,2]})");
  world.Loaded();
  // A balance of 77 makes the save differ from a new game, so writing defaults over it would show.
  world.data().AddCoins(77);
  world.so().SaveData();
  const std::string save = store.GetString("saveSlotID");

  world.so().SetReduceMotionSwitch(true);
  EXPECT_TRUE(world.so().ReduceMotion());
  EXPECT_EQ(store.GetString("saveSlotID"), save) << "the save document keeps its layout";
  // Comparing the exact text shows that the unknown entry survives and that the switch is added
  // after it.
  EXPECT_EQ(store.GetString("settings"), R"({"later":[1,2],"reduceMotion":true})");

  world.so().SetReduceMotionSwitch(false);
  EXPECT_EQ(store.GetString("settings"), R"({"later":[1,2],"reduceMotion":false})");
  // Writing the data afresh gives the same text, so the switch has not slipped into the save data
  // either.
  EXPECT_EQ(SaveDocument::Write(world.data()), save);
}

TEST(MotionSettings, EitherTheSwitchOrTheSystemReducesMotionAndThinsTheParticles) {
  DataWorld world;
  world.Loaded();
  const struct {
    bool sw, system, reduced;
  } cases[] = {{false, false, false}, {true, false, true}, {false, true, true}, {true, true, true}};
  // One world takes all four rows in turn, so setting one source to false must not clear the
  // other: in the third row the switch goes off and the system setting still reduces motion.
  for (const auto& c : cases) {
    world.so().SetReduceMotionSwitch(c.sw);
    world.so().SetSystemReducesMotion(c.system);
    EXPECT_EQ(world.so().ReduceMotion(), c.reduced) << c.sw << c.system;
    EXPECT_EQ(world.engine.ParticleShare(), c.reduced ? DataSO::kReducedParticleShare : 1.0f) << c.sw << c.system;
  }
}

}  // namespace
}  // namespace td
