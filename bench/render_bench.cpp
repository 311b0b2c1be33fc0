// The renderer's costs on the gallery scene:
// - BM_GalleryDrawList: CPU time to work out one frame's draw calls (scene walk, UI quads, text),
//   with the heap allocations per frame, which must be zero once warm.
// - BM_GalleryWindowFrame: whole frames of the real program in a window under Xvfb and Mesa's
//   software renderer with two render threads (update, draw calls, rasterising, swap), measured by
//   `timesduel --profile-frames`; manual time is the median frame.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>

#include <nlohmann/json.hpp>

#include "CountingAllocator.h"
#include "GameProgram.h"
#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "render/FrameBuilder.h"
#include "app/gallery/Gallery.h"

namespace td::embedded {
void RegisterAll();
}


namespace {

using namespace td;

void BM_GalleryDrawList(benchmark::State& state) {
  const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
  embedded::RegisterAll();
  std::string error;
  auto builder = FrameBuilder::Create(error);
  if (!builder) {
    state.SkipWithError(error.c_str());
    return;
  }
  Engine engine;
  BuildGalleryScene(engine);
  engine.StartScene();
  engine.GetInput().SetScreenSize({float(width), float(height)});
  // Warm: every glyph baked, every layout cached, every array at its working size. Frames are
  // stepped in the middle of the banner's hold so that the measured frames all look alike.
  for (int i = 0; i < 90; ++i) {
    engine.RunFrame(1.0 / 60);
    builder->Build(engine, width, height);
  }
  const long long before = bench::Allocations();
  for (auto _ : state) benchmark::DoNotOptimize(&builder->Build(engine, width, height));
  const long long allocations = bench::Allocations() - before;
  const FrameDrawList& f = builder->Last();
  state.counters["allocs_per_frame"] = double(allocations) / double(state.iterations());
  state.counters["ui_quads"] = double(f.ui.QuadCount());
  state.counters["ui_batches"] = double(f.ui.batches.size());
  state.counters["meshes"] = double(f.scene.opaque.size() + f.scene.transparent.size());
  if (allocations != 0) state.SkipWithError("building the frame allocated on the heap");
}
BENCHMARK(BM_GalleryDrawList)->Args({540, 960})->Args({1080, 1920})->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_GalleryWindowFrame(benchmark::State& state) {
  const std::string size = std::to_string(state.range(0)) + "x" + std::to_string(state.range(1));
  const std::filesystem::path program = bench::ProgramPath();
  if (!std::filesystem::exists(program)) {
    state.SkipWithError(("no program at " + program.string()).c_str());
    return;
  }
  const std::string command = "LP_NUM_THREADS=2 xvfb-run -a -s '-screen 0 2048x2048x24 -nolisten tcp' '" + program.string() +
                              "' --gallery --profile-frames 600 --after 0.5 --size " + size + " 2>/dev/null";
  for (auto _ : state) {
    std::string out;
    if (FILE* p = popen(command.c_str(), "r")) {
      char buffer[4096];
      while (size_t n = fread(buffer, 1, sizeof buffer, p)) out.append(buffer, n);
      pclose(p);
    }
    const auto report = nlohmann::json::parse(out, nullptr, false);
    if (report.is_discarded() || !report.contains("frameMs") || !report["frameMs"].is_object()) {
      state.SkipWithError("the window run gave no profile (is xvfb-run there?)");
      return;
    }
    state.SetIterationTime(report["frameMs"]["median"].get<double>() / 1000);
    state.counters["p90_ms"] = report["frameMs"]["p90"].get<double>();
    state.counters["max_ms"] = report["frameMs"]["max"].get<double>();
    state.counters["build_ms"] = report["buildMs"]["median"].get<double>();
    state.counters["draw_calls"] = report["drawCalls"].get<double>();
    state.counters["triangles"] = report["triangles"].get<double>();
  }
}
BENCHMARK(BM_GalleryWindowFrame)->Args({540, 960})->Args({1080, 1920})->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
BENCHMARK_MAIN();
