/*
 * Registers a callback that builds a fresh JSON snapshot of the engine's audio and vibration state
 * whenever it is called. It holds the engine by reference, so the engine must outlive the section.
 */
#include "app/common/SoundReport.h"

#include "app/common/Driver.h"
#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"
#include "platform/services/Haptics.h"

namespace td {

void InstallSoundReport(Engine& engine, Driver& driver) {
  driver.SetSection("sound", [&engine] {
    const Audio& a = engine.Sound();
    nlohmann::json playing = nlohmann::json::array();
    // Voices that hold kNoSound are skipped, so the array can be shorter than kEffectVoices, and a
    // sound held by two voices is listed twice.
    for (int i = 0; i < Audio::kEffectVoices; ++i)
      if (SoundId id = a.VoiceSound(i); id != kNoSound) playing.push_back(a.Name(id));
    return nlohmann::json{{"device", a.HasDevice()},
                          {"effectsOn", a.EffectsOn()},
                          {"musicOn", a.MusicOn()},
                          {"effectsPaused", a.EffectsPaused()},
                          {"music", a.Music() != kNoSound ? a.Name(a.Music()) : std::string()},
                          {"effects", playing},
                          {"effectsStarted", a.EffectsStarted()},
                          {"pulses", engine.Vibrator().PulseCount()},
                          {"lastPulseMs", engine.Vibrator().LastPulseMs()}};
  });
}

}  // namespace td
