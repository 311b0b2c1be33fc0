#pragma once
// The desktop's sound device, OpenAL: one source per voice, one buffer per clip.
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioBackend.h"

namespace td {

class OpenAlBackend : public AudioBackend {
 public:
  // Null, with the reason, when there is no device or it gives no voices.
  static std::unique_ptr<OpenAlBackend> Open(int voices, std::string& why);
  ~OpenAlBackend() override;

  int Upload(const AudioClip& clip) override;
  int VoiceCount() const override { return static_cast<int>(sources_.size()); }
  void Play(int voice, int clip, float gain, float pitch, bool loop) override;
  void Stop(int voice) override;
  void SetPaused(int voice, bool paused) override;
  bool IsBusy(int voice) override;
  void SetGain(int voice, float gain) override;

 private:
  OpenAlBackend() = default;
  bool Valid(int voice) const { return voice >= 0 && static_cast<size_t>(voice) < sources_.size(); }

  void* device_ = nullptr;
  void* context_ = nullptr;
  std::vector<unsigned> sources_;
  std::vector<unsigned> buffers_;
};

}  // namespace td
