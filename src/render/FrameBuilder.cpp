/*
 * Builds each frame's draw list and fills the glyph atlas ahead of need. Build passes canvases_
 * through the scene pass and then to the UI pass, so their order matters. It returns a reference
 * to the single frame_ member, which the next Build overwrites.
 */
#include "render/FrameBuilder.h"

#include <chrono>
#include <iterator>

#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/graphics/PictureRegistry.h"

namespace td {

std::unique_ptr<FrameBuilder> FrameBuilder::Create(std::string& error) {
  auto fonts = FontLibrary::Load(FontLibrary::GameFaces(), error);
  if (!fonts) return nullptr;
  return std::make_unique<FrameBuilder>(std::move(fonts), PictureRegistry::Shared());
}

// Members are initialised in declaration order and ui_ dereferences fonts_, so fonts_ must stay
// declared before ui_.
FrameBuilder::FrameBuilder(std::unique_ptr<FontLibrary> fonts, PictureRegistry& pictures)
    : fonts_(std::move(fonts)), pictures_(pictures), ui_(*fonts_, atlas_, pictures_) {}

const FrameDrawList& FrameBuilder::Build(Engine& engine, int width, int height) {
  frame_.width = width;
  frame_.height = height;
  frame_.clear = SceneBuilder::kNoCameraColor;
  // Both lists are cleared here, or the previous frame's contents would remain in the result.
  if (width < 1 || height < 1) {
    frame_.scene.Clear();
    frame_.ui.Clear();
    return frame_;
  }
  const Vec2 screen{float(width), float(height)};
  scene_.Build(engine, screen, frame_.scene, canvases_);
  if (frame_.scene.hasCamera) frame_.clear = frame_.scene.skyBottom;
  ui_.Build(canvases_, engine.GetInput().FocusedField(), screen, engine.Clock().unscaledTime, &engine.Log(), frame_.ui);
  return frame_;
}

namespace {
// Printable ASCII, then the signs and punctuation game text uses beyond it (multiplication and
// minus signs, dashes, curly quotes, the bullet and the ellipsis).
constexpr char32_t kBeyondAscii[] = {U'\u00D7', U'\u2212', U'\u2013', U'\u2014', U'\u2018', U'\u2019',
                                     U'\u201C', U'\u201D', U'\u2022', U'\u2026'};
constexpr int kAsciiCount = U'~' - U' ' + 1;
// 95 printable ASCII characters plus the 10 above make 105 for each face.
constexpr int kWarmCount = kAsciiCount + int(std::size(kBeyondAscii));

char32_t WarmChar(int i) { return i < kAsciiCount ? char32_t(U' ' + i) : kBeyondAscii[i - kAsciiCount]; }
}  // namespace

bool FrameBuilder::WarmUp(int glyphs) {
  // Glyphs wait until PaintSlice returns false.
  if (pictures_.PaintSlice()) return true;
  // The position is kept in members, so a call resumes where the last one ran out of budget.
  for (; warmFace_ < fonts_->Count(); ++warmFace_, warmNext_ = 0) {
    const FontFace& face = fonts_->Face(warmFace_);
    for (; warmNext_ < kWarmCount; ++warmNext_) {
      if (glyphs <= 0) return true;
      // A glyph already there costs nothing and counts for nothing.
      const size_t before = atlas_.GlyphCount();
      atlas_.Glyph(face, warmFace_, face.GlyphIndex(WarmChar(warmNext_)));
      if (atlas_.GlyphCount() != before) --glyphs;
    }
  }
  return false;
}

bool FrameBuilder::WarmUpFor(double seconds) {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point until = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
  bool more;
  do {
    // Small steps limit how far the work runs past the deadline, and even zero seconds gets one
    // step.
    more = WarmUp(2);
  } while (more && Clock::now() < until);
  return more;
}

}  // namespace td
