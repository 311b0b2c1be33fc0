/*
 * Turns a written list of notes and filters into a 16-bit clip, in slices of any size. Tone, Noise
 * and Lowpass only record steps; Render works through them in order into a float buffer, then
 * Scale finds the loudest sample and converts. What a slice needs from the one before, such as the
 * step, its position and the phase or filter value, is kept in members, so slicing does not change
 * the result. Notes must be written before Render has run out of steps, because scanning starts
 * then.
 */
#include "platform/audio/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace td {

namespace {
constexpr double kTau = 6.283185307179586;

// The output runs from -1 to 1. Triangle gives -1 at phase 0, 0 at 0.25, 1 at 0.5 and 0 again at
// 0.75.
double Oscillator(Wave wave, double phase) {  // phase in cycles, [0, 1)
  switch (wave) {
    case Wave::Sine: return std::sin(kTau * phase);
    case Wave::Square: return phase < 0.5 ? 1.0 : -1.0;
    case Wave::Triangle: return phase < 0.5 ? 4 * phase - 1 : 3 - 4 * phase;
    case Wave::Saw: return 2 * phase - 1;
  }
  return 0;
}

// One pole's share of the way to its input per sample, for a cutoff at hz.
double PoleGain(double hz, int sampleRate) { return 1.0 - std::exp(-kTau * hz / sampleRate); }
}  // namespace

// Twelve notes double the frequency: 81 gives 880 Hz and 57 gives 220 Hz.
double NoteHz(int midiNote) { return 440.0 * std::pow(2.0, (midiNote - 69) / 12.0); }

SoundSynth::SoundSynth(int sampleRate, double seconds)
    : sampleRate_(sampleRate > 0 ? sampleRate : 22050),
      length_(static_cast<size_t>(std::max(0.0, seconds) * (sampleRate > 0 ? sampleRate : 22050))) {}

// Mixes into what is already there. With 100 samples and wrapping on, index 105 lands on 5 and -3
// on 97; without wrapping both are dropped.
void SoundSynth::Add(long index, float v) {
  const long n = static_cast<long>(buffer_.size());
  if (n == 0) return;
  if (wrap_) index = ((index % n) + n) % n;
  if (index >= 0 && index < n) buffer_[static_cast<size_t>(index)] += v;
}

// A xorshift generator: its state must not be zero, or it would stay zero. Dividing by 2^31 and
// taking off 1 maps the state to -1..1.
float SoundSynth::NextNoise() {
  noiseState_ ^= noiseState_ << 13;
  noiseState_ ^= noiseState_ >> 17;
  noiseState_ ^= noiseState_ << 5;
  return static_cast<float>(noiseState_) / 2147483648.0f - 1.0f;
}

// The three parts multiply, so they may overlap in a short note. With a release of 0.01 s, a note
// stands at half its level 0.005 s before its end.
double SoundSynth::EnvelopeAt(double local, double dur, const Envelope& env) const {
  double a = env.attack_s > 0 && local < env.attack_s ? local / env.attack_s : 1.0;
  if (env.decay_s > 0 && local > env.attack_s) a *= std::exp(-(local - env.attack_s) / env.decay_s);
  const double left = dur - local;
  if (env.release_s > 0 && left < env.release_s) a *= std::max(0.0, left / env.release_s);
  return a;
}

void SoundSynth::Tone(double t, double dur, Wave wave, double f0, double f1, double amp, Envelope env) {
  // The glide takes the logarithm of f1 / f0, so both must be above zero.
  if (dur <= 0 || f0 <= 0 || f1 <= 0) return;
  const long count = std::lround(dur * sampleRate_);
  steps_.push_back({Kind::Tone, std::lround(t * sampleRate_), count, wave, dur, f0, f1, amp, 0, env});
  left_ += count;
}

void SoundSynth::Noise(double t, double dur, double amp, double cutoffHz, Envelope env) {
  if (dur <= 0) return;
  const long count = std::lround(dur * sampleRate_);
  steps_.push_back({Kind::Noise, std::lround(t * sampleRate_), count, Wave::Sine, dur, 0, 0, amp, cutoffHz, env});
  left_ += count;
}

void SoundSynth::Lowpass(double cutoffHz) {
  if (cutoffHz <= 0) return;
  // Its work is the whole buffer, however short the notes are. Steps written after it are not
  // filtered by it.
  const long count = static_cast<long>(length_);
  steps_.push_back({Kind::Lowpass, 0, count, Wave::Sine, 0, 0, 0, 0, cutoffHz, {}});
  left_ += count;
}

