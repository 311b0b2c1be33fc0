// The two music loops: a relaxed, bouncy one for the lobby and a driving one for battles. Both
// are four bars of drums, bass, chord arpeggios and a lead, made seamless by wrapping note tails.
#include <array>

#include "platform/audio/SoundSynth.h"
#include "scene/sound/SoundBank.h"

namespace td {

namespace {

struct Groove {
  double bpm;
  std::array<std::array<int, 3>, 4> chords;  // MIDI notes of each bar's triad
  std::array<int, 32> lead;                  // one per eighth note; 0 rests, -1 holds
  bool drive;                                // eighth-note bass and four on the floor
};

void Drums(SoundSynth& s, double beat, int beats, bool drive) {
  for (int b = 0; b < beats; ++b) {
    const double t = b * beat;
    if (drive || b % 2 == 0) s.Tone(t, 0.22, Wave::Sine, 160, 48, 0.9, {0.001, 0.07, 0.03});
    if (b % 2 == 1) {
      s.Noise(t, 0.16, 0.45, 4200, {0.001, 0.05, 0.03});
      s.Tone(t, 0.1, Wave::Triangle, 220, 180, 0.25, {0.001, 0.03, 0.02});
    }
    for (int h = 0; h < 2; ++h) s.Noise(t + h * beat / 2, 0.04, h ? 0.16 : 0.1, 0, {0.0005, 0.012, 0.01});
  }
}

SoundSynth Render(const Groove& g) {
  const double beat = 60.0 / g.bpm;
  const int beats = 16;
  SoundSynth s(kSoundRate, beats * beat);
  s.SetWrap(true);
  Drums(s, beat, beats, g.drive);
  for (int bar = 0; bar < 4; ++bar) {
    const auto& c = g.chords[static_cast<size_t>(bar)];
    const double t0 = bar * 4 * beat;
    // Bass: the root, on eighths when driving, else root and fifth on the beat.
    for (int e = 0; e < 8; ++e) {
      if (!g.drive && e % 2 == 1) continue;
      const int note = c[0] - 24 + (!g.drive && e % 4 == 2 ? 7 : 0) + (g.drive && e == 7 ? 12 : 0);
      const double len = g.drive ? beat / 2 : beat;
      s.Tone(t0 + e * beat / 2, len * 0.9, Wave::Square, NoteHz(note), NoteHz(note), 0.22, {0.003, 0.25, 0.03});
      s.Tone(t0 + e * beat / 2, len * 0.9, Wave::Sine, NoteHz(note), NoteHz(note), 0.35, {0.003, 0.3, 0.03});
    }
    // Arpeggio on sixteenths, up and down the chord an octave up.
    const int pattern[] = {0, 1, 2, 1};
    for (int x = 0; x < 16; ++x) {
      const int note = c[static_cast<size_t>(pattern[x % 4])] + 12 * (x % 8 >= 4 ? 1 : 0);
      s.Tone(t0 + x * beat / 4, beat / 4, Wave::Triangle, NoteHz(note), NoteHz(note), 0.09, {0.002, 0.06, 0.02});
    }
  }
  // Lead: a square voice with a little echo.
  for (size_t i = 0; i < g.lead.size(); ++i) {
    const int note = g.lead[i];
    if (note <= 0) continue;
    size_t len = 1;
    while (i + len < g.lead.size() && g.lead[i + len] == -1) ++len;
    const double at = static_cast<double>(i) * beat / 2;
    const double dur = static_cast<double>(len) * beat / 2 * 0.92;
    s.Tone(at, dur, Wave::Square, NoteHz(note), NoteHz(note), 0.13, {0.005, 0.5, 0.04});
    s.Tone(at + 0.75 * beat, dur, Wave::Square, NoteHz(note), NoteHz(note), 0.04, {0.005, 0.4, 0.04});
  }
  s.Lowpass(5500);
  s.SetPeak(0.8f);
  return s;
}

}  // namespace

void AddMusic(Audio& audio, GameSounds& s) {
  // Lobby: C, Am, F, G at an easy bounce; the lead moves on eighths.
  const Groove lobby{112,
                     {{{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}}},
                     {76, -1, 79, 76, 72, -1, 74, 76, 72, -1, 76, 72, 69, -1, 0, 0,
                      77, -1, 76, 74, 72, -1, 69, 72, 74, -1, 71, 74, 79, -1, 0, 0},
                     false};
  // Battle: D, A, Bm, G, faster and driving.
  const Groove battle{144,
                      {{{62, 66, 69}, {57, 61, 64}, {59, 62, 66}, {55, 59, 62}}},
                      {74, 0, 74, 76, 78, -1, 76, 74, 73, 0, 73, 74, 76, -1, 69, 0,
                       71, 0, 71, 73, 74, -1, 78, -1, 79, 0, 78, 76, 74, -1, 73, 0},
                      true};
  s.lobbyMusic = audio.Add("music_lobby", Render(lobby));
  s.battleMusic = audio.Add("music_battle", Render(battle));
}

}  // namespace td
