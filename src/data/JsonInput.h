#pragma once
// Reading JSON that came from outside (a tuning file, a stored document) without ever throwing:
// the parse reports where it failed, and every value is checked for its type before it is used.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace td {

class JsonInput {
 public:
  // False with problem set ("not valid JSON at line 3, column 7") when text is not JSON.
  static bool Parse(std::string_view text, nlohmann::ordered_json& out, std::string& problem);

  // The value when it is a whole number that fits; nothing for any other value (1.0 included).
  static std::optional<int> Int32(const nlohmann::ordered_json& v);
  static std::optional<int64_t> Int64(const nlohmann::ordered_json& v);

  // A short account of a value for a message: 1.5, "abc", a list, an object.
  static std::string Describe(const nlohmann::ordered_json& v);
};

}  // namespace td