void SoundSynth::RenderTone(const Step& s, long from, long to) {
  const double ratio = std::log(s.f1 / s.f0);
  double phase = state_;
  for (long i = from; i < to; ++i) {
    const double local = static_cast<double>(i) / sampleRate_;
    // Equal times give equal ratios: a glide from 220 to 880 Hz passes 440 halfway.
    const double f = ratio != 0 ? s.f0 * std::exp(ratio * local / s.dur) : s.f0;
    Add(s.start + i, static_cast<float>(s.amp * EnvelopeAt(local, s.dur, s.env) * Oscillator(s.wave, phase)));
    // Adding up the phase, rather than computing it from the time, keeps the wave unbroken while
    // the frequency moves.
    phase += f / sampleRate_;
    phase -= std::floor(phase);
  }
  state_ = phase;
}

void SoundSynth::RenderNoise(const Step& s, long from, long to) {
  const double k = s.cutoffHz > 0 ? PoleGain(s.cutoffHz, sampleRate_) : 1.0;
  // Filtering takes level away; make it up so amp means about the same whatever the cutoff.
  const double makeUp = s.cutoffHz > 0 ? std::min(8.0, std::sqrt(2.0 / k)) : 1.0;
  double y = state_;
  for (long i = from; i < to; ++i) {
    y += k * (NextNoise() - y);
    const double local = static_cast<double>(i) / sampleRate_;
    Add(s.start + i, static_cast<float>(s.amp * makeUp * EnvelopeAt(local, s.dur, s.env) * y));
  }
  state_ = y;
}

void SoundSynth::RenderLowpass(const Step& s, long from, long to) {
  const double k = PoleGain(s.cutoffHz, sampleRate_);
  // A loop's filter starts from where its end leaves off, so the seam stays smooth.
  double y = from > 0 ? state_ : wrap_ && !buffer_.empty() ? buffer_.back() : 0.0;
  for (long i = from; i < to; ++i) {
    float& v = buffer_[static_cast<size_t>(i)];
    y += k * (v - y);
    v = static_cast<float>(y);
  }
  state_ = y;
}

long SoundSynth::RenderSteps(long budget) {
  while (next_ < steps_.size() && budget > 0) {
    const Step& s = steps_[next_];
    // With 200 samples left in a step and a budget of 500, the step ends and 300 go to the next.
    const long to = done_ + std::min(s.count - done_, budget);
    switch (s.kind) {
      case Kind::Tone: RenderTone(s, done_, to); break;
      case Kind::Noise: RenderNoise(s, done_, to); break;
      case Kind::Lowpass: RenderLowpass(s, done_, to); break;
    }
    budget -= to - done_;
    left_ -= to - done_;
    done_ = to;
    if (done_ == s.count) {
      ++next_;
      done_ = 0;
      // The next step must not inherit this one's phase or filter value.
      state_ = 0;
    }
  }
  return budget;
}

long SoundSynth::Scale(long budget) {
  const size_t slice = static_cast<size_t>(budget);
  const size_t scanTo = std::min(length_, scanned_ + slice);
  for (size_t i = scanned_; i < scanTo; ++i) loudest_ = std::max(loudest_, std::fabs(buffer_[i]));
  budget -= static_cast<long>(scanTo - scanned_);
  scanned_ = scanTo;
  // The factor needs the loudest of all samples, so nothing is converted before the scan is
  // complete.
  if (scanned_ < length_ || budget <= 0) return budget;
  // With a loudest sample of 2 and a peak of 0.9, that sample comes out as 29490. Silence gets a
  // factor of 0, which avoids dividing by zero.
  const float scale = loudest_ > 0 ? std::clamp(peak_, 0.0f, 1.0f) * 32767.0f / loudest_ : 0.0f;
  const size_t from = clip_.samples.size();
  const size_t to = std::min(length_, from + static_cast<size_t>(budget));
  clip_.samples.resize(to);
  for (size_t i = from; i < to; ++i) clip_.samples[i] = static_cast<int16_t>(std::lround(buffer_[i] * scale));
  return budget - static_cast<long>(to - from);
}

bool SoundSynth::Render(long budget) {
  if (buffer_.size() != length_) {
    buffer_.assign(length_, 0.0f);
    clip_.sampleRate = sampleRate_;
    // Reserved once, so later slices extend the clip without moving it.
    clip_.samples.reserve(length_);
  }
  budget = RenderSteps(std::max(budget, 1L));
  if (next_ == steps_.size() && budget > 0) Scale(budget);
  return next_ == steps_.size() && clip_.samples.size() == length_;
}

long SoundSynth::Left() const {
  return left_ + static_cast<long>(length_ - scanned_) + static_cast<long>(length_ - clip_.samples.size());
}

// The samples are moved out, so call this once and drop the synth afterwards.
AudioClip SoundSynth::ToClip() {
  while (!Render(Left())) {
  }
  return std::move(clip_);
}

}  // namespace td
