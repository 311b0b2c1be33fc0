#include "platform/Tween.h"

namespace td {
void TweenSystem::Advance(double) {}
}  // namespace td
