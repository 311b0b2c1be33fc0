/*
 * Keeps the list of clips and decides what sounds on which voice, while the attached device does
 * the playing. A clip comes in ready or as notes; MakeClips renders notes slice by slice, and
 * Finish uploads the result and starts what was waiting for it. The wanted track stays in music_,
 * and StartMusicVoice tries it again whenever a condition changes: a new device, the browser's
 * permission, a finished clip or the music switch. Update has to run regularly, since it notices
 * ended effects and the permission.
 */
#include "platform/audio/Audio.h"

#include <algorithm>
#include <utility>

#include "platform/core/Log.h"

namespace td {

namespace {
// Name returns a reference, so an unknown id needs a string that outlives the call.
const std::string kUnnamed;
}

Audio::Audio() = default;
Audio::~Audio() = default;

// Upload indexes belong to one device, so the clips are uploaded afresh, and the voices and
// waiting effects of the old device are dropped. The track in music_ survives and starts on the
// new one.
void Audio::Attach(std::unique_ptr<AudioBackend> device) {
  device_ = std::move(device);
  voices_.clear();
  waiting_.clear();
  musicPlaying_ = false;
  if (!device_) return;
  // Voice 0 carries the music; a device with fewer voices than asked still gets used.
  const int effects = device_->VoiceCount() - 1;
  // A device with 16 voices leaves 15 for effects; one with a single voice leaves none, and
  // effects stay silent.
  voices_.resize(effects > 0 ? static_cast<size_t>(effects) : 0);
  for (Entry& e : clips_) Upload(e);
  wasAllowed_ = device_->Allowed();
  if (wasAllowed_) StartMusicVoice();
}

void Audio::OpenDevice(LogStream& log) {
  std::string why;
  std::unique_ptr<AudioBackend> device = OpenAudioDevice(kEffectVoices + 1, why);
  if (!device) {
    log.Warning("sound: " + why + "; the game plays silent");
    Attach(nullptr);
    return;
  }
  Attach(std::move(device));
  if (!wasAllowed_) log.Warning("sound: the browser holds sound back until the first tap or key; silent until then");
}

SoundId Audio::Add(std::string name, AudioClip clip) {
  clips_.push_back({std::move(name), std::move(clip), -1, nullptr});
  if (device_) Upload(clips_.back());
  return static_cast<SoundId>(clips_.size() - 1);
}

SoundId Audio::Add(std::string name, SoundSynth notes) {
  clips_.push_back({std::move(name), {}, -1, std::make_unique<SoundSynth>(std::move(notes))});
  ++unmade_;
  return static_cast<SoundId>(clips_.size() - 1);
}

bool Audio::Made(SoundId id) const { return Clip(id) && !clips_[static_cast<size_t>(id)].unmade; }

SoundId Audio::NextToMake() const {
  for (const Waiting& w : waiting_)
    if (!Made(w.sound)) return w.sound;
  for (size_t i = 0; i < clips_.size(); ++i)
    if (clips_[i].unmade) return static_cast<SoundId>(i);
  return kNoSound;
}

// Budget a finished clip leaves over goes to the next one: with 10000 samples to spend and 3000
// left to make, 7000 remain.
void Audio::MakeClips(long budget) {
  while (budget > 0) {
    const SoundId id = NextToMake();
    if (id == kNoSound) return;
    SoundSynth& notes = *clips_[static_cast<size_t>(id)].unmade;
    const long left = notes.Left();
    const bool whole = notes.Render(budget);
    // Charging at least one sample ends the loop even when a clip had no work left.
    budget -= std::max(1L, left - notes.Left());
    if (whole) Finish(id);
  }
}

// Needs an entry that still has its notes; ToClip renders whatever remains of them.
void Audio::Finish(SoundId id) {
  Entry& e = clips_[static_cast<size_t>(id)];
  e.clip = e.unmade->ToClip();
  e.unmade.reset();
  --unmade_;
  if (!device_) return;
  Upload(e);
  if (id == music_ && !musicPlaying_) StartMusicVoice();
  for (size_t i = 0; i < waiting_.size();) {
    if (waiting_[i].sound == id) {
      // Copied out first, because the erase would invalidate a reference into the vector.
      const Waiting w = waiting_[i];
      waiting_.erase(waiting_.begin() + static_cast<long>(i));
      StartEffect(w.sound, w.gain, w.pitch);
    } else {
      ++i;
    }
  }
}

// An unmade clip is empty too, so it gets -1, which StartEffect and StartMusicVoice pass over. The
// caller makes sure there is a device.
void Audio::Upload(Entry& e) {
  e.uploaded = e.clip.samples.empty() ? -1 : device_->Upload(e.clip);
}

SoundId Audio::Find(const std::string& name) const {
  for (size_t i = 0; i < clips_.size(); ++i)
    if (clips_[i].name == name) return static_cast<SoundId>(i);
  return kNoSound;
}

// Doubles as the range check for ids. The pointer leads into clips_, so a later Add may invalidate
// it.
const AudioClip* Audio::Clip(SoundId id) const {
  return id >= 0 && static_cast<size_t>(id) < clips_.size() ? &clips_[static_cast<size_t>(id)].clip : nullptr;
}

const std::string& Audio::Name(SoundId id) const {
  return id >= 0 && static_cast<size_t>(id) < clips_.size() ? clips_[static_cast<size_t>(id)].name : kUnnamed;
}

void Audio::PlayEffect(SoundId id, float gain, float pitch) {
  if (!effectsOn_ || !Clip(id)) return;
  // Counted even when nothing can sound; StartEffect also uses the number to tell older voices
  // from newer ones.
  ++effectsStarted_;
  // Held back by the browser, an effect would pile up and burst out at the first tap.
  if (!device_ || !wasAllowed_ || voices_.empty()) return;
  Entry& e = clips_[static_cast<size_t>(id)];
  // Left counts rendering, scanning and scaling, so a clip of 1000 samples with one tone across it
  // counts 3000 and is made on the spot.
  if (e.unmade && e.unmade->Left() <= kMakeWhenPlayed) Finish(id);
  if (e.unmade) {
    // Asked for again before it is made, it still sounds once: a burst of copies helps no one.
    for (const Waiting& w : waiting_)
      if (w.sound == id) return;
    waiting_.push_back({id, gain, pitch});
    return;
  }
  StartEffect(id, gain, pitch);
}

void Audio::StartEffect(SoundId id, float gain, float pitch) {
  const int clip = clips_[static_cast<size_t>(id)].uploaded;
  if (clip < 0 || voices_.empty()) return;
  size_t pick = 0;
  bool found = false;
  for (size_t i = 0; i < voices_.size() && !found; ++i)
    if (!voices_[i].busy) pick = i, found = true;
  // If three busy voices started at 7, 5 and 9, the second is cut off and reused.
  if (!found)
    for (size_t i = 1; i < voices_.size(); ++i)
      if (voices_[i].startedAt < voices_[pick].startedAt) pick = i;
  Voice& v = voices_[pick];
  const int voice = EffectVoice(static_cast<int>(pick));
  device_->Stop(voice);
  device_->Play(voice, clip, gain, pitch, false);
  v = {id, effectsStarted_, true, false};
}

void Audio::PlayMusic(SoundId id, float gain) {
  if (!Clip(id)) return;
  // Only a track that really sounds is left running; one that is wanted but silent falls through
  // to another try at starting.
  if (id == music_ && musicPlaying_) {
    if (gain != musicGain_ && device_) device_->SetGain(0, gain);
    musicGain_ = gain;
    return;
  }
  music_ = id;
  musicGain_ = gain;
  StartMusicVoice();
}

void Audio::StopMusic() {
  // Forgetting the track keeps SetMusicOn or Update from bringing it back.
  music_ = kNoSound;
  if (device_ && musicPlaying_) device_->Stop(0);
  musicPlaying_ = false;
}

void Audio::StartMusicVoice() {
  if (device_ && musicPlaying_) device_->Stop(0);
  musicPlaying_ = false;
  // music_ is left as it is, so a later call can start the track once the missing condition is
  // met.
  if (!device_ || !musicOn_ || !wasAllowed_ || music_ == kNoSound) return;
  const int clip = clips_[static_cast<size_t>(music_)].uploaded;
  if (clip < 0) return;
  device_->Play(0, clip, musicGain_, 1, true);
  musicPlaying_ = true;
}

void Audio::SetEffectsOn(bool on) {
  if (on == effectsOn_) return;
  effectsOn_ = on;
  if (on) return;
  waiting_.clear();
  if (!device_) return;
  for (size_t i = 0; i < voices_.size(); ++i) {
    if (voices_[i].busy) device_->Stop(EffectVoice(static_cast<int>(i)));
    voices_[i] = {};
  }
}

void Audio::SetMusicOn(bool on) {
  if (on == musicOn_) return;
  musicOn_ = on;
  if (on) {
    StartMusicVoice();
  } else if (device_ && musicPlaying_) {
    device_->Stop(0);
    musicPlaying_ = false;
  }
}

void Audio::SetEffectsPaused(bool paused) {
  if (paused == effectsPaused_) return;
  effectsPaused_ = paused;
  if (!device_) return;
  // heldByPause marks the voices this call paused, so resuming passes over effects that started
  // during the pause.
  for (size_t i = 0; i < voices_.size(); ++i) {
    Voice& v = voices_[i];
    if (paused && v.busy) {
      device_->SetPaused(EffectVoice(static_cast<int>(i)), true);
      v.heldByPause = true;
    } else if (!paused && v.heldByPause) {
      device_->SetPaused(EffectVoice(static_cast<int>(i)), false);
      v.heldByPause = false;
    }
  }
}

void Audio::Update() {
  if (!device_) return;
  if (!wasAllowed_ && device_->Allowed()) {
    wasAllowed_ = true;
    StartMusicVoice();
  }
  for (size_t i = 0; i < voices_.size(); ++i) {
    Voice& v = voices_[i];
    // A held voice keeps its slot until it is resumed.
    if (v.busy && !v.heldByPause && !device_->IsBusy(EffectVoice(static_cast<int>(i)))) v = {};
  }
}

int Audio::BusyEffectVoices() const {
  int n = 0;
  for (const Voice& v : voices_) n += v.busy ? 1 : 0;
  return n;
}

SoundId Audio::VoiceSound(int effectVoice) const {
  if (effectVoice < 0 || static_cast<size_t>(effectVoice) >= voices_.size()) return kNoSound;
  const Voice& v = voices_[static_cast<size_t>(effectVoice)];
  return v.busy ? v.sound : kNoSound;
}

}  // namespace td
