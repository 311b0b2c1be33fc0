/*
 * Reads JSON text through one event-driven parser and gives typed access to the result. Read runs
 * the parser with a JsonReader, which checks the depth first and then hands each event to a plain
 * builder, an ordered builder or neither, so CheckJson and the parse functions share one path and
 * one set of faults. The Get functions look a field up through Find, check its type and range, and
 * write to out as their last step. The string map functions put keys and values through the byte
 * encoding on the way out and back through the decoding on the way in.
 */
#include "platform/core/Json.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace td {

namespace {

// Walks the text once to find the first fault and to bound the depth, building nothing.
class JsonChecker {
 public:
  // The fault is held by reference, so the caller's JsonFault must outlive the checker.
  explicit JsonChecker(JsonFault& fault) : fault_(fault) {}

  // In these callbacks true tells the parser to go on and false makes it stop at once.
  bool null() { return true; }
  bool boolean(bool) { return true; }
  bool number_integer(Json::number_integer_t) { return true; }
  bool number_unsigned(Json::number_unsigned_t) { return true; }
  bool number_float(Json::number_float_t, const Json::string_t&) { return true; }
  bool string(Json::string_t&) { return true; }
  bool binary(Json::binary_t&) { return true; }
  bool key(Json::string_t&) { return true; }
  bool start_object(std::size_t) { return Enter(); }
  bool start_array(std::size_t) { return Enter(); }
  bool end_object() { return Leave(); }
  bool end_array() { return Leave(); }
  // The parser calls this for faults in the text. A refusal by one of the other callbacks does not
  // come through here, which is why Enter fills in the fault itself.
  bool parse_error(std::size_t position, const std::string&, const Json::exception& ex) {
    // "[json.exception.parse_error.101] parse error at line 1, column 5: ..." without the tag.
    std::string what = ex.what();
    size_t tagEnd = what.find("] ");
    fault_.reason = tagEnd == std::string::npos ? what : what.substr(tagEnd + 2);
    fault_.offset = position;
    // 406: the parser's one fault that is not of the text's form.
    fault_.numberTooLarge = ex.id == 406;
    return false;
  }

