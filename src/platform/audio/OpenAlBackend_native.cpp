#include "platform/audio/OpenAlBackend.h"

namespace td {

bool PlatformAllowsAudio() { return true; }

}  // namespace td
