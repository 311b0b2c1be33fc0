#pragma once
// A DataSO on the built-in tuning values (patched where a test needs other values), with an
// engine whose wall clock stands still.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/CSVReader.h"
#include "data/DataSO.h"
#include "data/TuningFile.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/time/WallClock.h"

namespace td::testing {

// 2023-11-14 22:13:20 UTC.
inline const DateTime kTestNow = DateTime::FromUnixSeconds(1'700'000'000);

inline nlohmann::ordered_json BuiltInTuning() {
  auto text = TuningFile::BuiltInText();
  EXPECT_TRUE(text.has_value()) << "config.json is not built in";
  return nlohmann::ordered_json::parse(text.value_or("{}"), nullptr, false);
}

// The built-in values with a few replaced: {"block_pct", 20}, or a whole list.
inline std::string TuningText(const std::function<void(nlohmann::ordered_json&)>& patch = {}) {
  nlohmann::ordered_json doc = BuiltInTuning();
  if (patch) patch(doc);
  return doc.dump();
}

struct DataWorld {
  Engine engine;
  std::unique_ptr<DataSO> dataSO = std::make_unique<DataSO>(engine);
  std::vector<std::string> warnings;

  explicit DataWorld(const std::function<void(nlohmann::ordered_json&)>& patch = {}, uint64_t seed = 1) {
    CSVReader::EnNames.clear();  // LoadData appends to it, once per run in the game
    engine.Wall().Fix(kTestNow);
    engine.Rng().Seed(seed);
    std::string error;
    EXPECT_TRUE(TuningFile::Apply(TuningText(patch), *dataSO, error, warnings)) << error;
  }
  DataSO& so() { return *dataSO; }
  Data& data() { return dataSO->Data(); }
  // A new game, as on the very first start.
  DataSO& Loaded() {
    dataSO->LoadData();
    return *dataSO;
  }
};

// The first seed from 1 up whose draws satisfy want: lets a test pin the draws a rule makes.
inline uint64_t SeedWhere(const std::function<bool(Random&)>& want, uint64_t limit = 5'000'000) {
  for (uint64_t seed = 1; seed < limit; ++seed) {
    Random r(seed);
    if (want(r)) return seed;
  }
  ADD_FAILURE() << "no seed below " << limit << " gives those draws";
  return 0;
}

}  // namespace td::testing