 private:
  // The outermost array or object is level 1, so 256 nested arrays pass and the 257th opening
  // bracket stops the parse.
  bool Enter() {
    if (++depth_ <= kMaxJsonDepth) return true;
    fault_.reason = "nested deeper than " + std::to_string(kMaxJsonDepth) + " levels";
    fault_.tooDeep = true;
    return false;
  }
  bool Leave() {
    --depth_;
    return true;
  }
  JsonFault& fault_;
  int depth_ = 0;
};

std::string Describe(const Json& v) {
  switch (v.type()) {
    case Json::value_t::null: return "null";
    case Json::value_t::boolean: return "a boolean";
    case Json::value_t::string: return "a string";
    case Json::value_t::array: return "an array";
    case Json::value_t::object: return "an object";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned: return "an integer";
    case Json::value_t::number_float: return "a number with a fraction";
    default: return "binary data";
  }
}

std::string Field(const char* key) { return std::string("field \"") + key + "\""; }

// The field's value, or null with error set when there is none to read.
const Json* Find(const Json& object, const char* key, std::string& error) {
  // The type is checked first because a document from outside may be an array or a plain value
  // where an object was expected.
  if (!object.is_object()) {
    error = "expected an object holding " + Field(key) + ", found " + Describe(object);
    return nullptr;
  }
  auto it = object.find(key);
  if (it == object.end()) {
    error = Field(key) + " is missing";
    return nullptr;
  }
  // The pointer leads into object, so it holds only while that object lives and is not changed.
  return &*it;
}

// Returns false in every case, so that a getter can set the error and fail in one statement.
bool WrongType(const char* key, const char* expected, const Json& found, std::string& error) {
  error = Field(key) + " must be " + expected + ", not " + Describe(found);
  return false;
}

constexpr char kBase64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The inverse of kBase64: the two must change together. The padding sign '=' gives -1 like any
// other foreign character, so the decoder has to set padding aside before it asks.
int Base64Value(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

// One reading of the text serves every purpose: the check alone, or the check with one of the two
// kinds of document built as it goes. Both kinds are read through the same parser, so the
// download carries one JSON reader rather than one for each kind.
class JsonReader : public JsonChecker {
 public:
  using Plain = nlohmann::detail::json_sax_dom_parser<Json>;
  using Ordered = nlohmann::detail::json_sax_dom_parser<nlohmann::ordered_json>;
  // At most one builder is meant to be set; with both null the text is only checked. The parser is
  // a template over the handler type, so the methods below hide those of JsonChecker without being
  // virtual, while parse_error is inherited and records the fault for both kinds of document.
  JsonReader(JsonFault& fault, Plain* plain, Ordered* ordered) : JsonChecker(fault), plain_(plain), ordered_(ordered) {}

  bool null() { return Pass([](auto& b) { return b.null(); }); }
  bool boolean(bool v) { return Pass([v](auto& b) { return b.boolean(v); }); }
  bool number_integer(Json::number_integer_t v) { return Pass([v](auto& b) { return b.number_integer(v); }); }
  bool number_unsigned(Json::number_unsigned_t v) { return Pass([v](auto& b) { return b.number_unsigned(v); }); }
  bool number_float(Json::number_float_t v, const Json::string_t& text) {
    return Pass([v, &text](auto& b) { return b.number_float(v, text); });
  }
  // Captured by reference because the builder takes a non-const reference, which a copy held in
  // this lambda could not provide.
  bool string(Json::string_t& v) { return Pass([&v](auto& b) { return b.string(v); }); }
  bool binary(Json::binary_t& v) { return Pass([&v](auto& b) { return b.binary(v); }); }
  bool key(Json::string_t& v) { return Pass([&v](auto& b) { return b.key(v); }); }
  // The depth check comes first, so a level that is too deep never reaches the builder and the
  // built document stays within kMaxJsonDepth.
  bool start_object(std::size_t n) { return JsonChecker::start_object(n) && Pass([n](auto& b) { return b.start_object(n); }); }
  bool start_array(std::size_t n) { return JsonChecker::start_array(n) && Pass([n](auto& b) { return b.start_array(n); }); }
  bool end_object() { return JsonChecker::end_object() && Pass([](auto& b) { return b.end_object(); }); }
  bool end_array() { return JsonChecker::end_array() && Pass([](auto& b) { return b.end_array(); }); }

 private:
  template <class F>
  bool Pass(F f) {
    if (plain_) return f(*plain_);
    if (ordered_) return f(*ordered_);
    return true;
  }
  Plain* plain_;
  Ordered* ordered_;
};

bool Read(std::string_view text, JsonFault& fault, JsonReader::Plain* plain, JsonReader::Ordered* ordered) {
  // Clears what an earlier call left, since the fallback below tells by an empty reason whether a
  // cause was recorded.
  fault = {};
  JsonReader reader(fault, plain, ordered);
  // The parser works in strict mode by default: anything but white space after the document is a
  // fault, so "{} x" is refused.
  if (nlohmann::ordered_json::sax_parse(text.data(), text.data() + text.size(), &reader)) return true;
  if (fault.reason.empty()) fault.reason = "not a JSON document";
  return false;
}

}  // namespace

bool CheckJson(std::string_view text, JsonFault& fault) { return Read(text, fault, nullptr, nullptr); }

bool ParseOrderedJson(std::string_view text, nlohmann::ordered_json& out, JsonFault& fault) {
  nlohmann::ordered_json built;
  // The builder writes into built as the parse goes on, so a fault halfway leaves a partial
  // document there. Moving it to out after success is what keeps out untouched on failure.
  JsonReader::Ordered builder(built, false);
  if (!Read(text, fault, nullptr, &builder)) return false;
  out = std::move(built);
  return true;
}

std::optional<Json> ParseJson(std::string_view text, std::string& error) {
  Json built;
  JsonReader::Plain builder(built, false);
  // The full fault stays local; callers of this form get the reason alone. On success error keeps
  // whatever it held before.
  JsonFault fault;
  if (!Read(text, fault, &builder, nullptr)) {
    error = fault.reason;
    return std::nullopt;
  }
  return built;
}

std::optional<Json> ParseJson(std::string_view text) {
  std::string ignored;
  return ParseJson(text, ignored);
}

std::string DumpJson(const Json& value, int indent) {
  return value.dump(indent, ' ', false, Json::error_handler_t::replace);
}

bool GetInt64(const Json& object, const char* key, int64_t& out, std::string& error) {
  const Json* v = Find(object, key, error);
  if (!v) return false;
  // The library counts unsigned values as integers too, and its parser stores non-negative ones as
  // unsigned. So -5 from a text takes this branch and 5 takes the next.
  if (v->is_number_integer() && !v->is_number_unsigned()) {
    out = v->get<int64_t>();
    return true;
  }
  if (v->is_number_unsigned()) {
    uint64_t u = v->get<uint64_t>();
    // Checked before the cast: 9223372036854775807 passes, while 9223372036854775808 would turn
    // negative as an int64_t.
    if (u > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) {
      error = Field(key) + " = " + std::to_string(u) + " does not fit a 64-bit integer";
      return false;
    }
    out = static_cast<int64_t>(u);
    return true;
  }
  return WrongType(key, "an integer", *v, error);
}

bool GetInt(const Json& object, const char* key, int& out, std::string& error) {
  const Json* v = Find(object, key, error);
  if (!v) return false;
  if (!v->is_number_integer()) return WrongType(key, "an integer", *v, error);
  // Each storage kind is compared in its own type. Reading 18446744073709551615 as an int64_t
  // first would give -1, which would seem to fit.
  bool fits = v->is_number_unsigned()
                  ? v->get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int>::max())
                  : v->get<int64_t>() >= std::numeric_limits<int>::min() &&
                        v->get<int64_t>() <= std::numeric_limits<int>::max();
  if (!fits) {
    error = Field(key) + " = " + v->dump() + " does not fit a 32-bit integer";
    return false;
  }
  out = static_cast<int>(v->get<int64_t>());
  return true;
}

