#pragma once
// The game's sounds and music, as the sound manager plays them; the scene makes them by code at
// start (no recordings ship with the game) and hands them over.
#include <array>

#include "platform/audio/Audio.h"

namespace td {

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

}  // namespace td
