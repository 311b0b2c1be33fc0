// A battle's cost to draw, which the gallery alone does not show: a whole battle of the real game
// on the heaviest level, the bot playing.
//   BM_BattleDrawList    the CPU time to work out each frame's draw list (scene walk, UI quads,
//                        text), headless, at 540 x 960 and 1080 x 1920: the median frame as the
//                        time, with the 99th percentile, the worst (a glyph baked or a picture
//                        painted on first use shows here), and the heap allocations per frame
//                        after the battle's first second;
//   BM_WindowFrames      whole frames of the real program in a window under Xvfb and Mesa's
//                        software renderer with two render threads (LP_NUM_THREADS, when set, says
//                        how many), in the lobby and in a battle,
//                        measured by `timesduel --profile-frames` after the first second (goal
//                        at 1080 x 1920: no frame over 16.7 ms); the median as the time, with the
//                        99th percentile and the worst, and the same of the game thread's own
//                        work in each frame (all but the wait for the GPU). Pin it with taskset to cores no one else
//                        is using: the software renderer's frames follow the machine's load.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "CountingAllocator.h"
#include "GameProgram.h"
#include "ProcessCpu.h"
#include "app/common/CommandLine.h"
#include "app/common/Host.h"
#include "data/CSVReader.h"
#include "data/DataSO.h"
#include "data/Enums.h"
#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "render/FrameBuilder.h"

namespace td::embedded {
void RegisterAll();
}

namespace {

using namespace td;

constexpr double kFrame = 1.0 / 60;
constexpr int kFrameLimit = 60 * 60 * 30;  // half an hour of game time: something is stuck

using bench::CpuSeconds;

double At(std::vector<double> v, double q) {
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, static_cast<size_t>(q * double(v.size() - 1) + 0.5))];
}

void BM_BattleDrawList(benchmark::State& state) {
  const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
  embedded::RegisterAll();
  std::string error;
  auto builder = FrameBuilder::Create(error);
  CSVReader::EnNames.clear();
  Options o;
  o.headless = true;
  o.seed = 4;
  o.seedGiven = true;
  o.botGiven = true;
  o.botAccuracy = 0.9;
  o.botReaction_s = 0.6;
  o.level = EnumFromName<LevelType>(bench::kHeaviestLevel);
  auto host = builder ? Host::Create(o, error) : nullptr;
  if (!host) {
    state.SkipWithError(error.c_str());
    return;
  }
  host->GetEngine().Log().SetEcho({});
  Engine& e = host->GetEngine();
  DataSO& so = host->GetDataSO();
  e.GetInput().SetScreenSize({float(width), float(height)});
  std::vector<double> times;
  long long allocations = 0, steadyFrames = 0;
  size_t quads = 0, meshes = 0;
  for (auto _ : state) {
    int frames = 0;
    // The tutorial battle first, then one battle a round: the lobby's frames are not counted.
    // Each frame then paints and bakes a little ahead, as the window's and the page's frames do,
    // and from the second on leaves out what is still to paint.
    while (!so.BattleMode() && frames++ < kFrameLimit) {
      e.RunFrame(kFrame);
      builder->Build(e, width, height);
      builder->WarmUpFor(FrameBuilder::kWarmUpShareSeconds);
      builder->DefersPictures();
    }
    for (int inBattle = 0; so.BattleMode() && frames++ < kFrameLimit; ++inBattle) {
      e.RunFrame(kFrame);
      const long long before = bench::Allocations();
      const double t0 = CpuSeconds();
      const FrameDrawList& f = builder->Build(e, width, height);
      times.push_back(CpuSeconds() - t0);
      builder->WarmUpFor(FrameBuilder::kWarmUpShareSeconds);
      if (inBattle >= 60) {
        allocations += bench::Allocations() - before;
        ++steadyFrames;
      }
      quads = std::max(quads, f.ui.QuadCount());
      meshes = std::max(meshes, f.scene.opaque.size() + f.scene.transparent.size());
    }
    if (frames >= kFrameLimit) {
      state.SkipWithError("a battle never ended");
      return;
    }
    state.SetIterationTime(At(times, 0.5));
  }
  state.counters["p99_us"] = At(times, 0.99) * 1e6;
  state.counters["max_us"] = At(times, 1) * 1e6;
  state.counters["allocs_per_frame"] = steadyFrames ? double(allocations) / double(steadyFrames) : 0;
  state.counters["ui_quads"] = double(quads);
  state.counters["meshes"] = double(meshes);
}
BENCHMARK(BM_BattleDrawList)->Args({540, 960})->Args({1080, 1920})->UseManualTime()->Iterations(3)->Unit(benchmark::kMicrosecond);

