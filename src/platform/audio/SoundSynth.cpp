#include "platform/audio/SoundSynth.h"

#include <algorithm>
#include <cmath>

namespace td {

namespace {
constexpr double kTau = 6.283185307179586;

double Oscillator(Wave wave, double phase) {  // phase in cycles, [0, 1)
  switch (wave) {
    case Wave::Sine: return std::sin(kTau * phase);
    case Wave::Square: return phase < 0.5 ? 1.0 : -1.0;
    case Wave::Triangle: return phase < 0.5 ? 4 * phase - 1 : 3 - 4 * phase;
    case Wave::Saw: return 2 * phase - 1;
  }
  return 0;
}
}  // namespace

double NoteHz(int midiNote) { return 440.0 * std::pow(2.0, (midiNote - 69) / 12.0); }

SoundSynth::SoundSynth(int sampleRate, double seconds)
    : sampleRate_(sampleRate > 0 ? sampleRate : 22050),
      buffer_(static_cast<size_t>(std::max(0.0, seconds) * (sampleRate > 0 ? sampleRate : 22050))) {}

void SoundSynth::Add(long index, float v) {
  const long n = static_cast<long>(buffer_.size());
  if (n == 0) return;
  if (wrap_) index = ((index % n) + n) % n;
  if (index >= 0 && index < n) buffer_[static_cast<size_t>(index)] += v;
}

float SoundSynth::NextNoise() {
  noiseState_ ^= noiseState_ << 13;
  noiseState_ ^= noiseState_ >> 17;
  noiseState_ ^= noiseState_ << 5;
  return static_cast<float>(noiseState_) / 2147483648.0f - 1.0f;
}

double SoundSynth::EnvelopeAt(double local, double dur, const Envelope& env) const {
  double a = env.attack_s > 0 && local < env.attack_s ? local / env.attack_s : 1.0;
  if (env.decay_s > 0 && local > env.attack_s) a *= std::exp(-(local - env.attack_s) / env.decay_s);
  const double left = dur - local;
  if (env.release_s > 0 && left < env.release_s) a *= std::max(0.0, left / env.release_s);
  return a;
}

void SoundSynth::Tone(double t, double dur, Wave wave, double f0, double f1, double amp, Envelope env) {
  if (dur <= 0 || f0 <= 0 || f1 <= 0) return;
  const long start = std::lround(t * sampleRate_);
  const long count = std::lround(dur * sampleRate_);
  const double ratio = std::log(f1 / f0);
  double phase = 0;
  for (long i = 0; i < count; ++i) {
    const double local = static_cast<double>(i) / sampleRate_;
    const double f = ratio != 0 ? f0 * std::exp(ratio * local / dur) : f0;
    Add(start + i, static_cast<float>(amp * EnvelopeAt(local, dur, env) * Oscillator(wave, phase)));
    phase += f / sampleRate_;
    phase -= std::floor(phase);
  }
}

void SoundSynth::Noise(double t, double dur, double amp, double cutoffHz, Envelope env) {
  if (dur <= 0) return;
  const long start = std::lround(t * sampleRate_);
  const long count = std::lround(dur * sampleRate_);
  const double k = cutoffHz > 0 ? 1.0 - std::exp(-kTau * cutoffHz / sampleRate_) : 1.0;
  // Filtering takes level away; make it up so amp means about the same whatever the cutoff.
  const double makeUp = cutoffHz > 0 ? std::min(8.0, std::sqrt(2.0 / k)) : 1.0;
  double y = 0;
  for (long i = 0; i < count; ++i) {
    y += k * (NextNoise() - y);
    const double local = static_cast<double>(i) / sampleRate_;
    Add(start + i, static_cast<float>(amp * makeUp * EnvelopeAt(local, dur, env) * y));
  }
}

void SoundSynth::Lowpass(double cutoffHz) {
  if (cutoffHz <= 0) return;
  const double k = 1.0 - std::exp(-kTau * cutoffHz / sampleRate_);
  double y = wrap_ && !buffer_.empty() ? buffer_.back() : 0.0;
  for (float& s : buffer_) {
    y += k * (s - y);
    s = static_cast<float>(y);
  }
}

AudioClip SoundSynth::ToClip(float peak) const {
  AudioClip clip;
  clip.sampleRate = sampleRate_;
  float loudest = 0;
  for (float s : buffer_) loudest = std::max(loudest, std::fabs(s));
  const float scale = loudest > 0 ? std::clamp(peak, 0.0f, 1.0f) * 32767.0f / loudest : 0.0f;
  clip.samples.resize(buffer_.size());
  for (size_t i = 0; i < buffer_.size(); ++i) clip.samples[i] = static_cast<int16_t>(std::lround(buffer_[i] * scale));
  return clip;
}

}  // namespace td
