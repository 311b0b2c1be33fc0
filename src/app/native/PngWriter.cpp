/*
 * Encodes tightly packed RGBA rows through stb_image_write, whose flip setting is global and
 * outlasts the call.
 */
#include "app/native/PngWriter.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace td {

bool WritePngFlipped(const std::string& file, int width, int height, const std::vector<unsigned char>& rgba) {
  stbi_flip_vertically_on_write(1);
  return stbi_write_png(file.c_str(), width, height, 4, rgba.data(), width * 4) != 0;
}

}  // namespace td
