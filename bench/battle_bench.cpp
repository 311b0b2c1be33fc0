// Whole battles of the real game, headless, played by the bot with a fixed seed and stepped as
// fast as the machine goes in frames of 1/60 s:
//   BM_WholeBattle   the CPU time of one battle, from the lobby's start button to the lobby again
//                    (goal: 20 ms at most);
//   BM_BattleFrame   each logic frame of a battle (there is no drawing headless): the median
//                    (goal: 20 us at most) and the slowest;
//   peak_rss_MB      the process's peak resident memory afterwards (goal: 40 MB at most).
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "ProcessCpu.h"
#include "app/common/CommandLine.h"
#include "app/common/Host.h"
#include "data/CSVReader.h"
#include "data/DataSO.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace {

using namespace td;

constexpr double kFrame = 1.0 / 60;
constexpr int kBattleFrameLimit = 60 * 60 * 30;  // half an hour of game time: something is stuck

using bench::CpuSeconds;

double PeakRssMB() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return double(u.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

// A game on a fresh in-memory save, its tutorial battle already played, waiting in the lobby.
std::unique_ptr<Host> GameInLobby(uint64_t seed, double accuracy, double reaction_s, std::string& error) {
  CSVReader::EnNames.clear();
  Options o;
  o.headless = true;
  o.seed = seed;
  o.seedGiven = true;
  o.botGiven = true;
  o.botAccuracy = accuracy;
  o.botReaction_s = reaction_s;
  auto host = Host::Create(o, error);
  if (!host) return host;
  host->GetEngine().Log().SetEcho({});
  Engine& e = host->GetEngine();
  DataSO& so = host->GetDataSO();
  int frames = 0;
  // Through the tutorial battle and back.
  while (!so.BattleMode() && frames++ < kBattleFrameLimit) e.RunFrame(kFrame);
  while (so.BattleMode() && frames++ < kBattleFrameLimit) e.RunFrame(kFrame);
  if (frames >= kBattleFrameLimit) {
    error = "the tutorial battle never ended: is the scene whole (fighters, HUD, panels)?";
    return nullptr;
  }
  return host;
}

// Plays one battle from the lobby to the lobby; the time of each frame goes to frameTimes.
bool PlayBattle(Host& host, std::vector<double>* frameTimes, int& frames) {
  Engine& e = host.GetEngine();
  DataSO& so = host.GetDataSO();
  frames = 0;
  auto step = [&] {
    const double t0 = frameTimes ? CpuSeconds() : 0;
    e.RunFrame(kFrame);
    if (frameTimes && so.BattleMode()) frameTimes->push_back(CpuSeconds() - t0);
    ++frames;
  };
  while (!so.BattleMode() && frames < kBattleFrameLimit) step();
  while (so.BattleMode() && frames < kBattleFrameLimit) step();
  return frames < kBattleFrameLimit;
}

// Arguments: the bot's accuracy in percent and its reaction in milliseconds. A sure, quick bot
// plays the short battles of a good player; a slower one that errs plays longer ones.
void BM_WholeBattle(benchmark::State& state) {
  std::string error;
  auto host = GameInLobby(1, double(state.range(0)) / 100, double(state.range(1)) / 1000, error);
  if (!host) {
    state.SkipWithError(error.c_str());
    return;
  }
  double gameSeconds = 0;
  int totalFrames = 0;
  for (auto _ : state) {
    const double t0 = CpuSeconds();
    const double g0 = host->GetEngine().Clock().time;
    int frames = 0;
    if (!PlayBattle(*host, nullptr, frames)) {
      state.SkipWithError("a battle never ended");
      return;
    }
    state.SetIterationTime(CpuSeconds() - t0);
    gameSeconds += host->GetEngine().Clock().time - g0;
    totalFrames += frames;
  }
  const double n = double(state.iterations());
  state.counters["game_s"] = gameSeconds / n;
  state.counters["frames"] = totalFrames / n;
  state.counters["peak_rss_MB"] = PeakRssMB();
}
BENCHMARK(BM_WholeBattle)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20)->Args({100, 200})->Args({90, 400})->Args({60, 1000});

void BM_BattleFrame(benchmark::State& state) {
  std::string error;
  auto host = GameInLobby(2, 0.9, 0.4, error);
  if (!host) {
    state.SkipWithError(error.c_str());
    return;
  }
  std::vector<double> times;
  times.reserve(200000);
  for (auto _ : state) {
    int frames = 0;
    if (!PlayBattle(*host, &times, frames)) {
      state.SkipWithError("a battle never ended");
      return;
    }
  }
  if (times.empty()) return;
  std::sort(times.begin(), times.end());
  state.counters["median_us"] = times[times.size() / 2] * 1e6;
  state.counters["p99_us"] = times[times.size() * 99 / 100] * 1e6;
  state.counters["max_us"] = times.back() * 1e6;
  state.counters["frames"] = double(times.size());
  state.counters["peak_rss_MB"] = PeakRssMB();
}
BENCHMARK(BM_BattleFrame)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
