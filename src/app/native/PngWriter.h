#pragma once
#include <string>
#include <vector>

namespace td {
// Writes RGBA pixels read bottom-up from OpenGL as a top-down PNG.
bool WritePngFlipped(const std::string& file, int width, int height, const std::vector<unsigned char>& rgba);
}  // namespace td
