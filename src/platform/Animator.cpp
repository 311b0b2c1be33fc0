#include "platform/Animator.h"

namespace td {
void AnimatorSystem::Advance(double) {}
}  // namespace td
