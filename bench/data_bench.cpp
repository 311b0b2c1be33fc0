// The rules a battle calls every turn, and the save round trip of a full document.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "data/CSVReader.h"
#include "data/DataSO.h"
#include "data/SaveDocument.h"
#include "data/TuningFile.h"
#include "platform/core/Engine.h"
#include "platform/storage/KeyValueStore.h"
#include "platform/core/Random.h"
#include "platform/time/WallClock.h"

namespace {

struct World {
  td::Engine engine;
  std::unique_ptr<td::DataSO> so = std::make_unique<td::DataSO>(engine);
  World() {
    engine.Wall().Fix(td::DateTime::FromUnixSeconds(1'700'000'000));
    engine.Rng().Seed(42);
    std::string error;
    std::vector<std::string> warnings;
    if (!td::TuningFile::Apply(td::TuningFile::BuiltInText().value_or(""), *so, error, warnings)) std::abort();
    so->LoadData();
    td::CSVReader::EnNames.clear();
  }
  // A player well into the game: every list full, every counter away from 0.
  void PlayALot() {
    td::Data& d = so->Data();
    d.SetRank(25);
    d.SetRankExp(400);
    d.AddCoins(123456);
    d.SetTotalWinCount(321);
    for (td::BoosterSave& b : d.BoosterSaves()) b.Level = 5;
    for (td::SkinSave& s : d.SkinSaves()) {
      s.Exp = 100;
      s.IsOwned = true;
    }
    d.SetIsTutorialDone(true);
  }
};

void BM_CreateTaskAndEnemyAnswer(benchmark::State& state) {
  World w;
  for (auto _ : state) {
    w.so->CreateTask();
    w.so->CreateEnemyAnswer();
    benchmark::DoNotOptimize(w.so->RightAnswerId());
    benchmark::DoNotOptimize(w.so->EnemyAnswer_f());
  }
}
BENCHMARK(BM_CreateTaskAndEnemyAnswer);

void BM_SaveDataAndLoadData(benchmark::State& state) {
  World w;
  w.PlayALot();
  for (auto _ : state) {
    w.so->SaveData();
    w.so->LoadData();
    td::CSVReader::EnNames.clear();  // the game loads once per run; keep the list from growing
    benchmark::DoNotOptimize(w.so->Data().Coins());
  }
  state.counters["bytes"] = static_cast<double>(w.engine.Store().GetString("saveSlotID").size());
}
BENCHMARK(BM_SaveDataAndLoadData);

// The two halves of the round trip without the names and the first opponent answer.
void BM_SaveDocumentWrite(benchmark::State& state) {
  World w;
  w.PlayALot();
  for (auto _ : state) benchmark::DoNotOptimize(td::SaveDocument::Write(w.so->Data()));
}
BENCHMARK(BM_SaveDocumentWrite);

void BM_SaveDocumentRead(benchmark::State& state) {
  World w;
  w.PlayALot();
  const std::string text = td::SaveDocument::Write(w.so->Data());
  for (auto _ : state) benchmark::DoNotOptimize(td::SaveDocument::Read(text, *w.so, td::DateTime{}));
}
BENCHMARK(BM_SaveDocumentRead);

}  // namespace

BENCHMARK_MAIN();
