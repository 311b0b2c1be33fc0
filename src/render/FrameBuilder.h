#pragma once
// Works out a whole frame (FrameDrawList) from the engine's scene: the part of drawing that needs
// no GL, so that it can be tested and measured on its own.
#include <memory>
#include <string>
#include <vector>

#include "render/DrawList.h"
#include "render/FontLibrary.h"
#include "render/GlyphAtlas.h"
#include "render/SceneBuilder.h"
#include "render/UiBuilder.h"

namespace td {

class Canvas;
class Engine;
class PictureRegistry;

class FrameBuilder {
 public:
  // With the game's fonts; null with one line naming a missing or unreadable font.
  static std::unique_ptr<FrameBuilder> Create(std::string& error);
  FrameBuilder(std::unique_ptr<FontLibrary> fonts, PictureRegistry& pictures);

  // For a framebuffer of width x height pixels. A size below 1 draws nothing but the clear.
  const FrameDrawList& Build(Engine& engine, int width, int height);
  const FrameDrawList& Last() const { return frame_; }

  // Paints a slice of the pictures still waiting for their painters (a band of a big one, or a
  // small one), or else bakes up to `glyphs` more of the glyphs text is likeliest to show (every
  // printable ASCII character and the signs game text uses, of every face), so that the frame
  // that first shows one does not pay for it: a glyph costs about a quarter of a millisecond, and
  // a new line of text can bring a dozen. False once all of them are painted and baked.
  bool WarmUp(int glyphs);
  // What a front end gives the warm-up of each frame: as much as the sounds get.
  static constexpr double kWarmUpShareSeconds = 0.002;
  // Warm-up a glyph or a slice at a time while `seconds` last, and at least once: what a front
  // end gives it of each frame. False once everything is painted and baked.
  bool WarmUpFor(double seconds);
  // After the first frame a front end shows: from then on a picture still to paint is left out
  // of the frames until the warm-up has painted it, first in line.
  void DefersPictures() { ui_.SetDefersPictures(true); }
  // Whether the last frame left out a picture still being painted: the warm-up has work for the
  // next one even when the screen stands still.
  bool LeftOutPictures() const { return ui_.PicturesLeftOut() > 0; }

  GlyphAtlas& Atlas() { return atlas_; }
  const UiBuilder& Ui() const { return ui_; }
  PictureRegistry& Pictures() { return pictures_; }

 private:
  std::unique_ptr<FontLibrary> fonts_;
  PictureRegistry& pictures_;
  GlyphAtlas atlas_;
  SceneBuilder scene_;
  UiBuilder ui_;
  std::vector<const Canvas*> canvases_;
  FrameDrawList frame_;
  int warmFace_ = 0;
  int warmNext_ = 0;
};

}  // namespace td
