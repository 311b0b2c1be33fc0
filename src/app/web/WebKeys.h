#pragma once
// The keys of the page's keyboard events (KeyboardEvent.key) that the game knows.
#include <optional>
#include <string_view>

#include "platform/core/Input.h"

namespace td {
std::optional<Key> KeyFromDomName(std::string_view name);
}  // namespace td
