/*
 * Keeps pictures by name and puts off painting those that come as a function. AddPainter files an
 * empty entry and queues the name; Paint later runs the function, whole or a band of rows at a
 * time, and Finish stores the result. Find completes a waiting picture on the spot, while
 * PaintNext and PaintSlice work through the queue in steps. Names may stay in paintOrder_ and
 * wanted_ after their painter is gone, so both check painters_ before painting.
 */
#include "platform/graphics/PictureRegistry.h"

#include <algorithm>
#include <cmath>

#include "platform/graphics/PicturePainter.h"

namespace td {

namespace {
bool Fits(const Picture& p) {
  return p.width > 0 && p.height > 0 && p.width <= PictureRegistry::kMaxSide && p.height <= PictureRegistry::kMaxSide && p.SizeMatches();
}
uint8_t ToByte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(std::isnan(v) ? 0.0f : v, 0.0f, 1.0f) * 255)); }
}  // namespace

Picture Picture::Blank(int width, int height, Color fill) {
  Picture p;
  // A refused size gives an empty picture, for which SizeMatches is false.
  if (width <= 0 || height <= 0 || width > PictureRegistry::kMaxSide || height > PictureRegistry::kMaxSide) return p;
  p.width = width;
  p.height = height;
  p.rgba.resize(static_cast<size_t>(width) * height * 4);
  const uint8_t px[4] = {ToByte(fill.r), ToByte(fill.g), ToByte(fill.b), ToByte(fill.a)};
  for (size_t i = 0; i < p.rgba.size(); i += 4) std::copy(px, px + 4, p.rgba.begin() + static_cast<std::ptrdiff_t>(i));
  return p;
}

bool Picture::SizeMatches() const {
  // The sides are checked first and widened before multiplying, so neither a negative side nor an
  // int overflow can fake a match.
  return width > 0 && height > 0 && rgba.size() == static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
}

PictureRegistry& PictureRegistry::Shared() {
  static PictureRegistry shared;
  return shared;
}

bool PictureRegistry::Set(std::string_view name, Picture picture, std::string* error) {
  auto refuse = [&](std::string why) {
    if (error) *error = "picture \"" + std::string(name) + "\": " + why;
    return false;
  };
  if (name.empty()) return refuse("a picture needs a name");
  if (picture.width <= 0 || picture.height <= 0 || picture.width > kMaxSide || picture.height > kMaxSide)
    return refuse("each side must lie in 1.." + std::to_string(kMaxSide) + ", not " + std::to_string(picture.width) + " x " +
                  std::to_string(picture.height));
  if (!picture.SizeMatches()) return refuse("its pixels do not fill " + std::to_string(picture.width) + " x " + std::to_string(picture.height));
  ++generation_;
  // A painter still waiting would later overwrite the picture given here.
  if (auto waiting = painters_.find(name); waiting != painters_.end()) painters_.erase(waiting);
  if (auto it = entries_.find(name); it != entries_.end()) {
    it->second.picture = std::move(picture);
    ++it->second.version;
    return true;
  }
  entries_.emplace(std::string(name), Entry{nextId_++, 1, std::move(picture)});
  return true;
}

void PictureRegistry::SetPainter(std::string_view name, Function<Picture()> paint) {
  if (!paint) return;
  AddPainter(name, Painter{std::move(paint), {}, {}, 0});
}

void PictureRegistry::SetPainter(std::string_view name, int width, int height, BandPainter paint) {
  if (!paint) return;
  AddPainter(name, Painter{{}, std::move(paint), {}, 0, width, height});
}

void PictureRegistry::AddPainter(std::string_view name, Painter painter) {
  if (name.empty()) return;
  ++generation_;
  // The version rises now, while the picture is still empty, which is why Finish leaves it alone.
  if (auto it = entries_.find(name); it != entries_.end()) {
    it->second.picture = {};
    ++it->second.version;
  } else {
    entries_.emplace(std::string(name), Entry{nextId_++, 1, {}});
  }
  // Replaces an earlier painter along with any bands it had done, so painting starts again from
  // row 0.
  painters_.insert_or_assign(std::string(name), std::move(painter));
  paintOrder_.emplace_back(name);
}

