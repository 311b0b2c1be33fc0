#pragma once
// A small synthesiser for sounds made by code: tones with pitch glides, filtered noise, simple
// envelopes, mixed into one mono buffer and turned into a clip.
#include <cstdint>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace td {

enum class Wave { Sine, Square, Triangle, Saw };

// Rises over attack_s, then falls by e every decay_s (0: holds), and fades out over the last
// release_s of the note so it never clicks.
struct Envelope {
  double attack_s = 0.005;
  double decay_s = 0;
  double release_s = 0.01;
};

class SoundSynth {
 public:
  SoundSynth(int sampleRate, double seconds);

  // Notes that run past the end come back in at the start, so a loop has no seam.
  void SetWrap(bool wrap) { wrap_ = wrap; }

  // A tone gliding from f0 to f1 Hz (exponentially) over dur seconds, from t on.
  void Tone(double t, double dur, Wave wave, double f0, double f1, double amp, Envelope env = {});
  // Noise through a one-pole low-pass at cutoff Hz (0: unfiltered).
  void Noise(double t, double dur, double amp, double cutoffHz, Envelope env = {});
  // The whole buffer through a one-pole low-pass.
  void Lowpass(double cutoffHz);

  double Seconds() const { return static_cast<double>(buffer_.size()) / sampleRate_; }
  const std::vector<float>& Samples() const { return buffer_; }
  // Scaled so the loudest sample reaches peak (0..1) of full scale; silence stays silence.
  AudioClip ToClip(float peak = 0.9f) const;

 private:
  void Add(long index, float v);
  float NextNoise();
  double EnvelopeAt(double local, double dur, const Envelope& env) const;

  int sampleRate_;
  std::vector<float> buffer_;
  bool wrap_ = false;
  uint32_t noiseState_ = 0x9E3779B9u;
};

// The frequency of a MIDI note number (69 is A at 440 Hz).
double NoteHz(int midiNote);

}  // namespace td