enum Scene { kLobby, kBattle };

// Two render threads unless LP_NUM_THREADS says otherwise (0 for none, the number of cores for
// Mesa's own choice).
std::string RenderThreads() {
  const char* given = std::getenv("LP_NUM_THREADS");
  return std::string("LP_NUM_THREADS=") + (given && *given ? bench::Quoted(given) : "2");
}

void BM_WindowFrames(benchmark::State& state, Scene scene) {
  const std::string size = std::to_string(state.range(0)) + "x" + std::to_string(state.range(1));
  const std::filesystem::path program = bench::ProgramPath();
  if (!std::filesystem::exists(program)) {
    state.SkipWithError(("no program at " + program.string()).c_str());
    return;
  }
  for (auto _ : state) {
    const std::filesystem::path data = bench::FolderPastTheTutorial(program);
    if (data.empty()) {
      state.SkipWithError("the headless program could not play the tutorial");
      return;
    }
    // After the first second: fifteen seconds of the lobby, or the whole of one battle (the bot
    // presses start, fights it out and the result comes up) and the same one every run.
    const std::string play = scene == kBattle ? std::string(" --seed 3 --bot 1:1 --level ") + bench::kHeaviestLevel + " --profile-frames 2400"
                                              : " --profile-frames 900";
    const std::string command = RenderThreads() + " xvfb-run -a -s '-screen 0 2048x2048x24 -nolisten tcp' " + bench::Quoted(program) +
                                " --data-dir " + bench::Quoted(data) + " --after 1 --size " + size + play + " 2>/dev/null";
    std::string out;
    if (FILE* p = popen(command.c_str(), "r")) {
      char buffer[4096];
      while (size_t n = fread(buffer, 1, sizeof buffer, p)) out.append(buffer, n);
      pclose(p);
    }
    std::filesystem::remove_all(data);
    const auto report = nlohmann::json::parse(out, nullptr, false);
    if (report.is_discarded() || !report.contains("frameMs") || !report["frameMs"].is_object()) {
      state.SkipWithError("the window run gave no profile (is xvfb-run there?)");
      return;
    }
    const auto& ms = report["frameMs"];
    state.SetIterationTime(ms["median"].get<double>() / 1000);
    state.counters["p99_ms"] = ms.value("p99", 0.0);
    state.counters["max_ms"] = ms["max"].get<double>();
    state.counters["build_ms"] = report["buildMs"]["median"].get<double>();
    // The game thread's work alone, without the wait for the software renderer's threads.
    state.counters["work_p99_ms"] = report["workMs"].value("p99", 0.0);
    state.counters["work_max_ms"] = report["workMs"].value("max", 0.0);
    state.counters["draw_calls"] = report["drawCalls"].get<double>();
    state.counters["triangles"] = report["triangles"].get<double>();
  }
}
BENCHMARK_CAPTURE(BM_WindowFrames, Lobby, kLobby)->Args({540, 960})->Args({1080, 1920})->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_WindowFrames, Battle, kBattle)->Args({540, 960})->Args({1080, 1920})->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
BENCHMARK_MAIN();
