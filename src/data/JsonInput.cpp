#include "data/JsonInput.h"

#include <cmath>
#include <cstdlib>
#include <limits>

#include "platform/core/Json.h"

namespace td {

namespace {

using ordered_json = nlohmann::ordered_json;

// What stands in for a number beyond the range of a double: the parser refuses those, and one of
// them must not cost a whole document when the field that holds it can be repaired or refused.
constexpr std::string_view kHeldHuge = "1e308", kHeldHugeNegative = "-1e308";
constexpr double kHuge = 1e308;

// text with every number beyond a double replaced by the stand-in of its sign, padded with spaces
// to the same length so that a later fault is reported where it is in text.
std::string HoldHugeNumbers(std::string_view text) {
  std::string out(text);
  size_t i = 0;
  while (i < out.size()) {
    const char c = out[i];
    if (c == '"') {
      ++i;
      while (i < out.size() && out[i] != '"') i += out[i] == '\\' ? 2 : 1;
      ++i;
    } else if (c == '-' || (c >= '0' && c <= '9')) {
      size_t end = out.find_first_not_of("0123456789.eE+-", i);
      if (end == std::string::npos) end = out.size();
      const std::string token = out.substr(i, end - i);
      const std::string_view held = c == '-' ? kHeldHugeNegative : kHeldHuge;
      // The shortest number beyond a double ("1e309") is no shorter than its stand-in.
      if (std::isinf(std::strtod(token.c_str(), nullptr)) && token.size() >= held.size())
        out.replace(i, token.size(), std::string(held) + std::string(token.size() - held.size(), ' '));
      i = end;
    } else {
      ++i;
    }
  }
  return out;
}

std::string LineAndColumn(std::string_view text, size_t at) {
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
  return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

}  // namespace

bool JsonInput::Parse(std::string_view text, ordered_json& out, std::string& problem) {
  if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) {
    problem = "no JSON in it (empty)";
    return false;
  }
  // Read with the depth bounded: building a deeply nested document, or copying or printing one,
  // recurses.
  JsonFault fault;
  std::string held;
  bool ok = ParseOrderedJson(text, out, fault);
  if (!ok && fault.numberTooLarge) {
    held = HoldHugeNumbers(text);
    text = held;
    ok = ParseOrderedJson(text, out, fault);
  }
  if (!ok) {
    // The parser counts the byte it stopped at.
    if (fault.tooDeep)
      problem = fault.reason;
    else
      problem = "not valid JSON at " + LineAndColumn(text, fault.offset > 0 ? fault.offset - 1 : 0);
    return false;
  }
  return true;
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
  // Whether it stands in for a bigger one or not, it fits no field.
  if (v.is_number_float() && std::fabs(v.get<double>()) >= kHuge)
    return v.get<double>() > 0 ? "a number of 1e308 or more" : "a number of -1e308 or less";
  return v.dump(-1, ' ', false, ordered_json::error_handler_t::replace);
}

}  // namespace td
