// The effects: short, punchy and bright, each made from a few tones and bursts of noise.
#include <cmath>

#include "platform/audio/SoundSynth.h"
#include "scene/sound/SoundBank.h"

namespace td {

namespace {

// A body blow: a falling low thump, a slap of noise on top; heavier grades go lower and longer.
SoundSynth Thump(bool kick, int grade) {
  const double len = 0.22 + 0.08 * grade + (kick ? 0.05 : 0);
  SoundSynth s(kSoundRate, len);
  const double base = (kick ? 95.0 : 130.0) * (1.0 - 0.12 * grade);
  s.Tone(0, len, Wave::Sine, base * 2.2, base * 0.6, 1.0, {0.002, 0.05 + 0.025 * grade, 0.03});
  s.Noise(0, 0.05 + 0.02 * grade, kick ? 0.55 : 0.75, kick ? 1800 : 3200, {0.001, 0.018, 0.01});
  if (grade >= 1) s.Tone(0, 0.12, Wave::Triangle, base * 4, base * 1.5, 0.3, {0.001, 0.03, 0.02});
  if (grade >= 2) s.Noise(0.01, 0.25, 0.35, 500, {0.005, 0.08, 0.05});  // the crowd-pleasing crunch
  s.SetPeak(0.95f);
  return s;
}

// Metal on metal: inharmonic partials that ring briefly.
SoundSynth Clang() {
  SoundSynth s(kSoundRate, 0.6);
  const double partials[] = {523, 1190, 1735, 2530, 3310};
  for (size_t i = 0; i < 5; ++i) s.Tone(0, 0.6, Wave::Sine, partials[i], partials[i] * 0.995, 0.5 / (1 + 0.4 * i), {0.001, 0.18 - 0.025 * i, 0.05});
  s.Noise(0, 0.03, 0.6, 6000, {0.0005, 0.01, 0.01});
  s.SetPeak(0.85f);
  return s;
}

SoundSynth Whoosh() {
  SoundSynth s(kSoundRate, 0.38);
  // Noise whose colour sweeps up and back: a fist through the air.
  for (int i = 0; i < 8; ++i) {
    const double t = i * 0.04;
    const double cutoff = 600 + 2200 * std::sin(3.14159 * (i + 0.5) / 8);
    s.Noise(t, 0.08, 0.5, cutoff, {0.02, 0, 0.04});
  }
  s.SetPeak(0.8f);
  return s;
}

// The knock-out: a deep gong with a slow beat between its partials.
SoundSynth Gong() {
  SoundSynth s(kSoundRate, 2.4);
  const double f = 98;
  const double ratios[] = {1.0, 1.52, 2.03, 2.74, 3.51, 4.93};
  for (size_t i = 0; i < 6; ++i) {
    s.Tone(0, 2.4, Wave::Sine, f * ratios[i], f * ratios[i] * 0.99, 0.6 / (1 + 0.5 * i), {0.004, 1.1 - 0.15 * i, 0.3});
    s.Tone(0, 2.4, Wave::Sine, f * ratios[i] * 1.006, f * ratios[i] * 0.996, 0.3 / (1 + 0.5 * i), {0.004, 0.9 - 0.12 * i, 0.3});
  }
  s.Noise(0, 0.06, 0.5, 1500, {0.001, 0.02, 0.02});
  s.SetPeak(0.95f);
  return s;
}

// The round bell: two quick strikes of a bright bell.
SoundSynth Bell() {
  SoundSynth s(kSoundRate, 1.3);
  for (double t : {0.0, 0.22}) {
    const double partials[] = {1318, 2637, 3541, 4950};
    for (size_t i = 0; i < 4; ++i) s.Tone(t, 1.3 - t, Wave::Sine, partials[i], partials[i], 0.5 / (1 + i), {0.001, 0.35 - 0.06 * i, 0.1});
    s.Noise(t, 0.015, 0.4, 8000, {0.0005, 0.005, 0.005});
  }
  s.SetPeak(0.85f);
  return s;
}

// The fight call: a shouted "fight!" stand-in, a fricative then a brassy rising vowel and a stop.
SoundSynth FightCall() {
  SoundSynth s(kSoundRate, 0.75);
  s.Noise(0, 0.09, 0.5, 5000, {0.01, 0, 0.03});
  for (double detune : {1.0, 1.007, 0.993}) {
    s.Tone(0.07, 0.45, Wave::Saw, 180 * detune, 260 * detune, 0.35, {0.02, 0.5, 0.08});
    s.Tone(0.07, 0.45, Wave::Square, 360 * detune, 520 * detune, 0.12, {0.02, 0.4, 0.08});
  }
  s.Noise(0.52, 0.05, 0.45, 3500, {0.001, 0.015, 0.02});
  s.Lowpass(2600);
  s.SetPeak(0.9f);
  return s;
}

SoundSynth Buzzer() {
  SoundSynth s(kSoundRate, 0.9);
  s.Tone(0, 0.9, Wave::Square, 110, 110, 0.5, {0.01, 0, 0.08});
  s.Tone(0, 0.9, Wave::Square, 116.5, 116.5, 0.5, {0.01, 0, 0.08});
  s.Lowpass(1400);
  s.SetPeak(0.8f);
  return s;
}

// Right answer: a rising two-note sparkle.
SoundSynth Chime() {
  SoundSynth s(kSoundRate, 0.6);
  s.Tone(0, 0.3, Wave::Sine, NoteHz(88), NoteHz(88), 0.6, {0.002, 0.12, 0.05});
  s.Tone(0, 0.3, Wave::Triangle, NoteHz(100), NoteHz(100), 0.15, {0.002, 0.06, 0.05});
  s.Tone(0.09, 0.5, Wave::Sine, NoteHz(95), NoteHz(95), 0.7, {0.002, 0.2, 0.1});
  s.Tone(0.09, 0.5, Wave::Triangle, NoteHz(107), NoteHz(107), 0.15, {0.002, 0.08, 0.1});
  s.SetPeak(0.75f);
  return s;
}

// Wrong answer: a short falling buzz.
SoundSynth WrongBuzz() {
  SoundSynth s(kSoundRate, 0.38);
  s.Tone(0, 0.16, Wave::Square, 190, 170, 0.5, {0.003, 0, 0.02});
  s.Tone(0.17, 0.21, Wave::Square, 150, 120, 0.5, {0.003, 0, 0.05});
  s.Lowpass(1800);
  s.SetPeak(0.7f);
  return s;
}

SoundSynth Click() {
  SoundSynth s(kSoundRate, 0.05);
  s.Tone(0, 0.05, Wave::Sine, 1900, 1200, 0.7, {0.0005, 0.012, 0.01});
  s.Noise(0, 0.006, 0.4, 7000, {0.0002, 0.002, 0.002});
  s.SetPeak(0.55f);
  return s;
}

// Coins: two bright notes, twice, with a glint on top.
SoundSynth Coins() {
  SoundSynth s(kSoundRate, 0.55);
  for (double t : {0.0, 0.12}) {
    s.Tone(t, 0.07, Wave::Square, NoteHz(83), NoteHz(83), 0.3, {0.001, 0, 0.01});
    s.Tone(t + 0.07, 0.3, Wave::Square, NoteHz(88), NoteHz(88), 0.3, {0.001, 0.1, 0.05});
    s.Tone(t + 0.07, 0.3, Wave::Sine, NoteHz(100), NoteHz(100), 0.2, {0.001, 0.06, 0.05});
  }
  s.Lowpass(6000);
  s.SetPeak(0.7f);
  return s;
}

// A new rank or a new fighter: a quick rising arpeggio into a held major chord.
SoundSynth Fanfare() {
  SoundSynth s(kSoundRate, 1.5);
  const int run[] = {72, 76, 79, 84};
  for (int i = 0; i < 4; ++i) {
    const double t = i * 0.11;
    s.Tone(t, 0.16, Wave::Square, NoteHz(run[i]), NoteHz(run[i]), 0.3, {0.003, 0, 0.03});
    s.Tone(t, 0.16, Wave::Saw, NoteHz(run[i] - 12), NoteHz(run[i] - 12), 0.15, {0.003, 0, 0.03});
  }
  for (int n : {72, 76, 79, 84}) {
    s.Tone(0.44, 1.0, Wave::Square, NoteHz(n), NoteHz(n), 0.18, {0.01, 0.8, 0.25});
    s.Tone(0.44, 1.0, Wave::Saw, NoteHz(n) * 1.004, NoteHz(n) * 1.004, 0.1, {0.01, 0.8, 0.25});
  }
  s.Tone(0.44, 1.0, Wave::Triangle, NoteHz(48), NoteHz(48), 0.5, {0.01, 0.6, 0.25});
  s.Lowpass(4500);
  s.SetPeak(0.85f);
  return s;
}

}  // namespace

void AddEffects(Audio& audio, GameSounds& s) {
  const char* punch[] = {"punch_light", "punch_solid", "punch_heavy"};
  const char* kick[] = {"kick_light", "kick_solid", "kick_heavy"};
  for (int g = 0; g < 3; ++g) {
    s.punch[static_cast<size_t>(g)] = audio.Add(punch[g], Thump(false, g));
    s.kick[static_cast<size_t>(g)] = audio.Add(kick[g], Thump(true, g));
  }
  s.block = audio.Add("block", Clang());
  s.whoosh = audio.Add("whoosh", Whoosh());
  s.gong = audio.Add("gong", Gong());
  s.bell = audio.Add("bell", Bell());
  s.fight = audio.Add("fight", FightCall());
  s.buzzer = audio.Add("buzzer", Buzzer());
  s.chime = audio.Add("chime", Chime());
  s.wrong = audio.Add("wrong", WrongBuzz());
  s.click = audio.Add("click", Click());
  s.coins = audio.Add("coins", Coins());
  s.fanfare = audio.Add("fanfare", Fanfare());
}

}  // namespace td
