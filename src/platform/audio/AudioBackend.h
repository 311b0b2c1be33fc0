#pragma once
// What Audio needs of a sound device: clips uploaded once, a fixed set of voices that play them.
// OpenAlBackend and WebAudioBackend are the real ones; tests use a recording fake.
#include <memory>
#include <string>

#include "platform/audio/AudioClip.h"

namespace td {

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;

  // Returns the clip's index for Play, or -1 when the device refused it.
  virtual int Upload(const AudioClip& clip) = 0;
  virtual int VoiceCount() const = 0;
  virtual void Play(int voice, int clip, float gain, float pitch, bool loop) = 0;
  virtual void Stop(int voice) = 0;
  virtual void SetPaused(int voice, bool paused) = 0;
  // Playing or paused: a voice that has run out of its clip is free again.
  virtual bool IsBusy(int voice) = 0;
  virtual void SetGain(int voice, float gain) = 0;
  // False while the browser holds audio back until the player's first tap or key.
  virtual bool Allowed() { return true; }
};

// The device the platform has (OpenAL Soft natively, Web Audio in the browser), with
// voices voices; null and a reason when there is none.
std::unique_ptr<AudioBackend> OpenAudioDevice(int voices, std::string& why);

}  // namespace td
