#pragma once
// The game's sounds and music, made by code (no recordings ship with the game): written as notes
// at start, rendered by Audio in slices after the first frame.
#include <array>

#include "platform/audio/Audio.h"

namespace td {

class SoundSynth;

struct GameSounds {
  // Blows by grade: light (x1, x2), solid (x3), heavy (x5 and the finishing move).
  std::array<SoundId, 3> punch{kNoSound, kNoSound, kNoSound};
  std::array<SoundId, 3> kick{kNoSound, kNoSound, kNoSound};
  SoundId block = kNoSound;
  SoundId whoosh = kNoSound;
  SoundId gong = kNoSound;
  SoundId bell = kNoSound;
  SoundId fight = kNoSound;
  SoundId buzzer = kNoSound;
  SoundId chime = kNoSound;
  SoundId wrong = kNoSound;
  SoundId click = kNoSound;
  SoundId coins = kNoSound;
  SoundId fanfare = kNoSound;
  SoundId lobbyMusic = kNoSound;
  SoundId battleMusic = kNoSound;
};

constexpr int kSoundRate = 22050;

// Adds every sound to audio (once per Audio: a second call finds them by name).
GameSounds BuildGameSounds(Audio& audio);

void AddEffects(Audio& audio, GameSounds& s);  // scene/sound/SoundEffects.cpp
void AddMusic(Audio& audio, GameSounds& s);    // scene/sound/SoundMusic.cpp

}  // namespace td
