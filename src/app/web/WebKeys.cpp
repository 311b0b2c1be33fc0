/*
 * Turns the page's name for a key into the game's Key: a single digit is computed, other names
 * need an exact, case-sensitive match in a small table, and an unknown name gives nullopt.
 */
#include "app/web/WebKeys.h"

namespace td {

std::optional<Key> KeyFromDomName(std::string_view name) {
  // "7" becomes Digit0 + 7, so the ten digit values must stay consecutive and ascending in Key.
  if (name.size() == 1 && name[0] >= '0' && name[0] <= '9') return static_cast<Key>(static_cast<int>(Key::Digit0) + (name[0] - '0'));
  struct Named {
    std::string_view name;
    Key key;
  };
  static constexpr Named kKeys[] = {
      {"-", Key::Minus},          {"Subtract", Key::Minus},    {"Backspace", Key::Backspace}, {"Delete", Key::Delete},
      {"Enter", Key::Enter},      {"Escape", Key::Escape},     {"Esc", Key::Escape},          {"ArrowLeft", Key::Left},
      {"ArrowRight", Key::Right}, {"Home", Key::Home},         {"End", Key::End},
  };
  for (const Named& k : kKeys)
    if (k.name == name) return k.key;
  return std::nullopt;
}

}  // namespace td
