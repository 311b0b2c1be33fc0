/*
 * Builds control names as text: "owner.part" from Local, "owner[key].part" from Keyed.
 */
#include "platform/core/ControlRegistry.h"

#include "platform/core/Component.h"

namespace td {

ControlName ControlName::Local(std::string_view owner, std::string_view part) {
  return ControlName(std::string(owner) + "." + std::string(part));
}

// The owner's length is passed in, but part must end in a null, which is how its length is found.
ControlName ControlName::Joined(const char* owner, size_t ownerSize, const char* part) {
  return Local(std::string_view(owner, ownerSize), part);
}

ControlName ControlName::Keyed(std::string_view owner, std::string_view key, std::string_view part) {
  return ControlName(std::string(owner) + "[" + std::string(key) + "]." + std::string(part));
}

}  // namespace td
