/*
 * Loads the listed fonts in order and answers a name with the face's position in that list.
 * Loading is all or nothing: an empty list or the first font that fails gives null, so a library
 * that Load returns has a face 0.
 */
#include "render/FontLibrary.h"

#include "platform/core/Resources.h"

namespace td {

std::vector<FontLibrary::FaceFile> FontLibrary::GameFaces() {
  return {{"LeagueSpartan-Bold", "fonts/LeagueSpartan-Bold.otf"}, {"LeagueSpartan-ExtraBold", "fonts/LeagueSpartan-ExtraBold.otf"}};
}

std::unique_ptr<FontLibrary> FontLibrary::Load(const std::vector<FaceFile>& files, std::string& error) {
  if (files.empty()) {
    error = "no font to draw text with";
    return nullptr;
  }
  std::unique_ptr<FontLibrary> library(new FontLibrary());
  for (const FaceFile& file : files) {
    auto bytes = Resources::Find(file.resource);
    if (!bytes) {
      error = "missing font " + file.resource + " (it is built into the program from assets/" + file.resource + ")";
      return nullptr;
    }
    std::string why;
    auto face = FontFace::FromBytes(*bytes, why);
    if (!face) {
      error = "cannot read the font " + file.resource + ": " + why;
      return nullptr;
    }
    Entry entry;
    entry.names.push_back(file.name);
    // "LeagueSpartan-ExtraBold" also answers to "ExtraBold".
    if (auto dash = file.name.rfind('-'); dash != std::string::npos) entry.names.push_back(file.name.substr(dash + 1));
    entry.face = std::move(face);
    library->faces_.push_back(std::move(entry));
  }
  return library;
}

int FontLibrary::Find(std::string_view name) const {
  if (name.empty()) return 0;
  // Faces are searched in load order, so the earlier one wins a shared short name: with "A-Bold"
  // loaded before "B-Bold", "Bold" means the first.
  for (size_t i = 0; i < faces_.size(); ++i)
    for (const std::string& n : faces_[i].names)
      if (n == name) return static_cast<int>(i);
  return -1;
}

}  // namespace td
