#pragma once
// A mono sound as 16-bit samples, made by code and handed to the audio device once.
#include <cstdint>
#include <vector>

namespace td {

struct AudioClip {
  int sampleRate = 22050;
  std::vector<int16_t> samples;

  double Seconds() const { return sampleRate > 0 ? static_cast<double>(samples.size()) / sampleRate : 0.0; }
};

}  // namespace td
