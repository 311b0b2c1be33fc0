#pragma once
// Text and binary resources of the app by name ("nickname", "config.json", "fonts/x.otf"):
// compiled into the program, so every front end finds them without a path.
#include <optional>
#include <string>
#include <string_view>

namespace td {

class Resources {
 public:
  static void RegisterEmbedded(std::string name, std::string_view bytes);
  // Exact name first, then the name with ".txt" and ".json".
  static std::optional<std::string_view> Find(std::string_view name);
  static std::optional<std::string> LoadText(std::string_view name);
};

}  // namespace td
