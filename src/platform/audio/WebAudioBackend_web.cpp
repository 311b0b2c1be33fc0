// The browser's sound device, Web Audio driven straight from the page's script: a buffer per
// clip, and per voice a gain node that the clip's source plays through. A source cannot pause,
// so a paused voice keeps where it stood and starts a new source from there.
#include <emscripten.h>

#include <algorithm>

#include "platform/audio/AudioBackend.h"

namespace td {

namespace {

// Builds the state the other functions share, Module.tdAudio, and returns 0 without it when there
// is no device. The functions below index it unchecked, so the class has to check voices and clips
// first.
EM_JS(int, td_audio_open, (int voices), {
  // None where there is no page (the tests run under Node).
  var AudioContext = globalThis.AudioContext || globalThis.webkitAudioContext;
  if (!AudioContext) return 0;
  var ctx;
  try {
    // A browser may throw here; that counts as having no device.
    ctx = new AudioContext();
  } catch (e) {
    return 0;
  }
  var audio = Module.tdAudio = {ctx : ctx, clips : [], voices : []};
  for (var i = 0; i < voices; ++i) {
    // The gain node lasts as long as the voice, while sources come and go with each start.
    var gain = ctx.createGain();
    gain.connect(ctx.destination);
    // offset is where in the clip the current source began, in seconds, and startedAt is the
    // context's time at that moment. The position is worked out from these two and the rate.
    audio.voices.push({gain : gain, source : null, clip : null, rate : 1, loop : false, startedAt : 0, offset : 0, paused : false});
  }
  // Browsers hold sound back until the player's first tap or key.
  ['keydown', 'mousedown', 'touchstart', 'pointerdown'].forEach(function(type) {
    // Listening in the capture phase catches the gesture even if a handler further in stops it
    // from spreading.
    document.addEventListener(type, function() {
      if (ctx.state === 'suspended') ctx.resume();
    }, true);
  });
  return 1;
});

// Does nothing when already closed, as tdAudio is then null.
EM_JS(void, td_audio_close, (), {
  var audio = Module.tdAudio;
  if (!audio) return;
  audio.voices.forEach(function(v) {
    if (v.source) v.source.stop();
  });
  audio.ctx.close();
  Module.tdAudio = null;
});

// Copies the samples, so the caller's memory is not needed afterwards. The pointer counts bytes
// and HEAP16 counts 16-bit values, hence the shift; a sample of 16384 becomes 0.5.
EM_JS(int, td_audio_upload, (const int16_t* samples, int count, int rate), {
  var audio = Module.tdAudio;
  var buffer;
  try {
    // Throws for a sample rate the browser does not support; the clip is then refused with -1.
    buffer = audio.ctx.createBuffer(1, count, rate);
  } catch (e) {
    return -1;
  }
  var channel = buffer.getChannelData(0);
  var first = samples >> 1;
  for (var i = 0; i < count; ++i) channel[i] = HEAP16[first + i] / 32768;
  audio.clips.push(buffer);
  return audio.clips.length - 1;
});

// Where the voice's clip stands, in seconds of the clip; past its end when it has run out.
EM_JS(double, td_audio_position, (int voice), {
  var v = Module.tdAudio.voices[voice];
  if (v.paused || !v.source) return v.offset;
  var at = v.offset + (Module.tdAudio.ctx.currentTime - v.startedAt) * v.rate;
  return v.loop ? at % v.clip.duration : at;
});

// A voice without a clip counts as free. Pausing passes keepClip as 1, so that the voice stays
// taken and can be started again.
EM_JS(void, td_audio_stop, (int voice, int keepClip), {
  var v = Module.tdAudio.voices[voice];
  if (v.source) {
    v.source.stop();
    v.source.disconnect();
    v.source = null;
  }
  if (!keepClip) v.clip = null;
});

// A source can be started just once, so each start and each resume makes a new one. Clip, rate,
// loop and offset must be set beforehand.
EM_JS(void, td_audio_start, (int voice), {
  var audio = Module.tdAudio;
  var v = audio.voices[voice];
  var source = audio.ctx.createBufferSource();
  source.buffer = v.clip;
  source.loop = v.loop;
  source.playbackRate.value = v.rate;
  source.connect(v.gain);
  source.start(0, v.offset);
  v.source = source;
  v.startedAt = audio.ctx.currentTime;
  v.paused = false;
});

// Only sets the voice up; td_audio_start makes it sound and clears the paused mark.
EM_JS(void, td_audio_play, (int voice, int clip, float gain, float rate, int loop), {
  var v = Module.tdAudio.voices[voice];
  v.clip = Module.tdAudio.clips[clip];
  v.gain.gain.value = gain;
  v.rate = rate;
  v.loop = loop != 0;
  v.offset = 0;
});

// Worked out from the clock: a clip of 2 s at rate 1.5, resumed from 0.5 s, is over after one more
// second. While the context is suspended its clock stands still, so the voice stays busy.
EM_JS(int, td_audio_busy, (int voice), {
  var v = Module.tdAudio.voices[voice];
  if (!v.clip) return 0;
  if (v.paused || v.loop) return 1;
  return v.offset + (Module.tdAudio.ctx.currentTime - v.startedAt) * v.rate < v.clip.duration ? 1 : 0;
});

// Does not look at the time, so a clip that has run out still reads as playing; ask td_audio_busy
// first.
EM_JS(int, td_audio_voice_state, (int voice), {
  var v = Module.tdAudio.voices[voice];
  return !v.clip ? 0 : v.paused ? 2 : 1;
});

EM_JS(void, td_audio_pause, (int voice, double at), {
  var v = Module.tdAudio.voices[voice];
  v.offset = at;
  v.paused = true;
});

EM_JS(void, td_audio_set_gain, (int voice, float gain), { Module.tdAudio.voices[voice].gain.gain.value = gain; });

EM_JS(int, td_audio_running, (), { return Module.tdAudio.ctx.state === 'running' ? 1 : 0; });

// The values must match the numbers td_audio_voice_state returns.
enum VoiceState { kFree = 0, kPlaying = 1, kPaused = 2 };

// Gains above one are held there, as OpenAL's are on the desktop.
float Clamped(float gain) { return std::clamp(gain, 0.0f, 1.0f); }

// Checks indexes and values before they reach the script functions, which hold the state of the
// voices. It relies on td_audio_open having succeeded, and its end closes the context.
class WebAudioBackend : public AudioBackend {
 public:
  explicit WebAudioBackend(int voices) : voices_(voices) {}
  ~WebAudioBackend() override { td_audio_close(); }