bool GetDouble(const Json& object, const char* key, double& out, std::string& error) {
  const Json* v = Find(object, key, error);
  if (!v) return false;
  if (!v->is_number()) return WrongType(key, "a number", *v, error);
  out = v->get<double>();
  return true;
}

bool GetFloat(const Json& object, const char* key, float& out, std::string& error) {
  double wide = 0;
  if (!GetDouble(object, key, wide, error)) return false;
  // Must come before the cast, as converting a double beyond float's range is undefined. 1e39 is
  // refused here, since the largest float is about 3.4e38; a value in range is rounded to a float.
  if (std::fabs(wide) > std::numeric_limits<float>::max()) {
    error = Field(key) + " = " + object.find(key)->dump() + " is too large for a float";
    return false;
  }
  out = static_cast<float>(wide);
  return true;
}

bool GetBool(const Json& object, const char* key, bool& out, std::string& error) {
  const Json* v = Find(object, key, error);
  if (!v) return false;
  if (!v->is_boolean()) return WrongType(key, "true or false", *v, error);
  out = v->get<bool>();
  return true;
}

bool GetString(const Json& object, const char* key, std::string& out, std::string& error) {
  const Json* v = Find(object, key, error);
  if (!v) return false;
  if (!v->is_string()) return WrongType(key, "a string", *v, error);
  out = v->get_ref<const std::string&>();
  return true;
}

bool GetArray(const Json& object, const char* key, const Json*& out, std::string& error) {
  const Json* v = Find(object, key, error);
  if (!v) return false;
  if (!v->is_array()) return WrongType(key, "an array", *v, error);
  // Points into object rather than copying, so out must not be used after object is changed or
  // destroyed.
  out = v;
  return true;
}

bool GetObject(const Json& object, const char* key, const Json*& out, std::string& error) {
  const Json* v = Find(object, key, error);
  if (!v) return false;
  if (!v->is_object()) return WrongType(key, "an object", *v, error);
  out = v;
  return true;
}

