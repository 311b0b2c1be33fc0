#include "platform/services/Haptics.h"

namespace td {

bool PlatformVibrate(int /*milliseconds*/) { return false; }

}  // namespace td