  int Upload(const AudioClip& clip) override {
    if (clip.samples.empty() || clip.sampleRate <= 0) return -1;
    const int index = td_audio_upload(clip.samples.data(), static_cast<int>(clip.samples.size()), clip.sampleRate);
    // Follows the length of the script's clip list, so Play can check an index without asking the
    // script.
    if (index >= 0) ++clips_;
    return index;
  }
  int VoiceCount() const override { return voices_; }
  void Play(int voice, int clip, float gain, float pitch, bool loop) override {
    if (!Valid(voice) || clip < 0 || clip >= clips_) return;
    // The old source has to be stopped before td_audio_start puts a new one in its place, or it
    // would sound on with nothing left to stop it.
    td_audio_stop(voice, 0);
    td_audio_play(voice, clip, Clamped(gain), pitch > 0 ? pitch : 1.0f, loop ? 1 : 0);
    td_audio_start(voice);
  }
  void Stop(int voice) override {
    if (Valid(voice)) td_audio_stop(voice, 0);
  }
  void SetPaused(int voice, bool paused) override {
    // Leaves out bad indexes, free voices and clips that have run out, so a position past the end
    // is not kept for a resume.
    if (!IsBusy(voice)) return;
    const bool isPaused = td_audio_voice_state(voice) == kPaused;
    if (paused && !isPaused) {
      // Read before the stop, because without a source the position falls back to the old offset.
      const double at = td_audio_position(voice);
      td_audio_stop(voice, 1);
      td_audio_pause(voice, at);
    } else if (!paused && isPaused) {
      td_audio_start(voice);
    }
  }
  bool IsBusy(int voice) override {
    return Valid(voice) && td_audio_busy(voice) != 0;
  }
  void SetGain(int voice, float gain) override {
    if (Valid(voice)) td_audio_set_gain(voice, Clamped(gain));
  }
  bool Allowed() override { return td_audio_running() != 0; }

 private:
  bool Valid(int voice) const { return voice >= 0 && voice < voices_; }

  int voices_;
  int clips_ = 0;
};

}  // namespace

std::unique_ptr<AudioBackend> OpenAudioDevice(int voices, std::string& why) {
  // One voice is the music's, so fewer than two would leave none for effects.
  if (voices < 2) {
    why = "the sound device gave too few voices";
    return nullptr;
  }
  if (!td_audio_open(voices)) {
    why = "no sound device";
    return nullptr;
  }
  return std::make_unique<WebAudioBackend>(voices);
}

}  // namespace td
