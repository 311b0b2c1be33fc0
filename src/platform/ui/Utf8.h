#pragma once
// The few UTF-8 steps text editing needs. Malformed bytes read as U+FFFD, never throw.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace td {

std::vector<char32_t> DecodeUtf8(std::string_view text);
void AppendUtf8(std::string& out, char32_t codePoint);
size_t CountCodePoints(std::string_view text);
// The start of the code point before / after byte position pos (pos itself at the ends).
size_t PreviousCodePoint(std::string_view text, size_t pos);
size_t NextCodePoint(std::string_view text, size_t pos);
// pos moved back onto the start of the code point it falls in.
size_t SnapToCodePoint(std::string_view text, size_t pos);

}  // namespace td
