#include "data/JsonInput.h"

#include <limits>

namespace td {

namespace {

using ordered_json = nlohmann::ordered_json;

// Only listens for the parse error; nothing is built.
struct ErrorFinder : nlohmann::json_sax<ordered_json> {
  size_t position = 0;
  bool failed = false;
  bool null() override { return true; }
  bool boolean(bool) override { return true; }
  bool number_integer(number_integer_t) override { return true; }
  bool number_unsigned(number_unsigned_t) override { return true; }
  bool number_float(number_float_t, const string_t&) override { return true; }
  bool string(string_t&) override { return true; }
  bool binary(binary_t&) override { return true; }
  bool start_object(std::size_t) override { return true; }
  bool key(string_t&) override { return true; }
  bool end_object() override { return true; }
  bool start_array(std::size_t) override { return true; }
  bool end_array() override { return true; }
  bool parse_error(std::size_t at, const std::string&, const nlohmann::detail::exception&) override {
    failed = true;
    position = at;
    return false;
  }
};

}  // namespace

bool JsonInput::Parse(std::string_view text, ordered_json& out, std::string& problem) {
  out = ordered_json::parse(text.begin(), text.end(), nullptr, false);
  if (!out.is_discarded()) return true;
  if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) {
    problem = "no JSON in it (empty)";
    return false;
  }
  ErrorFinder finder;
  ordered_json::sax_parse(text.begin(), text.end(), &finder);
  // The parser counts the byte it stopped at; lines and columns are from 1.
  size_t at = finder.failed && finder.position > 0 ? finder.position - 1 : 0;
  if (at > text.size()) at = text.size();
  size_t line = 1, column = 1;
  for (size_t i = 0; i < at; ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  problem = "not valid JSON at line " + std::to_string(line) + ", column " + std::to_string(column);
  return false;
}

std::optional<int64_t> JsonInput::Int64(const ordered_json& v) {
  if (v.is_number_integer() && !v.is_number_unsigned()) return v.get<int64_t>();
  if (v.is_number_unsigned()) {
    const uint64_t u = v.get<uint64_t>();
    if (u <= static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) return static_cast<int64_t>(u);
  }
  return std::nullopt;
}

std::optional<int> JsonInput::Int32(const ordered_json& v) {
  std::optional<int64_t> wide = Int64(v);
  if (!wide || *wide < std::numeric_limits<int>::min() || *wide > std::numeric_limits<int>::max())
    return std::nullopt;
  return static_cast<int>(*wide);
}

std::string JsonInput::Describe(const ordered_json& v) {
  if (v.is_array()) return "a list";
  if (v.is_object()) return "an object";
  if (v.is_string()) {
    const std::string& s = v.get_ref<const std::string&>();
    if (s.size() <= 40) return v.dump(-1, ' ', false, ordered_json::error_handler_t::replace);
    size_t cut = 37;
    while (cut > 0 && (static_cast<unsigned char>(s[cut]) & 0xC0) == 0x80) --cut;  // not inside a character
    // Escaped like a short one: the message must stay on one line whatever the text holds.
    std::string shown = ordered_json(s.substr(0, cut)).dump(-1, ' ', false, ordered_json::error_handler_t::replace);
    shown.insert(shown.size() - 1, "...");
    return shown;
  }
  return v.dump(-1, ' ', false, ordered_json::error_handler_t::replace);
}

}  // namespace td
