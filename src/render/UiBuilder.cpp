/*
 * Walks the canvases in drawing order and writes their images, labels, selection band and caret as
 * quads grouped in batches. Build sets the frame's shared state, then each canvas's scale, origin
 * and scissor, which the conversion to screen pixels and the batches read. Visit passes opacity
 * and the nearest control down the tree through a stack of contexts, then hands a node's image and
 * text to AddImage and AddText. Those choose a texture before they emit quads, since a quad is
 * counted into the last batch. Text layouts are kept between frames and rebuilt when something
 * that shapes them changes.
 */
#include "render/UiBuilder.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/Node.h"
#include "platform/graphics/PictureRegistry.h"
#include "platform/anim/TextBanner.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "render/FontLibrary.h"
#include "render/GlyphAtlas.h"

namespace td {

namespace {

Color Times(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// Layouts not drawn for this many frames are let go.
constexpr uint64_t kLayoutKeepFrames = 240;
// The caret shows for this part of every second.
constexpr double kCaretOnShare = 0.6;
// A light blue band behind selected text, which reads on the white fields and the dark cards alike.
constexpr Color kSelectionTint{0.35f, 0.6f, 1.0f, 0.45f};

}  // namespace

// Sorts the caller's list in place. The output, log and focused field are held as plain pointers
// for the calls below to use.
void UiBuilder::Build(std::vector<const Canvas*>& canvases, const InputField* focused, Vec2 screen, double time, LogStream* log,
                      UiDrawList& out) {
  out.Clear();
  out_ = &out;
  log_ = log;
  focused_ = focused;
  time_ = time;
  // Counted up before anything is laid out, so a usedFrame of 0 can mean a cache entry that has no
  // layout yet.
  ++frame_;
  picturesLeftOut_ = 0;
  // By sort order, keeping hierarchy order among equals (few canvases: insertion sort, no heap).
  for (size_t i = 1; i < canvases.size(); ++i)
    for (size_t j = i; j > 0 && canvases[j]->sortOrder < canvases[j - 1]->sortOrder; --j) std::swap(canvases[j], canvases[j - 1]);
  for (const Canvas* canvas : canvases) {
    const Canvas::Layout layout = canvas->LayoutOn(screen);
    const Vec2 reference = layout.size;
    const UiRect area = layout.area;
    scale_ = layout.scale;
    originX_ = area.xMin;
    originY_ = area.yMin;
    referenceWidth_ = reference.x;
    referenceHeight_ = reference.y;
    // On screens taller than the layout the world shows above and below it, and so may the UI
    // that reaches past the layout's edges (a bar carried down to the screen's foot, a backdrop).
    screenHeight_ = screen.y;
    // The right edge is rounded by itself and the width taken from the two rounded edges, so
    // rounding error does not add up in the width.
    scissor_.x = static_cast<int>(std::lround(area.xMin));
    scissor_.y = 0;
    scissor_.width = static_cast<int>(std::lround(area.xMax)) - scissor_.x;
    scissor_.height = static_cast<int>(std::lround(screen.y));
    AddCanvas(*canvas);
  }
  // The sweep runs once in 240 frames. At frame 480 a layout last used in frame 239 goes, and one
  // used in frame 240 stays.
  if (frame_ % kLayoutKeepFrames == 0)
    std::erase_if(layouts_, [this](const auto& entry) { return entry.second.usedFrame + kLayoutKeepFrames < frame_; });
}

void UiBuilder::AddCanvas(const Canvas& canvas) {
  // Contexts of the previous canvas must not reach this one, whose top node starts with full
  // opacity and no control.
  stack_.clear();
  ForEachUiNode(*canvas.GetNode(), [this](const Node& node, const UiFrame& frame) { Visit(node, frame); });
}

// Relies on parents being visited before their children: popping back to the node's parent leaves
// the context to inherit on top of the stack.
void UiBuilder::Visit(const Node& node, const UiFrame& frame) {
  while (!stack_.empty() && stack_.back().node != node.Parent()) stack_.pop_back();
  Context c = stack_.empty() ? Context{nullptr, 1, nullptr, false} : stack_.back();
  c.node = &node;
  // The control is inherited but sitting on its node is not; without this reset a button's inner
  // pictures would take its tint as if they were its face.
  c.ownControl = false;
  const Image* image = nullptr;
  const Text* text = nullptr;
  for (size_t i = 0, n = node.ComponentCount(); i < n; ++i) {
    const Component* component = node.ComponentAt(i);
    if (!component->Enabled()) continue;
    if (const auto* banner = dynamic_cast<const TextBanner*>(component)) {
      // Multiplies into the inherited opacity, so a banner at 0.5 inside another at 0.5 shows its
      // content at 0.25.
      c.alpha *= banner->Alpha();
    } else if (const auto* control = dynamic_cast<const Selectable*>(component)) {
      if (!c.ownControl) {
        c.control = control;
        c.ownControl = true;
      }
    } else if (const auto* picture = dynamic_cast<const Image*>(component)) {
      // The first enabled image on a node is the one drawn; the same holds for its text and its
      // control.
      if (!image) image = picture;
    } else if (const auto* label = dynamic_cast<const Text*>(component)) {
      if (!text) text = label;
    }
  }
  // Pushed even when invisible, so that children find their parent here and inherit its zero
  // opacity instead of starting afresh at 1.
  stack_.push_back(c);
  if (!(c.alpha > 0)) return;
  // The image goes first so that a label on the same node lies over it.
  if (image) AddImage(*image, frame, c);
  if (text) AddText(*text, frame, c);
}

void UiBuilder::Warn(const std::string& what) {
  // Without a log the message is not marked as given, so a later frame that has one can still
  // report it.
  if (!log_ || warned_.count(what)) return;
  warned_.insert(what);
  log_->Warning(what);
}

// Must come before Quad. It compares with the last batch alone, because joining an earlier one
// would change what is drawn over what.
void UiBuilder::UseTexture(UiTexture texture, const PictureRegistry::Entry* picture) {
  if (!out_->batches.empty()) {
    const UiBatch& last = out_->batches.back();
    if (last.texture == texture && last.picture == picture && last.scissor == scissor_) return;
  }
  out_->batches.push_back({texture, picture, static_cast<uint32_t>(out_->QuadCount()), 0, scissor_});
}

void UiBuilder::Quad(const float (&x)[2], const float (&y)[2], const float (&u)[2], const float (&v)[2], Color color,
                     const Shape& s, const Field& field) {
  const uint8_t rgba[4] = {ChannelByte(color.r), ChannelByte(color.g), ChannelByte(color.b), ChannelByte(color.a)};
  const uint8_t outline[4] = {ChannelByte(field.outline.r), ChannelByte(field.outline.g), ChannelByte(field.outline.b), ChannelByte(field.outline.a)};
  // The corners go round the rectangle, each pair choosing an index into the x and y (and u and v)
  // arrays.
  const int corners[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  for (const auto& k : corners) {
    UiVertex vx;
    vx.x = x[k[0]];
    vx.y = y[k[1]];
    vx.u = u[k[0]];
    vx.v = v[k[1]];
    std::copy(rgba, rgba + 4, vx.rgba);
    // Measured from the shape's centre, which need not be the quad's: a partly filled image cuts
    // the quad but keeps the whole shape, so its rounding is not squeezed into the filled part.
    vx.localX = vx.x - s.cx;
    vx.localY = vx.y - s.cy;
    vx.halfWidth = s.halfWidth;
    vx.halfHeight = s.halfHeight;
    vx.radius = s.radius;
    vx.sweep = s.sweep;
    vx.fieldEdge = field.edge;
    vx.outlineEdge = field.outlineEdge;
    vx.fieldSoftness = field.softness;
    std::copy(outline, outline + 4, vx.outlineRgba);
    out_->vertices.push_back(vx);
  }
  ++out_->batches.back().quadCount;
}

void UiBuilder::AddImage(const Image& image, const UiFrame& frame, const Context& context) {
  const UiRect r = frame.CanvasRect();
  // Written as negated tests so that NaN sizes are turned away along with empty ones.
  if (!(r.Width() > 0) || !(r.Height() > 0)) return;
  // The control's own picture shows its state; a slider's handle shows the slider's.
  bool own = context.ownControl;
  if (!own && context.control) {
    const auto* slider = dynamic_cast<const Slider*>(context.control);
    const RectTransform* handle = slider ? slider->HandleRect() : nullptr;
    own = handle && handle->GetNode() == image.GetNode();
  }
  Color colour = image.color;
  float alpha = context.alpha;
  if (context.control && own) {
    // An interactable control tints its picture's colour. A disabled one replaces the colour with
    // grey but keeps the picture's own opacity, so a translucent face stays translucent.
    if (context.control->interactable)
      colour = Times(colour, context.control->CurrentTint());
    else
      colour = {kDisabledColor.r, kDisabledColor.g, kDisabledColor.b, colour.a};
  } else if (context.control && !context.control->interactable && image.fadesWhenDisabled) {
    alpha *= kDisabledContentAlpha;
  }
  colour.a *= alpha;
  const float fill = image.FillAmount();
  // Tested before the sprite is looked up, so an invisible image neither asks for a picture nor
  // warns about one.
  if (!(colour.a > 0) || !(fill > 0)) return;

  const PictureRegistry::Entry* picture = nullptr;
  if (!image.sprite.empty()) {
    // Nothing shows where it will be rather than half a picture, for the frame or two it takes.
    if (defersPictures_ && pictures_.Waiting(image.sprite)) {
      pictures_.Want(image.sprite);
      ++picturesLeftOut_;
      return;
    }
    picture = pictures_.Find(image.sprite);
    if (!picture) Warn("Image on \"" + image.GetNode()->Name() + "\": no picture named \"" + image.sprite + "\"; drawn as a plain rectangle");
  }
  // Canvas y points up and screen y down, so the top left corner comes from yMax.
  const Vec2 topLeft = ToScreen({r.xMin, r.yMax}), bottomRight = ToScreen({r.xMax, r.yMin});
  Shape s;
  s.cx = (topLeft.x + bottomRight.x) * 0.5f;
  s.cy = (topLeft.y + bottomRight.y) * 0.5f;
  s.halfWidth = (bottomRight.x - topLeft.x) * 0.5f;
  s.halfHeight = (bottomRight.y - topLeft.y) * 0.5f;
  // The smaller axis scale keeps corners from growing too large on a stretched node, and the
  // absolute value allows for mirrored ones.
  const float shrink = std::min(std::fabs(frame.scale.x), std::fabs(frame.scale.y)) * scale_;
  // Limited to half the shorter side: on a 100 by 40 pixel image a radius of 30 becomes 20, which
  // gives fully round ends.
  s.radius = std::clamp(image.cornerRadius * shrink, 0.0f, std::min(s.halfWidth, s.halfHeight));
  // -1 marks a shape without a radial fill; a radial one carries its fill share instead.
  s.sweep = -1;
  float x[2] = {topLeft.x, bottomRight.x}, y[2] = {topLeft.y, bottomRight.y};
  // A plain backdrop over the whole layout covers the whole screen height.
  if (!picture && s.radius <= 0 && CoversLayout(r)) {
    y[0] = 0;
    y[1] = screenHeight_;
    s.cy = screenHeight_ * 0.5f;
    s.halfHeight = screenHeight_ * 0.5f;
  }
  float u[2] = {0, 1}, v[2] = {0, 1};
  if (fill < 1) {
    switch (image.fillMethod) {
      case FillMethod::Horizontal:
        // Position and texture are cut by the same share, so the picture is cropped and not
        // squeezed. From 100 to 300 at a fill of 0.25, the right edge moves to 150 and u ends at
        // 0.25.
        x[1] = x[0] + (x[1] - x[0]) * fill;
        u[1] = fill;
        break;
      case FillMethod::Vertical:
        // The lower edge stays put and the upper one comes down, so it fills from the bottom: from
        // 100 to 300 at 0.25, the top moves to 250 and v starts at 0.75.
        y[0] = y[1] - (y[1] - y[0]) * fill;
        v[0] = 1 - fill;
        break;
      case FillMethod::Radial: s.sweep = fill; break;
    }
  }
  if (picture) {
    UseTexture(UiTexture::Picture, picture);
  } else {
    UseTexture(UiTexture::Atlas, nullptr);
    // All corners read the same point of the atlas, so plain shapes can share a batch with the
    // glyphs around them.
    u[0] = u[1] = GlyphAtlas::kSolidU;
    v[0] = v[1] = GlyphAtlas::kSolidV;
  }
  Quad(x, y, u, v, colour, s);
}

bool UiBuilder::CoversLayout(const UiRect& r) const {
  // Half a canvas pixel of slack lets a backdrop whose edges are slightly off through layout
  // arithmetic still count as covering.
  constexpr float kSlack = 0.5f;
  return r.xMin <= kSlack && r.yMin <= kSlack && r.xMax >= referenceWidth_ - kSlack && r.yMax >= referenceHeight_ - kSlack;
}

int UiBuilder::FaceOf(const Text& text) {
  const int face = fonts_.Find(text.font);
  if (face >= 0) return face;
  Warn("Text on \"" + text.GetNode()->Name() + "\": no font named \"" + text.font + "\"; using the default");
  // Face 0 stands in for a name that is not found, so the label is still drawn.
  return 0;
}

// The reference stays good while other labels are added to the map, but not past the sweep at the
// end of Build.
const TextLayout& UiBuilder::LayoutOf(const Text& text, int face, const UiRect& rect) {
  CachedText& cached = layouts_[&text];
  // Entries are keyed by the label's address, which a later label may reuse, so all inputs to the
  // layout are compared. Colour and outline are left out because they do not move a glyph.
  if (cached.usedFrame == 0 || cached.text != text.text || cached.fontSize != text.fontSize || !(cached.rect == rect) ||
      cached.alignment != text.alignment || cached.face != face) {
    cached.text = text.text;
    cached.fontSize = text.fontSize;
    cached.rect = rect;
    cached.alignment = text.alignment;
    cached.face = face;
    cached.layout.Build(fonts_.Face(face), text.text, text.fontSize, rect, text.alignment);
    ++relayouts_;
  }
  cached.usedFrame = frame_;
  return cached.layout;
}

void UiBuilder::AddText(const Text& text, const UiFrame& frame, const Context& context) {
  const bool caretHere = focused_ && focused_->IsFocused() && focused_->TextComponent() == &text;
  // An empty field still goes on when it has the focus, since its caret must show.
  if (text.text.empty() && !caretHere) return;
  float alpha = context.alpha;
  // A control that cannot be pressed shows it by its face; its words stay at full strength, so
  // that they still read against it.
  Color colour = text.color;
  colour.a *= alpha;
  if (!(colour.a > 0) || !(text.fontSize > 0)) return;

  const int face = FaceOf(text);
  const TextLayout& layout = LayoutOf(text, face, frame.localRect);
  const FontFace& font = fonts_.Face(face);
  const float bake = layout.FontSize() / GlyphAtlas::kBakeSize;  // label pixels per bake pixel
  const float screenPerBake = bake * std::fabs(frame.scale.y) * scale_;
  // Stops labels scaled to almost nothing, and NaN scales, before the divisions by this value
  // below.
  if (!(screenPerBake > 1e-4f)) return;
  // Half a screen pixel of smoothing, in field units: sharp at every size.
  const float softness = std::clamp(0.5f / screenPerBake * GlyphAtlas::kFieldPerPixel / 255.0f, 0.002f, 0.5f);

  Field field;
  field.softness = softness;
  // With both edges equal there is no band between them, hence no outline.
  field.edge = field.outlineEdge = GlyphAtlas::kOnEdge / 255.0f;
  // How far out from the letter the quad must reach, in bake pixels: the outline and a pixel of
  // smoothing. The rest of the field's margin is left off, so big letters cost fewer pixels.
  float reach = 1 + 0.5f / screenPerBake;
  if (text.outline) {
    // At size 40 the outline is 2.8 label pixels, at size 20 the minimum of 2; dividing by bake
    // turns that into bake pixels.
    const float thickness = std::max(2.0f, layout.FontSize() * kOutlineShare) / bake;
    // The field falls with distance from the letter, so an outer edge has a lower value. The floor
    // keeps a thick outline's edge above zero.
    field.outlineEdge = std::max(0.02f, (GlyphAtlas::kOnEdge - thickness * GlyphAtlas::kFieldPerPixel) / 255.0f);
    field.outline = text.outlineColor;
    // The outline takes on the text's final opacity, so both fade out together.
    field.outline.a *= colour.a;
    reach += thickness;
  }
  // The margin that can be trimmed from each side: with a padding of 8 and a reach of 3 it is 5.
  // It is 0 when the reach needs the whole padding.
  const float inset = std::clamp(GlyphAtlas::kPadding - reach, 0.0f, float(GlyphAtlas::kPadding));

  // One call serves the band, the letters and the caret, which all read the atlas.
  UseTexture(UiTexture::Atlas, nullptr);
  // The selected text, which typing replaces, lies on a band under its letters.
  if (caretHere && focused_->HasSelection()) {
    const size_t size = text.text.size();
    // The field's offsets are held to the text's length in case they run past the text being
    // drawn.
    const Vec2 from = layout.CaretAt(std::min(focused_->SelectionStart(), size));
    const Vec2 to = layout.CaretAt(std::min(focused_->SelectionEnd(), size));
    const float cap = layout.CapHeight();
    // The band reaches a quarter of the capital height above the capitals and as far below the
    // baseline: 20 up and 4 down for capitals of 16.
    const Vec2 p0 = ToScreen(frame.ToCanvas({from.x, from.y + cap * 1.25f}));
    const Vec2 p1 = ToScreen(frame.ToCanvas({to.x, to.y - cap * 0.25f}));
    const float x[2] = {p0.x, p1.x}, y[2] = {p0.y, p1.y};
    const float u[2] = {GlyphAtlas::kSolidU, GlyphAtlas::kSolidU}, v[2] = {GlyphAtlas::kSolidV, GlyphAtlas::kSolidV};
    const Shape s{(p0.x + p1.x) * 0.5f, (p0.y + p1.y) * 0.5f, std::fabs(p1.x - p0.x) * 0.5f, std::fabs(p1.y - p0.y) * 0.5f, 0, -1};
    Color band = kSelectionTint;
    // Follows the inherited opacity but not the text colour's own, so a faint text still gets a
    // full band.
    band.a *= alpha;
    Quad(x, y, u, v, band, s);
  }
  const Shape none{0, 0, 0, 0, 0, -1};
  for (const LaidGlyph& g : layout.Glyphs()) {
    const AtlasGlyph& a = atlas_.Glyph(font, face, g.glyph);
    // Glyphs with nothing to draw need no quad; the layout has already left room for their
    // advance.
    if (a.empty) continue;
    // The quad and its texture area lose the same inset, so the letter neither shifts nor
    // stretches. A glyph 40 wide with an inset of 5 and a bake of 0.5 gives a quad of 15 label
    // pixels reading 30 atlas pixels.
    const float left = g.x + (a.left + inset) * bake, top = g.baseline - (a.top + inset) * bake;
    const Vec2 p0 = ToScreen(frame.ToCanvas({left, top}));
    const Vec2 p1 = ToScreen(frame.ToCanvas({left + (a.w - 2 * inset) * bake, top - (a.h - 2 * inset) * bake}));
    const float x[2] = {p0.x, p1.x}, y[2] = {p0.y, p1.y};
    const float u[2] = {a.x + inset, a.x + a.w - inset}, v[2] = {a.y + inset, a.y + a.h - inset};
    Quad(x, y, u, v, colour, none, field);
  }

  // Drawn after the letters so that it lies over them. At 12.3 seconds the remainder 0.3 shows it,
  // at 12.7 it is hidden.
  if (caretHere && std::fmod(time_, 1.0) < kCaretOnShare) {
    const Vec2 at = layout.CaretAt(std::min(focused_->CaretPosition(), text.text.size()));
    // The caret is 6 % of the font size wide but at least 2 label pixels: 2.4 at size 40, 2 at
    // size 20. Half of that goes on either side of the position.
    const float half = std::max(2.0f, layout.FontSize() * 0.06f) * 0.5f, cap = layout.CapHeight();
    const Vec2 p0 = ToScreen(frame.ToCanvas({at.x - half, at.y + cap * 1.15f}));
    const Vec2 p1 = ToScreen(frame.ToCanvas({at.x + half, at.y - cap * 0.15f}));
    const float x[2] = {p0.x, p1.x}, y[2] = {p0.y, p1.y};
    const float u[2] = {GlyphAtlas::kSolidU, GlyphAtlas::kSolidU}, v[2] = {GlyphAtlas::kSolidV, GlyphAtlas::kSolidV};
    const Shape s{(p0.x + p1.x) * 0.5f, (p0.y + p1.y) * 0.5f, std::fabs(p1.x - p0.x) * 0.5f, std::fabs(p1.y - p0.y) * 0.5f, 0, -1};
    Quad(x, y, u, v, colour, s);
  }
}

}  // namespace td
