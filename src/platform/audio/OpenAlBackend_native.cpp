/*
 * Plays clips through OpenAL for the desktop. Open builds the device, the context and the sources,
 * and from then on the backend owns them and its destructor releases them. Voices and clips are
 * plain indexes into sources_ and buffers_, checked before use, so a bad index is ignored. OpenAL
 * itself keeps track of what is playing, and IsBusy asks it each time.
 */
#include "platform/audio/OpenAlBackend.h"

#include <al.h>
#include <alc.h>

namespace td {

std::unique_ptr<AudioBackend> OpenAudioDevice(int voices, std::string& why) {
  std::unique_ptr<OpenAlBackend> b = OpenAlBackend::Open(voices, why);
  return b;
}

std::unique_ptr<OpenAlBackend> OpenAlBackend::Open(int voices, std::string& why) {
  ALCdevice* device = alcOpenDevice(nullptr);
  if (!device) {
    why = "no sound device";
    return nullptr;
  }
  ALCcontext* context = alcCreateContext(device, nullptr);
  if (!context || !alcMakeContextCurrent(context)) {
    // No backend object exists yet to release these, so it is done by hand.
    if (context) alcDestroyContext(context);
    alcCloseDevice(device);
    why = "the sound device gave no context";
    return nullptr;
  }
  std::unique_ptr<OpenAlBackend> b(new OpenAlBackend());
  b->device_ = device;
  b->context_ = context;
  // Sounds are flat: no distance, no panning.
  alDistanceModel(AL_NONE);
  for (int i = 0; i < voices; ++i) {
    ALuint s = 0;
    // Reading the error clears it, so the check below sees only what alGenSources did.
    alGetError();
    alGenSources(1, &s);
    // Running out of sources is no failure: asked for 16 and given 10, the backend goes on with
    // 10.
    if (alGetError() != AL_NO_ERROR) break;
    alSourcei(s, AL_SOURCE_RELATIVE, AL_TRUE);
    b->sources_.push_back(s);
  }
  // One voice for music and at least one for effects. On this return the destructor of b closes
  // everything opened above.
  if (b->sources_.size() < 2) {
    why = "the sound device gave too few voices";
    return nullptr;
  }
  return b;
}

// Sources go before buffers, since OpenAL refuses to delete a buffer that a source still uses. The
// context is released before its device.
OpenAlBackend::~OpenAlBackend() {
  for (ALuint s : sources_) alSourceStop(s);
  if (!sources_.empty()) alDeleteSources(static_cast<ALsizei>(sources_.size()), sources_.data());
  if (!buffers_.empty()) alDeleteBuffers(static_cast<ALsizei>(buffers_.size()), buffers_.data());
  alcMakeContextCurrent(nullptr);
  if (context_) alcDestroyContext(static_cast<ALCcontext*>(context_));
  if (device_) alcCloseDevice(static_cast<ALCdevice*>(device_));
}

// buffers_ grows only on success, so indexes run without gaps and stay valid until the destructor.
int OpenAlBackend::Upload(const AudioClip& clip) {
  if (clip.samples.empty() || clip.sampleRate <= 0) return -1;
  ALuint b = 0;
  alGetError();
  alGenBuffers(1, &b);
  if (alGetError() != AL_NO_ERROR) return -1;
  alBufferData(b, AL_FORMAT_MONO16, clip.samples.data(), static_cast<ALsizei>(clip.samples.size() * sizeof(int16_t)),
               clip.sampleRate);
  if (alGetError() != AL_NO_ERROR) {
    alDeleteBuffers(1, &b);
    return -1;
  }
  buffers_.push_back(b);
  return static_cast<int>(buffers_.size() - 1);
}

void OpenAlBackend::Play(int voice, int clip, float gain, float pitch, bool loop) {
  if (!Valid(voice) || clip < 0 || static_cast<size_t>(clip) >= buffers_.size()) return;
  const ALuint s = sources_[static_cast<size_t>(voice)];
  // OpenAL does not let a playing or paused source change its buffer.
  alSourceStop(s);
  alSourcei(s, AL_BUFFER, static_cast<ALint>(buffers_[static_cast<size_t>(clip)]));
  alSourcef(s, AL_GAIN, gain);
  alSourcef(s, AL_PITCH, pitch > 0 ? pitch : 1.0f);
  alSourcei(s, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
  alSourcePlay(s);
}

void OpenAlBackend::Stop(int voice) {
  if (Valid(voice)) alSourceStop(sources_[static_cast<size_t>(voice)]);
}

// On a source that is not paused, alSourcePlay begins the clip from its start, so resume only
// voices that were paused.
void OpenAlBackend::SetPaused(int voice, bool paused) {
  if (!Valid(voice)) return;
  const ALuint s = sources_[static_cast<size_t>(voice)];
  if (paused)
    alSourcePause(s);
  else
    alSourcePlay(s);  // a paused source goes on from where it was
}

bool OpenAlBackend::IsBusy(int voice) {
  if (!Valid(voice)) return false;
  ALint state = AL_STOPPED;
  alGetSourcei(sources_[static_cast<size_t>(voice)], AL_SOURCE_STATE, &state);
  return state == AL_PLAYING || state == AL_PAUSED;
}

void OpenAlBackend::SetGain(int voice, float gain) {
  if (Valid(voice)) alSourcef(sources_[static_cast<size_t>(voice)], AL_GAIN, gain);
}

}  // namespace td
