#include <emscripten.h>

#include "platform/audio/OpenAlBackend.h"

namespace td {

namespace {
// Emscripten's OpenAL keeps its Web Audio context here and resumes it on the first gesture.
EM_JS(int, WebAudioRunning, (), {
  var ctx = (typeof AL !== 'undefined' && AL.currentCtx) ? AL.currentCtx.audioCtx : null;
  return ctx && ctx.state === 'running' ? 1 : 0;
});
}  // namespace

bool PlatformAllowsAudio() { return WebAudioRunning() != 0; }

}  // namespace td
