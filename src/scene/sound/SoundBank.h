#pragma once
// The game's sounds and music, made by code (no recordings ship with the game): written as notes
// at start, rendered by Audio in slices after the first frame.
#include "services/GameSounds.h"

namespace td {

constexpr int kSoundRate = 22050;

// Adds every sound to audio (once per Audio: a second call finds them by name).
GameSounds BuildGameSounds(Audio& audio);

void AddEffects(Audio& audio, GameSounds& s);  // scene/sound/SoundEffects.cpp
void AddMusic(Audio& audio, GameSounds& s);    // scene/sound/SoundMusic.cpp

}  // namespace td
