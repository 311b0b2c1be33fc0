// The audio layer's share of a frame in steady state: the sound manager's Update (switches,
// pause, rank and skin watch) and the voice sweep, with every effect voice busy. Run against
// OpenAL Soft (ALSOFT_DRIVERS=wave with a config naming a file) or, without a device, a stand-in
// that answers at once. Reports allocations per frame, which must be zero.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>

#include "CountingAllocator.h"
#include "data/DataSO.h"
#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "scene/sound/SoundBank.h"
#include "services/SoundManager.h"

namespace {

using namespace td;

constexpr long kAll = 1L << 40;

struct Instant : AudioBackend {
  std::vector<bool> busy = std::vector<bool>(Audio::kEffectVoices + 1, false);
  int Upload(const AudioClip&) override { return 0; }
  int VoiceCount() const override { return static_cast<int>(busy.size()); }
  void Play(int v, int, float, float, bool) override { busy[static_cast<size_t>(v)] = true; }
  void Stop(int v) override { busy[static_cast<size_t>(v)] = false; }
  void SetPaused(int, bool) override {}
  bool IsBusy(int v) override { return busy[static_cast<size_t>(v)]; }
  void SetGain(int, float) override {}
};

void RunAudioFrame(benchmark::State& state, bool device) {
  Engine engine;
  DataSO dataSO(engine);
  dataSO.Data().SetIsSfxOn(true);
  dataSO.Data().SetIsBgmOn(true);
  if (device)
    engine.Sound().OpenDevice(engine.Log());
  else
    engine.Sound().Attach(std::make_unique<Instant>());
  if (device && !engine.Sound().HasDevice()) {
    state.SkipWithError("no sound device (set ALSOFT_DRIVERS=wave and ALSOFT_CONF)");
    return;
  }
  auto* sound = engine.Root()->AddChild("Sound")->AddComponent<SoundManager>();
  sound->dataSO = &dataSO;
  sound->sounds = BuildGameSounds(engine.Sound());
  engine.StartScene();
  Audio& audio = engine.Sound();
  audio.MakeClips(kAll);
  audio.PlayMusic(sound->sounds.battleMusic);
  for (int i = 0; i < Audio::kEffectVoices; ++i) audio.PlayEffect(sound->sounds.gong);
  sound->Update();
  const long long before = bench::Allocations();
  for (auto _ : state) sound->Update();
  state.counters["allocs/frame"] =
      benchmark::Counter(static_cast<double>(bench::Allocations() - before), benchmark::Counter::kAvgIterations);
  state.counters["busyVoices"] = audio.BusyEffectVoices();
}

void BM_AudioFrame_Standin(benchmark::State& state) { RunAudioFrame(state, false); }
void BM_AudioFrame_OpenAL(benchmark::State& state) { RunAudioFrame(state, true); }
BENCHMARK(BM_AudioFrame_Standin);
BENCHMARK(BM_AudioFrame_OpenAL);

// What the sounds cost at start, before the first frame: their notes written down.
void BM_WriteSounds(benchmark::State& state) {
  for (auto _ : state) {
    Audio audio;
    benchmark::DoNotOptimize(BuildGameSounds(audio));
  }
}
BENCHMARK(BM_WriteSounds)->Unit(benchmark::kMillisecond);

// Every effect and both music loops made by code, all at once.
void BM_BuildSounds(benchmark::State& state) {
  for (auto _ : state) {
    Audio audio;
    benchmark::DoNotOptimize(BuildGameSounds(audio));
    audio.MakeClips(kAll);
  }
}
BENCHMARK(BM_BuildSounds)->Unit(benchmark::kMillisecond);

// The same in the sound manager's slices after the first frame, handed to a device: the longest
// slice is what a frame can be held up by.
void BM_MakeSoundsInSlices(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  double worst = 0;
  double slices = 0;
  for (auto _ : state) {
    Audio audio;
    audio.Attach(std::make_unique<Instant>());
    BuildGameSounds(audio);
    while (audio.ClipsToMake() > 0) {
      const Clock::time_point start = Clock::now();
      audio.MakeClips(SoundManager::kMakeSlice_samples);
      worst = std::max(worst, std::chrono::duration<double, std::milli>(Clock::now() - start).count());
      ++slices;
    }
  }
  state.counters["worstSlice_ms"] = worst;
  state.counters["slices"] = benchmark::Counter(slices, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_MakeSoundsInSlices)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
