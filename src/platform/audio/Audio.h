#pragma once
// The game's sound: one music voice and a pool of effect voices over whatever device there is.
// Without a device every call is accepted and nothing sounds, so game code never checks.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/SoundSynth.h"

namespace td {

class LogStream;

using SoundId = int;
constexpr SoundId kNoSound = -1;

class Audio {
 public:
  static constexpr int kEffectVoices = 15;

  Audio();
  ~Audio();
  Audio(const Audio&) = delete;
  Audio& operator=(const Audio&) = delete;

  // Takes the device (null: stay silent). Clips added before are uploaded now.
  void Attach(std::unique_ptr<AudioBackend> device);
  // Opens the platform's device; without one says so once as a Warning and stays silent.
  void OpenDevice(LogStream& log);
  bool HasDevice() const { return device_ != nullptr; }

  // Keeps the clip for the device; the id stays valid for the life of this object.
  SoundId Add(std::string name, AudioClip clip);
  // A clip known from now on but made from its notes later: by MakeClips, a slice at a time, or
  // at once when played while little of it is left to make. An effect played before it is made
  // sounds once it is; so does the music.
  SoundId Add(std::string name, SoundSynth notes);
  // Renders about budget samples of the clips still to make: those played while unmade first,
  // then in the order added. Each made clip goes to the device at once.
  void MakeClips(long budget);
  bool Made(SoundId id) const;
  int ClipsToMake() const { return unmade_; }
  SoundId Find(const std::string& name) const;
  const AudioClip* Clip(SoundId id) const;
  const std::string& Name(SoundId id) const;
  size_t ClipCount() const { return clips_.size(); }

  // An effect on the next free voice, or on the oldest one when all are busy.
  void PlayEffect(SoundId id, float gain = 1, float pitch = 1);
  // Loops the track on the music voice; the same track again goes on without a restart.
  void PlayMusic(SoundId id, float gain = 1);
  void StopMusic();
  SoundId Music() const { return music_; }

  // Off stops what plays and ignores what is asked until on again; music wanted meanwhile starts
  // when music is switched back on.
  void SetEffectsOn(bool on);
  void SetMusicOn(bool on);
  bool EffectsOn() const { return effectsOn_; }
  bool MusicOn() const { return musicOn_; }
  // Holds the effects playing now (a paused battle); effects started meanwhile play.
  void SetEffectsPaused(bool paused);
  bool EffectsPaused() const { return effectsPaused_; }

  // Once a frame: frees voices whose clip has run out; starts the music once the browser allows
  // sound. Allocates nothing.
  void Update();

  // What sounds now, for reports and tests: effect names per busy voice and the music's name.
  int BusyEffectVoices() const;
  uint64_t EffectsStarted() const { return effectsStarted_; }
  SoundId VoiceSound(int effectVoice) const;

 private:
  struct Voice {
    SoundId sound = kNoSound;
    uint64_t startedAt = 0;
    bool busy = false;
    bool heldByPause = false;
  };
  struct Entry {
    std::string name;
    AudioClip clip;
    int uploaded = -1;
    std::unique_ptr<SoundSynth> unmade;  // its notes until made
  };
  struct Waiting {  // an effect played before its clip was made
    SoundId sound;
    float gain, pitch;
  };
  // A clip with this little left to make is made when played rather than kept waiting.
  static constexpr long kMakeWhenPlayed = 4096;

  void Upload(Entry& e);
  void Finish(SoundId id);
  SoundId NextToMake() const;
  void StartEffect(SoundId id, float gain, float pitch);
  void StartMusicVoice();
  int EffectVoice(int i) const { return i + 1; }  // voice 0 is the music's

  std::unique_ptr<AudioBackend> device_;
  std::vector<Entry> clips_;
  std::vector<Voice> voices_;  // effect voices only
  std::vector<Waiting> waiting_;
  int unmade_ = 0;
  SoundId music_ = kNoSound;
  float musicGain_ = 1;
  bool musicPlaying_ = false;
  bool effectsOn_ = true;
  bool musicOn_ = true;
  bool effectsPaused_ = false;
  bool wasAllowed_ = false;
  uint64_t effectsStarted_ = 0;
};

}  // namespace td
