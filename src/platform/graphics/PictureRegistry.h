#pragma once
// Pictures made by code (flags, icons, portraits), by name: what an Image's sprite names. The
// scene fills it while it is built, with pictures or with painters that paint them when first
// looked up or a slice at a time between frames; the renderer turns each picture into a texture
// and makes a new one whenever a picture is replaced.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Function.h"

namespace td {

class PicturePainter;

struct Picture {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;  // rows from the top, 4 bytes a pixel, straight alpha

  // A picture of that size in one colour (transparent by default).
  static Picture Blank(int width, int height, Color fill = {0, 0, 0, 0});
  bool SizeMatches() const;
};

class PictureRegistry {
 public:
  // Each side of a picture must lie in 1..kMaxSide: what every GL ES 2 device can hold.
  static constexpr int kMaxSide = 2048;
  // Rows a band painter paints in one slice: an eighth of a portrait, a few milliseconds on a slow
  // phone.
  static constexpr int kBandRows = 32;

  // Paints a picture of a known size over a transparent one, held to one band of rows at a call;
  // what it paints in a row must not depend on the band.
  using BandPainter = Function<void(PicturePainter&)>;

  struct Entry {
    uint32_t id;       // stays with the name while it is registered
    uint64_t version;  // grows with every replacement
    Picture picture;
  };

  // The pictures the game's scene and the renderer share.
  static PictureRegistry& Shared();

  // Adds or replaces a picture. A picture whose size does not fit its pixels, or is out of
  // range, is refused (the old one stays) with the reason in error.
  bool Set(std::string_view name, Picture picture, std::string* error = nullptr);
  // Adds or replaces a picture painted only when first looked up, or by PaintNext: what no frame
  // has shown yet costs nothing at start. A painted picture that Set would refuse leaves the name
  // unknown.
  void SetPainter(std::string_view name, Function<Picture()> paint);
  // The same for a big picture, which is then painted kBandRows at a time; a size out of range
  // leaves the name unknown.
  void SetPainter(std::string_view name, int width, int height, BandPainter paint);
  // Paints the earliest-added picture still waiting for it; false when none waits.
  bool PaintNext();
  // A slice of the painting still to do: a band of a band painter's picture, or a whole picture
  // of the other kind; the pictures asked for by Want first, then the earliest added. False when
  // none waits.
  bool PaintSlice();
  // Whether that name's picture is still to be painted, wholly or in part.
  bool Waiting(std::string_view name) const { return painters_.find(name) != painters_.end(); }
  // Puts a picture still to paint at the head of PaintSlice's line.
  void Want(std::string_view name);
  size_t Unpainted() const { return painters_.size(); }
  bool Remove(std::string_view name);
  // Null for a name that is not there; a picture still to paint is painted now. The entry stays
  // put until its name is removed.
  const Entry* Find(std::string_view name);
  bool Has(std::string_view name) const { return entries_.find(name) != entries_.end(); }
  size_t Count() const { return entries_.size(); }
  // Changes whenever a picture comes, goes or is replaced.
  uint64_t Generation() const { return generation_; }
  void Clear();

 private:
  struct Painter {
    Function<Picture()> whole;
    BandPainter band;
    Picture painting;  // what the bands painted so far made of it
    int nextRow = 0;
    int width = 0, height = 0;  // a band painter's picture
  };
  void AddPainter(std::string_view name, Painter painter);
  // Paints what is left of that picture when it still waits for its painter, in bands of
  // `rows` at most when it is a band painter's; says whether the picture is done.
  bool Paint(std::string_view name, int rows);
  void Finish(std::string_view name, Picture picture);

  std::map<std::string, Entry, std::less<>> entries_;
  std::map<std::string, Painter, std::less<>> painters_;
  std::vector<std::string> paintOrder_;  // names with painters, oldest first (some since painted)
  std::vector<std::string> wanted_;      // names asked for by Want, latest last
  uint32_t nextId_ = 1;
  uint64_t generation_ = 0;
};

}  // namespace td