// True when nothing is left to paint under this name, false while rows remain.
bool PictureRegistry::Paint(std::string_view name, int rows) {
  auto waiting = painters_.find(name);
  if (waiting == painters_.end()) return true;
  Painter& painter = waiting->second;
  // The canvas is made at the first band, not when the painter comes: a scene registers many big
  // pictures before its first frame, and most are not shown for a while.
  if (painter.band && painter.nextRow == 0 && painter.painting.rgba.empty())
    painter.painting = Picture::Blank(painter.width, painter.height);
  if (painter.band && painter.painting.SizeMatches()) {
    Picture& pic = painter.painting;
    const int end = std::min(pic.height, painter.nextRow + std::max(rows, 1));
    // The same function runs once for each band, with drawing held to these rows, so it has to
    // draw the same picture each time.
    PicturePainter band(pic, painter.nextRow, end);
    painter.band(band);
    painter.nextRow = end;
    if (end < pic.height) return false;
  }
  // A banded painter whose size Blank refused arrives here with an empty picture, and Finish then
  // removes its entry. The result is taken out before the erase destroys the painter.
  Picture picture = painter.band ? std::move(painter.painting) : painter.whole();
  painters_.erase(waiting);
  Finish(name, std::move(picture));
  return true;
}

void PictureRegistry::Finish(std::string_view name, Picture picture) {
  auto it = entries_.find(name);
  if (it == entries_.end()) return;
  // The picture was this one from the moment its painter came: no replacement, no new version.
  if (Fits(picture)) {
    it->second.picture = std::move(picture);
  } else {
    // An unusable result takes the name with it, so Find returns null from then on.
    entries_.erase(it);
    ++generation_;
  }
}

bool PictureRegistry::PaintNext() {
  while (!paintOrder_.empty()) {
    const std::string name = std::move(paintOrder_.front());
    paintOrder_.erase(paintOrder_.begin());
    if (painters_.count(name)) {
      Paint(name, kMaxSide);
      return true;
    }
  }
  return false;
}

bool PictureRegistry::PaintSlice() {
  while (!wanted_.empty() && !painters_.count(wanted_.back())) wanted_.pop_back();
  if (!wanted_.empty()) {
    // The latest wanted name goes first. One overtaken halfway keeps its nextRow and resumes
    // later.
    Paint(wanted_.back(), kBandRows);
    return true;
  }
  while (!paintOrder_.empty()) {
    if (painters_.count(paintOrder_.front())) {
      // Kept at the head of the line until its last band is painted.
      if (Paint(paintOrder_.front(), kBandRows)) paintOrder_.erase(paintOrder_.begin());
      return true;
    }
    paintOrder_.erase(paintOrder_.begin());
  }
  return false;
}

void PictureRegistry::Want(std::string_view name) {
  if (!Waiting(name)) return;
  // Asking again does not move a name forward.
  if (auto it = std::find(wanted_.begin(), wanted_.end(), name); it != wanted_.end()) return;
  wanted_.emplace_back(name);
}

bool PictureRegistry::Remove(std::string_view name) {
  auto it = entries_.find(name);
  if (it == entries_.end()) return false;
  entries_.erase(it);
  if (auto waiting = painters_.find(name); waiting != painters_.end()) painters_.erase(waiting);
  ++generation_;
  return true;
}

const PictureRegistry::Entry* PictureRegistry::Find(std::string_view name) {
  // Paints all remaining rows within this call, so the first lookup of a big picture can be slow.
  if (!painters_.empty()) Paint(name, kMaxSide);
  auto it = entries_.find(name);
  return it == entries_.end() ? nullptr : &it->second;
}

void PictureRegistry::Clear() {
  painters_.clear();
  paintOrder_.clear();
  wanted_.clear();
  if (entries_.empty()) return;
  // nextId_ is not reset, so pictures added later do not reuse earlier numbers.
  entries_.clear();
  ++generation_;
}

}  // namespace td
