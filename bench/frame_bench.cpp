// One steady-state frame of the engine: 1,000 updating components, 1,000 sequences sleeping on
// seconds and 1,000 running tweens. Reports the frame time and the heap allocations per frame,
// which must be zero once the frame is warm.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "platform/core/Component.h"
#include "CountingAllocator.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/tween/Tween.h"


namespace {

using namespace td;

struct Spinner : ComponentOf<Spinner> {
  float angle = 0;
  void Update() override {
    angle += 90.0f * static_cast<float>(GetEngine().Clock().deltaTime);
    GetNode()->SetLocalEulerAngles({0, angle, 0});
  }
};

struct Sleeper : ComponentOf<Sleeper> {
  double period = 1;
  int wakes = 0;
  Routine Loop() {
    WaitForSeconds wait{period};
    for (;;) {
      co_await wait;
      ++wakes;
    }
  }
  void Start() override { StartRoutine(Loop()); }
};

void BM_SteadyFrame(benchmark::State& state) {
  Engine engine;
  Random rng(7);
  Node* root = engine.Root()->AddChild("bench");
  for (int i = 0; i < 1000; ++i) root->AddChild("spinner")->AddComponent<Spinner>();
  for (int i = 0; i < 1000; ++i) root->AddChild("sleeper")->AddComponent<Sleeper>()->period = rng.Range(0.5f, 3.0f);
  engine.StartScene();
  for (int i = 0; i < 1000; ++i) {
    Node* n = root->AddChild("tweened");
    engine.Tweens().MoveLocal(n, {rng.Range(-5.0f, 5.0f), 0, 0}, rng.Range(1.0f, 2.0f)).SetLoops(-1, LoopType::Yoyo);
  }
  // Warm up: every container reaches its working size.
  for (int i = 0; i < 600; ++i) engine.RunFrame(1.0 / 60);

  long long before = bench::Allocations();
  for (auto _ : state) engine.RunFrame(1.0 / 60);
  long long allocations = bench::Allocations() - before;
  state.counters["allocs_per_frame"] = benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
  if (allocations != 0) state.SkipWithError("the steady frame allocated on the heap");
}
BENCHMARK(BM_SteadyFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
