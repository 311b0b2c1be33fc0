/*
 * Passes a pulse to the browser's navigator.vibrate, answering false where that is absent, refuses
 * the pulse or throws.
 */
#include <emscripten.h>

#include "platform/services/Haptics.h"

namespace td {

namespace {
EM_JS(int, WebVibrate, (int ms), {
  if (typeof navigator === 'undefined' || typeof navigator.vibrate !== 'function') return 0;
  try { return navigator.vibrate(ms) ? 1 : 0; } catch (e) { return 0; }
});
}  // namespace

bool PlatformVibrate(int milliseconds) { return WebVibrate(milliseconds) != 0; }

}  // namespace td
