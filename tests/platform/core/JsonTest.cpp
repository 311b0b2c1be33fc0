/*
 * Holds the JSON layer to its contract from outside text to typed values and back. Text goes
 * through ParseJson or CheckJson, the typed getters take single fields from the resulting
 * document, and DumpJson writes it out again. Byte strings that JSON cannot carry as they are take
 * a second path, EncodeBytesForJson and DecodeBytesFromJson, and string maps are held to the same
 * round trip. Failures are checked as closely as successes: a call returns false, leaves a reason
 * that names the fault, and where the tests look, keeps the caller's output as it was.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "platform/core/Json.h"

namespace td {
namespace {

// Integers must not pass through a double on the way. Near 1.3e17 doubles lie 16 apart, so
// 133210000000000001 would come back as 133210000000000000. The two int64 limits show that neither
// end of the range is clipped.
TEST(JsonTest, ParsesDocumentsWithExactIntegers) {
  std::optional<Json> doc = ParseJson(R"({"t": 133210000000000001, "max": 9223372036854775807,
                                        "min": -9223372036854775808, "f": 0.25, "s": "x"})");
  ASSERT_TRUE(doc);
  std::string error;
  int64_t value = 0;
  ASSERT_TRUE(GetInt64(*doc, "t", value, error)) << error;
  EXPECT_EQ(value, 133210000000000001);
  ASSERT_TRUE(GetInt64(*doc, "max", value, error)) << error;
  EXPECT_EQ(value, std::numeric_limits<int64_t>::max());
  ASSERT_TRUE(GetInt64(*doc, "min", value, error)) << error;
  EXPECT_EQ(value, std::numeric_limits<int64_t>::min());
  // And back out to the last digit.
  EXPECT_NE(DumpJson(*doc).find("133210000000000001"), std::string::npos);
}

TEST(JsonTest, BadTextGivesNoDocumentAndSaysWhere) {
  const char* cases[] = {
      "",
      "{",
      "{\"a\": }",
      "{\"a\": 1,}",
      "[1 2]",
      "{} trailing",
      "NaN",
      "{\"a\": 01}",
      "// comment\n{}",
      "\"\xC3\"",             // cut UTF-8 inside a string
      "\"\\ud800\"",          // half a surrogate pair
      "{\"a\":\"\x01\"}",     // raw control character
  };
  for (const char* text : cases) {
    // Declared inside the loop, so a reason left by one text cannot satisfy the check for the
    // next.
    std::string error;
    EXPECT_FALSE(ParseJson(text, error)) << text;
    EXPECT_FALSE(error.empty()) << text;
    // The JSON library starts its messages with this tag; the reason handed to the caller must
    // come without it.
    EXPECT_EQ(error.find("[json.exception"), std::string::npos) << error;
  }
  std::string error;
  ParseJson("{\n  \"a\": 1,\n  \"b\": tru }", error);
  EXPECT_NE(error.find("line 3"), std::string::npos) << error;
}

TEST(JsonTest, DepthIsBounded) {
  std::string error;
  // The brackets are left open, so the text is also incomplete. The error must still be about
  // depth, which means the limit is noticed before the end of the text is reached.
  std::string deep(100000, '[');
  EXPECT_FALSE(ParseJson(deep, error));
  EXPECT_NE(error.find("deeper than"), std::string::npos) << error;

  // The limit is inclusive: exactly kMaxJsonDepth nested arrays parse, and the one extra pair in
  // beyond is refused.
  std::string atLimit = std::string(kMaxJsonDepth, '[') + std::string(kMaxJsonDepth, ']');
  std::optional<Json> parsed = ParseJson(atLimit, error);
  ASSERT_TRUE(parsed) << error;
  const Json copy = *parsed;  // copying, printing and comparing recurse
  EXPECT_EQ(DumpJson(copy), atLimit);
  EXPECT_EQ(copy, *parsed);
  std::string beyond = "[" + atLimit + "]";
  EXPECT_FALSE(ParseJson(beyond, error));
}

// One check serves every reader of outside text: it says why, and whether a number too large was
// the only fault.
TEST(JsonTest, CheckSaysWhatKindOfFaultItFound) {
  // A double ends near 1.8e308, so both 1e400 and an integer of 400 nines count as too large,
  // while -1e308 passes. In the last row the misspelt word comes before 1e400, so the number is
  // not blamed.
  const struct {
    std::string text;
    bool ok, tooDeep, numberTooLarge;
  } cases[] = {
      {"{\"a\": [1, 2.5, -1e308]}", true, false, false},
      {std::string(kMaxJsonDepth, '[') + std::string(kMaxJsonDepth, ']'), true, false, false},
      {"{\"a\":" + std::string(1000000, '[') + std::string(1000000, ']') + ",\"b\":1}", false, true, false},
      {"{\"a\": 1e400}", false, false, true},
      {"{\"a\": -" + std::string(400, '9') + "}", false, false, true},
      {"{\"a\": 1e400", false, false, true},  // the first fault found is the one reported
      {"{\"a\": tru, \"b\": 1e400}", false, false, false},
  };
  for (const auto& c : cases) {
    JsonFault fault;
    // Only the first 40 characters go into a failure message, as one of the texts is over two
    // million long.
    EXPECT_EQ(CheckJson(c.text, fault), c.ok) << c.text.substr(0, 40);
    EXPECT_EQ(fault.tooDeep, c.tooDeep) << c.text.substr(0, 40);
    EXPECT_EQ(fault.numberTooLarge, c.numberTooLarge) << c.text.substr(0, 40);
    EXPECT_EQ(fault.reason.empty(), c.ok) << c.text.substr(0, 40);
  }
}

// Rows that succeed leave errorPart empty, since the loop moves on before reading it.
struct GetterCase {
  const char* key;
  bool ok;
  const char* errorPart;  // what the error must say when not ok
};

TEST(JsonTest, TypedGettersNameTheFieldAndCheckTheType) {
  Json doc = *ParseJson(R"({"i": 7, "neg": -3, "big": 3000000000, "huge": 18446744073709551615,
                            "frac": 2.5, "whole": 3.0, "str": "7", "b": true, "n": null,
                            "arr": [1], "obj": {"x": 1}})");
  std::string error;
  int i = 0;
  // 3000000000 is above 2147483647 but fits 64 bits, while 18446744073709551615 is above the int64
  // maximum as well. 3.0 is refused although its value is whole: a number written with a fraction
  // is not taken as an integer.
  const GetterCase intCases[] = {
      {"i", true, ""},
      {"neg", true, ""},
      {"big", false, "does not fit a 32-bit integer"},
      {"huge", false, "does not fit"},
      {"frac", false, "must be an integer, not a number with a fraction"},
      {"whole", false, "must be an integer"},
      {"str", false, "must be an integer, not a string"},
      {"b", false, "not a boolean"},
      {"n", false, "not null"},
      {"missing", false, "field \"missing\" is missing"},
  };
  for (const auto& c : intCases) {
    error.clear();
    // Set again for each row, because an earlier success has already written to it.
    i = 42;
    EXPECT_EQ(GetInt(doc, c.key, i, error), c.ok) << c.key;
    if (c.ok) continue;
    EXPECT_EQ(i, 42) << "out is untouched on failure";
    EXPECT_NE(error.find(std::string("\"") + c.key + "\""), std::string::npos) << error;
    EXPECT_NE(error.find(c.errorPart), std::string::npos) << error;
  }
  ASSERT_TRUE(GetInt(doc, "neg", i, error));
  EXPECT_EQ(i, -3);

  int64_t wide = 0;
  EXPECT_TRUE(GetInt64(doc, "big", wide, error));
  EXPECT_EQ(wide, 3000000000);
  EXPECT_FALSE(GetInt64(doc, "huge", wide, error));
  EXPECT_NE(error.find("does not fit a 64-bit integer"), std::string::npos) << error;

  double d = 0;
  EXPECT_TRUE(GetDouble(doc, "frac", d, error));
  EXPECT_EQ(d, 2.5);
  EXPECT_TRUE(GetDouble(doc, "i", d, error)) << "integers are numbers too";
  EXPECT_EQ(d, 7.0);
  EXPECT_FALSE(GetDouble(doc, "str", d, error));
  float f = 0;
  EXPECT_TRUE(GetFloat(doc, "frac", f, error));
  EXPECT_EQ(f, 2.5f);
  // 1e300 is a fine double but far above the largest float, about 3.4e38, so narrowing has to fail
  // instead of giving infinity. The parsed temporary lives until the end of the full expression,
  // long enough for the getter.
  EXPECT_FALSE(GetFloat(*ParseJson(R"({"x": 1e300})"), "x", f, error));
  EXPECT_NE(error.find("\"x\""), std::string::npos) << error;

  bool b = false;
  EXPECT_TRUE(GetBool(doc, "b", b, error));
  EXPECT_TRUE(b);
  EXPECT_FALSE(GetBool(doc, "i", b, error));
  EXPECT_NE(error.find("must be true or false"), std::string::npos) << error;

  std::string s;
  EXPECT_TRUE(GetString(doc, "str", s, error));
  EXPECT_EQ(s, "7");
  EXPECT_FALSE(GetString(doc, "i", s, error));

  const Json* part = nullptr;
  EXPECT_TRUE(GetArray(doc, "arr", part, error));
  EXPECT_EQ(part->size(), 1u);
  EXPECT_FALSE(GetArray(doc, "obj", part, error));
  EXPECT_TRUE(GetObject(doc, "obj", part, error));
  EXPECT_TRUE(GetInt(*part, "x", i, error));
  EXPECT_FALSE(GetObject(doc, "arr", part, error));
}

TEST(JsonTest, GettersOnSomethingOtherThanAnObjectFail) {
  std::string error;
  int i = 0;
  // All four texts are valid JSON, so dereferencing the result is sound and the failure comes from
  // the getter.
  for (const char* text : {"[1, 2]", "3", "null", "\"text\""}) {
    EXPECT_FALSE(GetInt(*ParseJson(text), "a", i, error)) << text;
    EXPECT_NE(error.find("expected an object holding field \"a\""), std::string::npos) << error;
  }
}

// The byte FF cannot occur in UTF-8. Dumping replaces it, so the output parses again but the
// original byte is lost; EncodeBytesForJson is the way to keep it.
TEST(JsonTest, DumpNeverThrowsOnBytesThatAreNotUtf8) {
  Json doc = {{"name", std::string("bad \xFF byte")}};
  std::string text = DumpJson(doc);
  EXPECT_TRUE(ParseJson(text)) << text;
  EXPECT_NE(text.find("\xEF\xBF\xBD"), std::string::npos);  // U+FFFD
}

TEST(JsonTest, Utf8Validation) {
  // Overlong forms spell a character in more bytes than it needs: C0 AF would decode to 2F, the
  // plain slash. E2 28 A1 fails because 28 is not a continuation byte.
  const std::pair<std::string, bool> cases[] = {
      {"", true},
      {"plain", true},
      {"\xC3\xA9", true},
      {"\xE2\x82\xAC", true},
      {"\xF0\x9F\x98\x80", true},
      {"\xF4\x8F\xBF\xBF", true},  // U+10FFFF
      {"\x80", false},
      {"\xC3", false},
      {"\xC0\xAF", false},          // overlong '/'
      {"\xE0\x80\xAF", false},      // overlong
      {"\xF0\x80\x80\xAF", false},  // overlong
      {"\xED\xA0\x80", false},      // surrogate
      {"\xF4\x90\x80\x80", false},  // beyond U+10FFFF
      {"\xE2\x28\xA1", false},
      {"ok\xFF", false},
  };
  for (const auto& [text, valid] : cases) EXPECT_EQ(IsValidUtf8(text), valid) << ::testing::PrintToString(text);
}

TEST(JsonTest, EveryByteStringSurvivesEncoding) {
  // Text that already begins with the prefix must be encoded too. Left alone, the prefix followed
  // by "QQ==" would be decoded to "A" instead of coming back as itself.
  std::vector<std::string> cases = {"", "plain text", "caf\xC3\xA9", std::string(1, '\0'), "\xFF",
                                    std::string(kEncodedPrefix), std::string(kEncodedPrefix) + "QQ==",
                                    std::string("\x01", 1)};
  // The short slices below take bytes from 245 to 249, none of which can occur in UTF-8, so those
  // that are not empty have to be encoded and cannot pass as plain text.
  std::string all;
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  // Lengths 0 to 5 cover every padding of the last group.
  for (size_t n = 0; n <= 5; ++n) cases.push_back(all.substr(250 - n, n));
  cases.push_back(all);
  for (const std::string& bytes : cases) {
    std::string encoded = EncodeBytesForJson(bytes);
    EXPECT_TRUE(IsValidUtf8(encoded));
    // A zero byte is valid UTF-8, so the check above would not catch one left in.
    EXPECT_EQ(encoded.find('\0'), std::string::npos);
    std::string decoded;
    ASSERT_TRUE(DecodeBytesFromJson(encoded, decoded)) << ::testing::PrintToString(bytes);
    EXPECT_EQ(decoded, bytes);
  }
  EXPECT_EQ(EncodeBytesForJson("caf\xC3\xA9"), "caf\xC3\xA9") << "text stays readable";
  // FF is eight one bits: the first six give 63, "/", and the last two padded with zeros give 48,
  // "w". Two "=" fill the group of four.
  EXPECT_EQ(EncodeBytesForJson("\xFF"), std::string(kEncodedPrefix) + "/w==");
}

TEST(JsonTest, MalformedEncodingIsRefused) {
  const std::string prefix(kEncodedPrefix);
  std::string out = "unchanged";
  // The faults are groups of the wrong length, padding that is too long, too early or followed by
  // more data, and a character outside the alphabet.
  for (const std::string& text : {prefix + "A", prefix + "AB=", prefix + "A===", prefix + "=AAA", prefix + "AA=A",
                                  prefix + "AA==AAAA", prefix + "AA!A"}) {
    EXPECT_FALSE(DecodeBytesFromJson(text, out)) << text;
    EXPECT_EQ(out, "unchanged");
  }
}

TEST(JsonTest, StringMapsRoundTripAndRejectOtherShapes) {
  // The length is given for the key with a zero byte, as a bare literal would end at that byte.
  std::map<std::string, std::string> values = {{"a", "1"}, {std::string("k\0", 2), "\xFF"}, {"", ""}};
  std::map<std::string, std::string> back;
  std::string error;
  ASSERT_TRUE(ParseStringMap(DumpStringMap(values, 2), back, error)) << error;
  EXPECT_EQ(back, values);

  // The base64 row is well-formed JSON with a string value, so it passes the parser and is refused
  // only when the value is decoded.
  const std::pair<const char*, const char*> bad[] = {
      {"", "empty"},
      {"[]", "an array"},
      {"{\"a\": 1}", "the value of \"a\" is an integer"},
      {"{\"a\": null}", "null"},
      {"{\"a\": \"\\u0001base64:!\"}", "base64"},
      {"{\"a\": \"b\"", "parse error"},
  };
  for (const auto& [text, part] : bad) {
    // Filled afresh so that a failed call which emptied the map would show.
    back = {{"kept", "yes"}};
    EXPECT_FALSE(ParseStringMap(text, back, error)) << text;
    EXPECT_NE(error.find(part), std::string::npos) << text << ": " << error;
    EXPECT_EQ(back.size(), 1u);
  }
}

}  // namespace
}  // namespace td
