// The world's traffic, driven as the game drives it: the whole world built, one level shown, and
// frames of 1/60 s stepped with nothing else in the scene.
//   BM_LevelFrame/<level>  one frame's cost with that level's environment running (goal for the
//                          busiest level: 5 us at most); the heap allocations of the frames in
//                          which the movers only drive (goal: 0), and of those in which one is
//                          shown or hidden (the engine's activation, counted apart).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "CountingAllocator.h"
#include "data/Enums.h"
#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "scene/SceneParts.h"
#include "world/IMovers.h"
#include "world/Level.h"
#include "world/World.h"

namespace {

using namespace td;

constexpr double kFrame = 1.0 / 60;

void BM_LevelFrame(benchmark::State& state) {
  const auto level = static_cast<LevelType>(state.range(0));
  Engine engine;
  SceneParts parts;
  parts.engine = &engine;
  parts.game = engine.Root()->AddChild("Game");
  BuildWorld(parts);
  engine.StartScene();
  World::InitWorldAction.Publish();
  World::ShowLevelAction.Publish(level);
  // A minute of traffic first: every lane has launched and every list has grown to its size.
  for (int i = 0; i < 3600; ++i) engine.RunFrame(kFrame);
  std::vector<const Node*> movers;
  if (const Level* shown = parts.world->ShownLevel())
    if (const auto* m = shown->GetNode()->GetComponent<IMovers>()) m->Movers(movers);
  movers.reserve(movers.size());
  auto shownMask = [&movers] {
    unsigned mask = 0;
    for (size_t i = 0; i < movers.size(); ++i) mask |= movers[i]->ActiveSelf() ? 1u << i : 0u;
    return mask;
  };
  long long drivingFrames = 0, drivingAllocs = 0, switchFrames = 0, switchAllocs = 0;
  for (auto _ : state) {
    const unsigned maskBefore = shownMask();
    const long long allocsBefore = bench::Allocations();
    engine.RunFrame(kFrame);
    const long long allocs = bench::Allocations() - allocsBefore;
    if (shownMask() == maskBefore) {
      ++drivingFrames;
      drivingAllocs += allocs;
    } else {
      ++switchFrames;
      switchAllocs += allocs;
    }
  }
  auto per = [](long long n, long long d) { return d ? static_cast<double>(n) / static_cast<double>(d) : 0.0; };
  state.counters["allocs_driving"] = per(drivingAllocs, drivingFrames);
  state.counters["allocs_per_switch_frame"] = per(switchAllocs, switchFrames);
  state.SetLabel(std::string(EnumName(level)));
}

// Lobby (nothing moving) for the frame's own cost, then the eight levels with traffic.
BENCHMARK(BM_LevelFrame)->DenseRange(0, 10)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