// Takes one character per turn, with i at its first byte. An empty text is valid.
bool IsValidUtf8(std::string_view text) {
  size_t i = 0;
  while (i < text.size()) {
    auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    unsigned char c = byte(i);
    if (c < 0x80) {
      ++i;
      continue;
    }
    size_t length;
    uint32_t cp;
    // A lead byte gives the length and the top bits of the code point. C0 and C1 are left out
    // because they could only begin a two-byte form of an ASCII character.
    if (c >= 0xC2 && c <= 0xDF) {
      length = 2;
      cp = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
      length = 3;
      cp = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
      length = 4;
      cp = c & 0x07;
    } else {
      return false;  // a continuation byte, an overlong lead or beyond U+10FFFF
    }
    // Keeps the loop below inside the text when the last sequence is cut short.
    if (text.size() - i < length) return false;
    // Each following byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC, the euro sign.
    for (size_t k = 1; k < length; ++k) {
      if ((byte(i + k) & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (byte(i + k) & 0x3F);
    }
    // The lead byte alone can't rule these out: E0 80 80 would be a long form of U+0000, ED A0 80
    // is the surrogate U+D800 and F4 90 80 80 is 0x110000.
    bool overlong = (length == 3 && cp < 0x800) || (length == 4 && cp < 0x10000);
    bool surrogate = cp >= 0xD800 && cp <= 0xDFFF;
    if (overlong || surrogate || cp > 0x10FFFF) return false;
    i += length;
  }
  return true;
}

std::string EncodeBytesForJson(std::string_view bytes) {
  // NUL needs its own test because it is valid UTF-8. Text that already starts with the prefix is
  // encoded as well, or decoding would take it for base64.
  bool plain = IsValidUtf8(bytes) && bytes.find('\0') == std::string_view::npos &&
               bytes.substr(0, kEncodedPrefix.size()) != kEncodedPrefix;
  if (plain) return std::string(bytes);
  std::string out(kEncodedPrefix);
  out.reserve(out.size() + (bytes.size() + 2) / 3 * 4);
  for (size_t i = 0; i < bytes.size(); i += 3) {
    // The last group may hold one or two bytes; zeros fill the chunk up to 24 bits.
    size_t n = std::min<size_t>(3, bytes.size() - i);
    uint32_t chunk = 0;
    for (size_t k = 0; k < 3; ++k)
      chunk = (chunk << 8) | (k < n ? static_cast<unsigned char>(bytes[i + k]) : 0u);
    // n bytes give n + 1 digits, then '='. "Hi" makes the chunk 0x486900, whose digits 18, 6 and
    // 36 give "SGk=".
    for (size_t k = 0; k < 4; ++k) out += k <= n ? kBase64[(chunk >> (18 - 6 * k)) & 0x3F] : '=';
  }
  return out;
}

bool DecodeBytesFromJson(std::string_view text, std::string& out) {
  // Without the prefix the text stands for itself, so this branch can't fail.
  if (text.substr(0, kEncodedPrefix.size()) != kEncodedPrefix) {
    out = std::string(text);
    return true;
  }
  std::string_view digits = text.substr(kEncodedPrefix.size());
  if (digits.size() % 4 != 0) return false;
  std::string decoded;
  decoded.reserve(digits.size() / 4 * 3);
  for (size_t i = 0; i < digits.size(); i += 4) {
    size_t padding = 0;
    // Padding counts in the last group only. An '=' elsewhere reaches Base64Value and fails the
    // decoding, as does a third one in "A===".
    if (i + 4 == digits.size() && digits[i + 3] == '=') padding = digits[i + 2] == '=' ? 2 : 1;
    uint32_t chunk = 0;
    for (size_t k = 0; k < 4 - padding; ++k) {
      int value = Base64Value(digits[i + k]);
      if (value < 0) return false;
      chunk = (chunk << 6) | static_cast<uint32_t>(value);
    }
    // Moves the digits to the place they would have in a full group, so the byte shifts fit all
    // lengths: "SGk=" gives 0x121A4, then 0x486900, and its top two bytes are "Hi".
    chunk <<= 6 * padding;
    for (size_t k = 0; k < 3 - padding; ++k) decoded += static_cast<char>((chunk >> (16 - 8 * k)) & 0xFF);
  }
  out = std::move(decoded);
  return true;
}

std::string DumpStringMap(const std::map<std::string, std::string>& values, int indent) {
  // Starts as an object so that an empty map is written as {} and not as null.
  Json document = Json::object();
  // Different keys can't collide once encoded: plain ones never start with the prefix, and encoded
  // ones do.
  for (const auto& [key, value] : values) document[EncodeBytesForJson(key)] = EncodeBytesForJson(value);
  return DumpJson(document, indent);
}

bool ParseStringMap(std::string_view text, std::map<std::string, std::string>& out, std::string& error) {
  if (text.empty()) {
    error = "it is empty";
    return false;
  }
  std::optional<Json> document = ParseJson(text, error);
  if (!document) return false;
  if (!document->is_object()) {
    error = "it holds " + Describe(*document) + ", not an object of strings";
    return false;
  }
  std::map<std::string, std::string> values;
  for (const auto& [encodedKey, encodedValue] : document->items()) {
    std::string key, value;
    if (!DecodeBytesFromJson(encodedKey, key)) {
      // Messages quote at most 40 bytes of a key, which may be very long.
      error = "the key \"" + encodedKey.substr(0, 40) + "\" is not valid base64";
      return false;
    }
    if (!encodedValue.is_string()) {
      error = "the value of \"" + encodedKey.substr(0, 40) + "\" is " + Describe(encodedValue) + ", not a string";
      return false;
    }
    if (!DecodeBytesFromJson(encodedValue.get_ref<const std::string&>(), value)) {
      error = "the value of \"" + encodedKey.substr(0, 40) + "\" is not valid base64";
      return false;
    }
    // Two spellings of one key, plain and base64, decode to the same entry, and the one visited
    // later wins.
    values[std::move(key)] = std::move(value);
  }
  // Entries gather in a local map, so a bad one near the end leaves out as it was.
  out = std::move(values);
  return true;
}

}  // namespace td
