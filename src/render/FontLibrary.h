#pragma once
// The typefaces labels can name, read from the fonts built into the program. Face 0 is the
// default, for labels that name none.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "render/FontFace.h"

namespace td {

class FontLibrary {
 public:
  struct FaceFile {
    std::string name;  // what Text::font says
    std::string resource;  // the embedded file
  };
  // League Spartan Bold (the default, also "Bold") and ExtraBold ("ExtraBold") for banners.
  static std::vector<FaceFile> GameFaces();

  // Null, with one line naming the file in error, when a font is missing or unreadable.
  static std::unique_ptr<FontLibrary> Load(const std::vector<FaceFile>& faces, std::string& error);

  // The face a label names; -1 for a name not known (the caller falls back to 0 and says so).
  int Find(std::string_view name) const;
  const FontFace& Face(int id) const { return *faces_[static_cast<size_t>(id)].face; }
  int Count() const { return static_cast<int>(faces_.size()); }

 private:
  struct Entry {
    std::vector<std::string> names;
    std::unique_ptr<FontFace> face;
  };
  std::vector<Entry> faces_;
};

}  // namespace td
