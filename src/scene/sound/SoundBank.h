#pragma once
// Makes the game's sounds and music by code at start (no recordings ship with the game).
#include "services/GameSounds.h"

namespace td {

constexpr int kSoundRate = 22050;

// Adds every sound to audio (once per Audio: a second call finds them by name).
GameSounds BuildGameSounds(Audio& audio);

void AddEffects(Audio& audio, GameSounds& s);  // scene/sound/SoundEffects.cpp
void AddMusic(Audio& audio, GameSounds& s);    // scene/sound/SoundMusic.cpp

}  // namespace td
