#pragma once
// A small synthesiser for sounds made by code: tones with pitch glides, filtered noise, simple
// envelopes, mixed into one mono buffer and turned into a clip. The notes are written first and
// rendered later, all at once or a slice at a time, so a long sound never holds up a frame.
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

  // Notes that run past the end come back in at the start, so a loop has no seam. Set before
  // rendering starts.
  void SetWrap(bool wrap) { wrap_ = wrap; }

  // A tone gliding from f0 to f1 Hz (exponentially) over dur seconds, from t on.
  void Tone(double t, double dur, Wave wave, double f0, double f1, double amp, Envelope env = {});
  // Noise through a one-pole low-pass at cutoff Hz (0: unfiltered).
  void Noise(double t, double dur, double amp, double cutoffHz, Envelope env = {});
  // The whole buffer, as the notes before it left it, through a one-pole low-pass.
  void Lowpass(double cutoffHz);

  double Seconds() const { return static_cast<double>(length_) / sampleRate_; }
  // How loud the clip comes out: its loudest sample at peak (0..1) of full scale. Set before
  // rendering ends.
  void SetPeak(float peak) { peak_ = peak; }
  // Renders about budget samples more (at least one), in writing order, then finds the loudest
  // and scales to the peak; true once the clip is whole. The same clip whether made at once or in
  // slices.
  bool Render(long budget);
  // The work still to do, in samples.
  long Left() const;
  // Renders what is left and hands the clip over; silence stays silence.
  AudioClip ToClip();
  AudioClip ToClip(float peak) {
    SetPeak(peak);
    return ToClip();
  }

 private:
  enum class Kind { Tone, Noise, Lowpass };
  struct Step {
    Kind kind;
    long start;  // first sample
    long count;  // samples it writes
    Wave wave;
    double dur, f0, f1, amp, cutoffHz;
    Envelope env;
  };
  // Renders samples [from, to) of the step; state carries the oscillator's phase or the filter.
  void RenderTone(const Step& s, long from, long to);
  void RenderNoise(const Step& s, long from, long to);
  void RenderLowpass(const Step& s, long from, long to);
  long RenderSteps(long budget);  // returns what is left of the budget
  long Scale(long budget);
  void Add(long index, float v);
  float NextNoise();
  double EnvelopeAt(double local, double dur, const Envelope& env) const;

  int sampleRate_;
  size_t length_;
  std::vector<float> buffer_;  // allocated at the first render
  std::vector<Step> steps_;
  size_t next_ = 0;     // the step being rendered
  long done_ = 0;       // of its samples
  double state_ = 0;    // its phase or filter output so far
  long left_ = 0;       // of the steps
  size_t scanned_ = 0;  // samples looked at for the loudest
  float loudest_ = 0;
  AudioClip clip_;      // scaled as far as its size
  float peak_ = 0.9f;
  bool wrap_ = false;
  uint32_t noiseState_ = 0x9E3779B9u;
};

// The frequency of a MIDI note number (69 is A at 440 Hz).
double NoteHz(int midiNote);

}  // namespace td
