#pragma once
// JSON for documents that come from outside (the save, the configuration, driver lines): parsing
// and typed reads that never throw and say which field was wrong. nlohmann::json keeps 64-bit
// integers exact.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace td {

using Json = nlohmann::json;

// Deeper documents are refused: printing and comparing them recurse, and no document of ours
// comes near this.
inline constexpr int kMaxJsonDepth = 256;

// Why a text is not a document that ParseJson or any other reader here may build.
struct JsonFault {
  std::string reason;  // "nested deeper than 256 levels", or "parse error at line 1, column 5: ..."
  size_t offset = 0;   // bytes read when the reading stopped
  bool tooDeep = false;
  bool numberTooLarge = false;  // a number beyond the range of a double, the only fault
};
// Reads text once, building nothing and at any depth without recursion: true when it is one JSON
// document nested no deeper than kMaxJsonDepth. Check before building a document of another
// type from text that came from outside.
bool CheckJson(std::string_view text, JsonFault& fault);

// The document, or nullopt with the reason and where it happened in error.
std::optional<Json> ParseJson(std::string_view text, std::string& error);
// The same for a document that keeps its keys in the order the text gives them; out is untouched
// unless it returns true.
bool ParseOrderedJson(std::string_view text, nlohmann::ordered_json& out, JsonFault& fault);
std::optional<Json> ParseJson(std::string_view text);

// The text (compact unless indent >= 0); bytes that are not UTF-8 come out as U+FFFD instead of
// throwing.
std::string DumpJson(const Json& value, int indent = -1);

// Typed reads of object[key]. On failure out is untouched and error names the field and what
// was wrong ("field \"min\" must be an integer, not a string").
bool GetInt64(const Json& object, const char* key, int64_t& out, std::string& error);
bool GetInt(const Json& object, const char* key, int& out, std::string& error);
bool GetDouble(const Json& object, const char* key, double& out, std::string& error);  // integers too
bool GetFloat(const Json& object, const char* key, float& out, std::string& error);
bool GetBool(const Json& object, const char* key, bool& out, std::string& error);
bool GetString(const Json& object, const char* key, std::string& out, std::string& error);
// Points out at the array or object held in the field.
bool GetArray(const Json& object, const char* key, const Json*& out, std::string& error);
bool GetObject(const Json& object, const char* key, const Json*& out, std::string& error);

// A JSON string must be UTF-8, a stored string may be any bytes. Strings that are UTF-8 without
// a NUL pass unchanged; any other (and any that starts like an encoded one) becomes
// kEncodedPrefix + base64, so that every value survives the trip to a JSON file or to the
// browser's storage.
inline constexpr std::string_view kEncodedPrefix = "\x01" "base64:";
std::string EncodeBytesForJson(std::string_view bytes);
// False when text starts with kEncodedPrefix but the rest is not base64.
bool DecodeBytesFromJson(std::string_view text, std::string& out);
bool IsValidUtf8(std::string_view text);

// A JSON object of strings whose keys and values go through EncodeBytesForJson: the form in
// which a key-value store lies in storage.
std::string DumpStringMap(const std::map<std::string, std::string>& values, int indent = -1);
// False, with the reason in error and out untouched, unless text is such an object.
bool ParseStringMap(std::string_view text, std::map<std::string, std::string>& out, std::string& error);

}  // namespace td
