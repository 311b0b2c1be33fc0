#pragma once
// A sound device that only remembers: what each voice plays, whether it is paused, and when a
// clip has "run out" (the test says so).
#include <vector>

#include "platform/audio/AudioBackend.h"

namespace td::test {

class FakeAudioBackend : public AudioBackend {
 public:
  struct VoiceState {
    int clip = -1;
    float gain = 0;
    float pitch = 0;
    bool loop = false;
    bool busy = false;
    bool paused = false;
  };
  explicit FakeAudioBackend(int voices, bool* allowed = nullptr) : voices(static_cast<size_t>(voices)), allowed(allowed) {}

  int Upload(const AudioClip& clip) override {
    uploads.push_back(static_cast<int>(clip.samples.size()));
    return static_cast<int>(uploads.size() - 1);
  }
  int VoiceCount() const override { return static_cast<int>(voices.size()); }
  void Play(int v, int clip, float gain, float pitch, bool loop) override {
    voices[static_cast<size_t>(v)] = {clip, gain, pitch, loop, true, false};
    ++plays;
  }
  void Stop(int v) override { voices[static_cast<size_t>(v)].busy = false; }
  void SetPaused(int v, bool paused) override { voices[static_cast<size_t>(v)].paused = paused; }
  bool IsBusy(int v) override { return voices[static_cast<size_t>(v)].busy; }
  void SetGain(int v, float gain) override { voices[static_cast<size_t>(v)].gain = gain; }
  bool Allowed() override { return allowed ? *allowed : true; }

  std::vector<VoiceState> voices;
  std::vector<int> uploads;
  int plays = 0;
  bool* allowed;
};

}  // namespace td::test
