/*
 * Gathers the handles of the effects and music into one GameSounds, either by having them
 * synthesized and added or by looking up those the Audio already holds.
 */
#include "scene/sound/SoundBank.h"

namespace td {

GameSounds BuildGameSounds(Audio& audio) {
  GameSounds s;
  // One name stands for the whole set, since AddEffects and AddMusic add everything together.
  if (audio.Find("click") == kNoSound) {
    AddEffects(audio, s);
    AddMusic(audio, s);
    return s;
  }
  // Names must match those in AddEffects, light to heavy.
  const char* punch[] = {"punch_light", "punch_solid", "punch_heavy"};
  const char* kick[] = {"kick_light", "kick_solid", "kick_heavy"};
  for (size_t i = 0; i < 3; ++i) {
    s.punch[i] = audio.Find(punch[i]);
    s.kick[i] = audio.Find(kick[i]);
  }
  s.block = audio.Find("block");
  s.whoosh = audio.Find("whoosh");
  s.gong = audio.Find("gong");
  s.bell = audio.Find("bell");
  s.fight = audio.Find("fight");
  s.buzzer = audio.Find("buzzer");
  s.chime = audio.Find("chime");
  s.wrong = audio.Find("wrong");
  s.click = audio.Find("click");
  s.coins = audio.Find("coins");
  s.fanfare = audio.Find("fanfare");
  s.lobbyMusic = audio.Find("music_lobby");
  s.battleMusic = audio.Find("music_battle");
  return s;
}

}  // namespace td
