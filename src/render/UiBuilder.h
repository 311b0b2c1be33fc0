#pragma once
// Turns the canvases into quads in drawing order: images as rounded rectangles or pictures,
// labels as distance-field glyphs, and the focused field's caret. Quads that share a texture run
// together into one batch, so a screen of panels and labels is a handful of draw calls.
// Controls look as their state says: pressed ones are tinted, and ones that cannot be pressed are
// grey with their labels dimmed.
#include <cstdint>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/Math.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFrame.h"
#include "render/DrawList.h"
#include "render/TextLayout.h"

namespace td {

class Canvas;
class FontLibrary;
class GlyphAtlas;
class Image;
class InputField;
class LogStream;
class Node;
class PictureRegistry;
class Selectable;

// How a glyph quad reads the distance field (see UiVertex); all zero for shapes.
struct UiGlyphEdges {
  float edge = 0, outlineEdge = 0, softness = 0;
  Color outline{0, 0, 0, 0};
};

class UiBuilder {
 public:
  // A control that cannot be pressed: grey, its labels and pictures at 60 %.
  static constexpr Color kDisabledColor = Color::Hex(0x5A6275);
  static constexpr float kDisabledContentAlpha = 0.6f;  // pictures only; texts keep their strength
  // Text outlines, as a share of the font size (at least 2 canvas pixels).
  static constexpr float kOutlineShare = 0.07f;

  UiBuilder(FontLibrary& fonts, GlyphAtlas& atlas, PictureRegistry& pictures) : fonts_(fonts), atlas_(atlas), pictures_(pictures) {}

  // canvases in hierarchy order (they are drawn by sort order, then that order); screen in
  // framebuffer pixels; time in seconds, for the caret's blink; log hears about missing
  // pictures and fonts once each.
  void Build(std::vector<const Canvas*>& canvases, const InputField* focused, Vec2 screen, double time, LogStream* log,
             UiDrawList& out);

  // Whether a picture still waiting for its painter is left out of the frame (and put first in
  // the painter's line) rather than painted in the middle of it. Off at first, so that the first
  // frame shows everything.
  void SetDefersPictures(bool defer) { defersPictures_ = defer; }
  // How many pictures the last frame left out so.
  int PicturesLeftOut() const { return picturesLeftOut_; }

  size_t CachedLayouts() const { return layouts_.size(); }
  uint64_t Relayouts() const { return relayouts_; }

 private:
  struct Context {
    const Node* node;
    float alpha;
    const Selectable* control;  // the nearest control at or above the node
    bool ownControl;            // the control sits on this very node
  };
  struct CachedText {
    std::string text;
    float fontSize = 0;
    UiRect rect;
    TextAlignment alignment{};
    int face = 0;
    uint64_t usedFrame = 0;
    TextLayout layout;
  };
  struct Shape {
    float cx, cy, halfWidth, halfHeight, radius, sweep;
  };

  void AddCanvas(const Canvas& canvas);
  void Visit(const Node& node, const UiFrame& frame);
  void AddImage(const Image& image, const UiFrame& frame, const Context& context);
  void AddText(const Text& text, const UiFrame& frame, const Context& context);
  const TextLayout& LayoutOf(const Text& text, int face, const UiRect& rect);
  int FaceOf(const Text& text);
  void UseTexture(UiTexture texture, const PictureRegistry::Entry* picture);
  using Field = UiGlyphEdges;
  void Quad(const float (&x)[2], const float (&y)[2], const float (&u)[2], const float (&v)[2], Color color, const Shape& shape,
            const Field& field = {});
  Vec2 ToScreen(Vec2 canvasPoint) const { return {originX_ + canvasPoint.x * scale_, originY_ + (referenceHeight_ - canvasPoint.y) * scale_}; }
  void Warn(const std::string& what);
  bool CoversLayout(const UiRect& canvasRect) const;

  FontLibrary& fonts_;
  GlyphAtlas& atlas_;
  PictureRegistry& pictures_;
  UiDrawList* out_ = nullptr;
  LogStream* log_ = nullptr;
  const InputField* focused_ = nullptr;
  double time_ = 0;
  uint64_t frame_ = 0, relayouts_ = 0;
  bool defersPictures_ = false;
  int picturesLeftOut_ = 0;
  float originX_ = 0, originY_ = 0, scale_ = 1, referenceWidth_ = 0, referenceHeight_ = 0, screenHeight_ = 0;
  ScreenRect scissor_;
  std::vector<Context> stack_;
  std::unordered_map<const Text*, CachedText> layouts_;
  std::set<std::string> warned_;
};

}  // namespace td
