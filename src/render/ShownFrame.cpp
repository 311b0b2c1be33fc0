#include "render/ShownFrame.h"

#include "platform/graphics/PictureRegistry.h"
#include "render/GlyphAtlas.h"

namespace td {

bool ShownFrame::WouldChange(const FrameDrawList& frame, const GlyphAtlas& atlas, const PictureRegistry& pictures) const {
  return !known_ || atlas.NeedsUpload() || pictures.Generation() != pictureGeneration_ || !(frame == shown_);
}

void ShownFrame::Shown(const FrameDrawList& frame, const PictureRegistry& pictures) {
  // Assigning keeps the arrays' capacity, so a steady run of changing frames allocates nothing.
  shown_ = frame;
  pictureGeneration_ = pictures.Generation();
  known_ = true;
}

}  // namespace td
