#pragma once
// What the screen shows: the last frame drawn, so that a frame that would put exactly the same
// pixels there again need not be drawn. A paused battle under a panel then costs its logic and
// this comparison, not a redraw. It compares what the frame draws, not a guess at what moved.
#include <cstdint>

#include "render/DrawList.h"

namespace td {

class GlyphAtlas;
class PictureRegistry;

class ShownFrame {
 public:
  // False when the screen already shows this frame: the same draw list, no glyph waiting to
  // reach the atlas texture, and no picture replaced since.
  bool WouldChange(const FrameDrawList& frame, const GlyphAtlas& atlas, const PictureRegistry& pictures) const;
  // After the frame reached the screen.
  void Shown(const FrameDrawList& frame, const PictureRegistry& pictures);
  // The screen lost what it showed (a window uncovered, a buffer given back): draw the next one.
  void Forget() { known_ = false; }

 private:
  bool known_ = false;
  FrameDrawList shown_;
  uint64_t pictureGeneration_ = 0;
};

}  // namespace td
