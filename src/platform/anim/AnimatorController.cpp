/*
 * Looks up states and parameters by name in the controller's maps, turning an unknown name into
 * kNone, a negative index.
 */
#include "platform/anim/AnimatorController.h"

namespace td {

int AnimatorController::FindState(std::string_view name) const {
  auto it = stateIndex_.find(name);
  return it == stateIndex_.end() ? kNone : it->second;
}

int AnimatorController::FindParameter(std::string_view name) const {
  auto it = parameterIndex_.find(name);
  return it == parameterIndex_.end() ? kNone : it->second;
}

}  // namespace td
