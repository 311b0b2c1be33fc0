/*
 * Checks the list of quads built from a tree of canvases, pictures, labels and controls: order,
 * place, colour, batching and glyph edges. A test puts nodes under the canvas, calls Frame() to
 * rebuild the list and reads it back through helpers such as Corner() and ShapeQuads(), which look
 * at the builder's latest list, so a change to a node shows only after another Frame(). Input and
 * time move on through RunFrame(), which tests call before Frame() where they need it. Quads are
 * found by drawing order, so the order in which a test adds nodes matters.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "RenderTestSupport.h"
#include "platform/core/Log.h"
#include "platform/anim/TextBanner.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace td {
namespace {

// A canvas on a portrait screen of the reference size, so canvas and screen pixels match
// (screen y runs down, canvas y up).
class UiBuilderTest : public ::testing::Test {
 protected:
  Node* Rect(Node* parent, const std::string& name, Vec2 size, Vec2 pos = {}) {
    Node* n = parent->AddChild(name);
    auto* rt = n->AddComponent<RectTransform>();
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(pos);
    return n;
  }
  Image* Img(Node* parent, const std::string& name, Color c, Vec2 size = {200, 100}, Vec2 pos = {}) {
    auto* image = Rect(parent, name, size, pos)->AddComponent<Image>();
    image->color = c;
    return image;
  }
  Text* Label(Node* parent, const std::string& words, float size = 60) {
    Node* n = parent->AddChild("Label");
    n->AddComponent<RectTransform>()->StretchToParent();
    auto* t = n->AddComponent<Text>();
    t->text = words;
    t->fontSize = size;
    t->color = Color::White();
    return t;
  }
  const FrameDrawList& Frame(int w = 1080, int h = 1920) { return scene.Frame(w, h); }
  // Each quad owns four vertices in a row, so corner k of quad q is vertex 4q + k; quad 2, corner
  // 1 is vertex 9. Corner 0 is the top left and corner 2 the bottom right.
  const UiVertex& Corner(size_t quad, int k = 0) { return scene.builder.Last().ui.vertices[quad * 4 + k]; }
  // Shapes and glyphs share one vertex list; a softness above zero is what marks a glyph.
  static bool IsGlyph(const UiVertex& v) { return v.fieldSoftness > 0; }
  // Gives quad numbers in drawing order, so the result can be handed back to Corner().
  std::vector<size_t> ShapeQuads() {
    std::vector<size_t> out;
    for (size_t q = 0; q < scene.builder.Last().ui.QuadCount(); ++q)
      if (!IsGlyph(Corner(q))) out.push_back(q);
    return out;
  }
  size_t GlyphQuads() { return scene.builder.Last().ui.QuadCount() - ShapeQuads().size(); }
  // A white field showing this text in a label from its left edge, the scene started.
  InputField* StartWithField(const std::string& text) {
    Node* n = Img(canvasNode, "field", Color::White(), {500, 100})->GetNode();
    auto* field = n->AddComponent<InputField>();
    Text* label = Label(n, "");
    label->alignment = TextAlignment::MiddleLeft;
    field->SetTextComponent(label);
    field->SetText(text);
    scene.engine.StartScene();
    return field;
  }
  static Color ColourOf(const UiVertex& v) { return {v.rgba[0] / 255.0f, v.rgba[1] / 255.0f, v.rgba[2] / 255.0f, v.rgba[3] / 255.0f}; }
  static void ExpectColour(const UiVertex& v, Color c, const char* what) {
    EXPECT_NEAR(v.rgba[0], c.r * 255, 1) << what;
    EXPECT_NEAR(v.rgba[1], c.g * 255, 1) << what;
    EXPECT_NEAR(v.rgba[2], c.b * 255, 1) << what;
    EXPECT_NEAR(v.rgba[3], c.a * 255, 1) << what;
  }

  // Members are initialised in the order they are declared: the canvas node needs the scene, and
  // the canvas needs the node.
  rendertest::Scene scene;
  Node* canvasNode = scene.engine.Root()->AddChild("Canvas");
  Canvas* canvas = canvasNode->AddComponent<Canvas>();
  const Color red = Color::Hex(0xFF0000), blue = Color::Hex(0x0000FF), green = Color::Hex(0x00FF00);
};

TEST_F(UiBuilderTest, DrawsInTheAuthoredChildOrder) {
  Image* back = Img(canvasNode, "back", red);
  Image* inner = Img(back->GetNode(), "inner", green, {50, 50});
  Image* front = Img(canvasNode, "front", blue);
  Frame();
  ASSERT_EQ(ShapeQuads().size(), 3u);
  ExpectColour(Corner(0), red, "parent first");
  ExpectColour(Corner(1), green, "then its child");
  ExpectColour(Corner(2), blue, "then the next sibling");
  // Moving a node takes its children along, so the order becomes front, back, inner.
  back->GetNode()->SetAsLastSibling();
  Frame();
  ExpectColour(Corner(0), blue, "moved behind");
  ExpectColour(Corner(1), red, "moved to the front");
  // One goes by its node, the other by its component alone; either is enough to drop the quad,
  // which leaves back.
  inner->GetNode()->SetActive(false);
  front->SetEnabled(false);
  Frame();
  EXPECT_EQ(ShapeQuads().size(), 1u);
}

TEST_F(UiBuilderTest, CanvasesDrawBySortOrderThenHierarchy) {
  Img(canvasNode, "first", red);
  Node* second = scene.engine.Root()->AddChild("Second");
  Canvas* over = second->AddComponent<Canvas>();
  Img(second, "second", blue);
  Node* third = scene.engine.Root()->AddChild("Third");
  third->AddComponent<Canvas>();
  Img(third, "third", green);
  Frame();
  ExpectColour(Corner(0), red, "hierarchy order");
  ExpectColour(Corner(2), green, "hierarchy order");
  // The orders are now 5 for the first, -1 for the second and the default 0 for the third.
  canvas->sortOrder = 5;
  over->sortOrder = -1;
  Frame();
  ExpectColour(Corner(0), blue, "lowest order first");
  ExpectColour(Corner(1), green, "then order 0");
  ExpectColour(Corner(2), red, "highest last");
  third->SetActive(false);
  Frame();
  EXPECT_EQ(ShapeQuads().size(), 2u);
}

TEST_F(UiBuilderTest, TheCanvasIsLetterboxedOnOtherScreens) {
  Image* full = Img(canvasNode, "full", red);
  full->GetNode()->GetComponent<RectTransform>()->StretchToParent();
  Image* corner = Img(canvasNode, "corner", blue, {100, 100});
  auto* rt = corner->GetNode()->GetComponent<RectTransform>();
  rt->SetAnchors({0, 1}, {0, 1});
  rt->SetPivot({0, 1});
  const FrameDrawList& f = Frame(1920, 1080);
  // The tighter side sets the scale: 1080 / 1920 = 0.5625, so the canvas is 607.5 pixels wide and
  // starts at 656.25.
  const float k = 1080.0f / 1920, left = (1920 - 1080 * k) / 2;
  EXPECT_NEAR(Corner(0, 0).x, left, 1e-3f);
  EXPECT_NEAR(Corner(0, 0).y, 0, 1e-3f);
  EXPECT_NEAR(Corner(0, 2).x, 1920 - left, 1e-3f);
  EXPECT_NEAR(Corner(0, 2).y, 1080, 1e-3f);
  EXPECT_NEAR(Corner(1, 0).x, left, 1e-3f);
  EXPECT_NEAR(Corner(1, 2).x, left + 100 * k, 1e-3f);
  EXPECT_NEAR(Corner(1, 2).y, 100 * k, 1e-3f);
  ASSERT_EQ(f.ui.batches.size(), 1u);
  // The canvas spans 656.25 to 1263.75, which in whole pixels is 656 to 1264, a width of 608.
  EXPECT_EQ(f.ui.batches[0].scissor, (ScreenRect{656, 0, 608, 1080}));
}

// On a phone taller than the layout, a plain backdrop over the whole layout reaches the screen's
// top and foot; everything else keeps its place, and nothing is cut at the layout's edges.
TEST_F(UiBuilderTest, TallScreensCarryBackdropsToTheEdges) {
  Image* backdrop = Img(canvasNode, "backdrop", red);
  backdrop->GetNode()->GetComponent<RectTransform>()->StretchToParent();
  Image* card = Img(canvasNode, "card", blue, {1080, 1920});
  card->cornerRadius = 40;  // rounded: a card, not a backdrop
  const FrameDrawList& f = Frame(1170, 2532);
  // k is about 1.0833, so the layout is 2080 high and leaves (2532 - 2080) / 2 = 226 pixels above
  // and below. The card keeps those gaps and the backdrop fills them.
  const float k = 1170.0f / 1080, top = (2532 - 1920 * k) / 2;
  EXPECT_NEAR(Corner(0, 0).y, 0, 1e-3f);
  EXPECT_NEAR(Corner(0, 2).y, 2532, 1e-3f);
  EXPECT_NEAR(Corner(1, 0).y, top, 1e-2f);
  EXPECT_NEAR(Corner(1, 2).y, 2532 - top, 1e-2f);
  ASSERT_FALSE(f.ui.batches.empty());
  EXPECT_EQ(f.ui.batches[0].scissor, (ScreenRect{0, 0, 1170, 2532}));
}

TEST_F(UiBuilderTest, ControlsShowPressedAndUnpressableLooks) {
  const Color orange = Color::Hex(0xFF8A1F);
  Image* face = Img(canvasNode, "button", orange, {400, 200});
  auto* button = face->GetNode()->AddComponent<Button>();
  Img(face->GetNode(), "content", Color::White(), {40, 40});
  Img(face->GetNode(), "plate", Color::Black(), {40, 40})->fadesWhenDisabled = false;
  Text* label = Label(face->GetNode(), "GO");
  Frame();
  ExpectColour(Corner(0), orange, "normal");
  // Children follow their parent, so the face is quad 0, the content 1, the plate 2, and the
  // label's glyphs come last.
  const size_t labelQuad = scene.builder.Last().ui.QuadCount() - 1;
  EXPECT_EQ(Corner(labelQuad).rgba[3], 255);

  // The middle of the screen, where the button sits; the engine runs a frame so that the press
  // reaches the button.
  scene.engine.GetInput().PointerDown({540, 960});
  scene.engine.RunFrame(1.0 / 60);
  ASSERT_TRUE(button->IsHeld());
  Frame();
  const Color p = button->pressedColor;
  ExpectColour(Corner(0), Color{orange.r * p.r, orange.g * p.g, orange.b * p.b, 1}, "pressed");

  // The pointer was not released, and still the disabled look is the one that shows.
  button->interactable = false;
  Frame();
  ExpectColour(Corner(0), UiBuilder::kDisabledColor, "cannot be pressed");
  EXPECT_NEAR(Corner(1).rgba[3], 255 * UiBuilder::kDisabledContentAlpha, 1) << "its pictures fade";
  EXPECT_EQ(Corner(2).rgba[3], 255) << "but not the one its words are read against";
  EXPECT_EQ(Corner(labelQuad).rgba[3], 255) << "and its words keep their strength, to read against the grey face";
  (void)label;
}

TEST_F(UiBuilderTest, ASliderHandleShowsTheSlidersState) {
  Image* track = Img(canvasNode, "slider", blue, {600, 40});
  auto* slider = track->GetNode()->AddComponent<Slider>();
  Image* handle = Img(track->GetNode(), "handle", Color::White(), {60, 60});
  // The handle is an ordinary child picture; being named here is what makes it take the track's
  // look rather than fade like a button's content.
  slider->SetHandleRect(handle->GetNode()->GetComponent<RectTransform>());
  slider->interactable = false;
  Frame();
  ExpectColour(Corner(0), UiBuilder::kDisabledColor, "track");
  ExpectColour(Corner(1), UiBuilder::kDisabledColor, "handle");
}

TEST_F(UiBuilderTest, ABannerFadesWhatItCarries) {
  Node* bannerNode = Rect(canvasNode, "banner", {800, 200});
  auto* banner = bannerNode->AddComponent<TextBanner>(BannerTiming{0.2f, 1.0f, 0.4f});
  Label(bannerNode, "K.O.", 120);
  scene.engine.StartScene();
  Frame();
  EXPECT_EQ(GlyphQuads(), 0u) << "not shown before it plays";
  banner->Play();
  // Half a second is past the 0.2 s of coming in and within the 1.0 s of staying, so the words are
  // at full strength.
  scene.engine.RunFrame(0.5);
  Frame();
  ASSERT_EQ(GlyphQuads(), 4u);
  EXPECT_EQ(Corner(0).rgba[3], 255);
  scene.engine.RunFrame(0.9);  // halfway through the fade
  Frame();
  ASSERT_GT(GlyphQuads(), 0u);
  // The clock is at 0.5 + 0.9 = 1.4 s; the fade began at 0.2 + 1.0 = 1.2 s and lasts 0.4 s, so
  // half the alpha is left, about 128 of 255.
  EXPECT_NEAR(Corner(0).rgba[3], 128, 3);
}

TEST_F(UiBuilderTest, ImagesFillAndRoundTheirCorners) {
  scene.pictures.Set("stripes", Picture::Blank(8, 8, Color::White()));
  Image* image = Img(canvasNode, "bar", red, {400, 100});
  image->sprite = "stripes";
  image->cornerRadius = 500;
  Frame();
  const UiVertex whole = Corner(0);
  EXPECT_FLOAT_EQ(whole.radius, 50) << "no more than half the short side";
  EXPECT_FLOAT_EQ(whole.halfWidth, 200);
  EXPECT_LT(whole.sweep, 0);

  image->SetFillAmount(0.25f);
  Frame();
  EXPECT_NEAR(Corner(0, 1).x - Corner(0, 0).x, 100, 1e-3f);
  EXPECT_FLOAT_EQ(Corner(0, 1).u, 0.25f) << "a quarter of the picture";
  EXPECT_FLOAT_EQ(Corner(0).halfWidth, 200) << "the corners stay those of the whole bar";

  image->fillMethod = FillMethod::Vertical;
  Frame();
  // A quarter of 100 is 25, and the picture's v starts at 0.75, so the lowest quarter of the
  // picture is shown, not the whole squeezed.
  EXPECT_NEAR(Corner(0, 2).y - Corner(0, 0).y, 25, 1e-3f);
  EXPECT_NEAR(Corner(0, 2).y, 960 + 50, 1e-3f) << "filled from the bottom";
  EXPECT_FLOAT_EQ(Corner(0, 0).v, 0.75f);

  image->fillMethod = FillMethod::Radial;
  Frame();
  // A radial fill keeps the full quad, 400 wide, and leaves the cut to the sweep.
  EXPECT_FLOAT_EQ(Corner(0).sweep, 0.25f);
  EXPECT_NEAR(Corner(0, 1).x - Corner(0, 0).x, 400, 1e-3f);

  image->SetFillAmount(0);
  Frame();
  EXPECT_TRUE(ShapeQuads().empty());
}

TEST_F(UiBuilderTest, BatchesBreakOnlyWherePicturesChange) {
  scene.pictures.Set("flag", Picture::Blank(4, 4, Color::White()));
  for (int i = 0; i < 5; ++i) Label(Img(canvasNode, "panel", red)->GetNode(), "AB");
  Frame();
  EXPECT_EQ(scene.builder.Last().ui.batches.size(), 1u);
  Image* a = Img(canvasNode, "a", Color::White());
  a->sprite = "flag";
  // The two pictures end up side by side after two panels, so the quads run as plain, picture,
  // plain: 2 x 3, 2 and 3 x 3 of them, since a panel is one shape and two glyphs.
  a->GetNode()->SetSiblingIndex(2);
  Image* b = Img(canvasNode, "b", Color::White());
  b->sprite = "flag";
  b->GetNode()->SetSiblingIndex(3);
  const FrameDrawList& f = Frame();
  ASSERT_EQ(f.ui.batches.size(), 3u);
  EXPECT_EQ(f.ui.batches[1].texture, UiTexture::Picture);
  EXPECT_EQ(f.ui.batches[1].picture, scene.pictures.Find("flag"));
  EXPECT_EQ(f.ui.batches[1].quadCount, 2u);
  size_t total = 0;
  for (const UiBatch& batch : f.ui.batches) {
    // Batches must follow one another without gap or overlap: they start at 0, 6 and 8, and add up
    // to 17.
    EXPECT_EQ(batch.firstQuad, total);
    total += batch.quadCount;
  }
  EXPECT_EQ(total, f.ui.QuadCount());
}

TEST_F(UiBuilderTest, MissingPicturesAndFontsAreToldOnceAndDrawnPlainly) {
  std::vector<std::string> warnings;
  scene.engine.Log().Subscribe([&](const std::string& m, const std::string&, LogType t) {
    if (t == LogType::Warning) warnings.push_back(m);
  });
  Image* image = Img(canvasNode, "icon", red);
  image->sprite = "no-such-picture";
  Text* label = Label(image->GetNode(), "HI");
  label->font = "Comic";
  Frame();
  Frame();
  ASSERT_EQ(warnings.size(), 2u);
  EXPECT_NE(warnings[0].find("no-such-picture"), std::string::npos);
  EXPECT_NE(warnings[1].find("Comic"), std::string::npos);
  // The picture falls back to a plain shape and the label to a font that is there, so both still
  // fit in one batch.
  EXPECT_EQ(ShapeQuads().size(), 1u);
  EXPECT_EQ(GlyphQuads(), 2u);
  EXPECT_EQ(scene.builder.Last().ui.batches.size(), 1u);
}

TEST_F(UiBuilderTest, GlyphsCarryTheirFieldEdgesAndOutline) {
  Text* label = Label(Rect(canvasNode, "box", {600, 200}), "HI HI", 100);
  Frame();
  ASSERT_EQ(GlyphQuads(), 4u) << "spaces draw nothing";
  // Copied by value, since the next Frame() rebuilds the list that Corner() refers into.
  const UiVertex plain = Corner(0);
  EXPECT_GT(plain.fieldSoftness, 0);
  EXPECT_FLOAT_EQ(plain.fieldEdge, GlyphAtlas::kOnEdge / 255.0f);
  EXPECT_FLOAT_EQ(plain.outlineEdge, plain.fieldEdge) << "no outline";
  label->outline = true;
  label->outlineColor = Color::Hex(0x112233);
  Frame();
  const UiVertex outlined = Corner(0);
  // The field falls off away from the letter, so an outline outside it has a lower edge value.
  EXPECT_LT(outlined.outlineEdge, outlined.fieldEdge);
  EXPECT_EQ(outlined.outlineRgba[2], 0x33);
  EXPECT_GT(outlined.x, plain.x - 100) << "the quad grows by the outline only";
  EXPECT_LT(outlined.x, plain.x);
  // Twice the size on screen: half the smoothing in field units, so edges stay one pixel wide.
  const float softness = outlined.fieldSoftness;
  label->fontSize = 200;
  Frame();
  EXPECT_NEAR(Corner(0).fieldSoftness, softness / 2, 1e-4f);
}

TEST_F(UiBuilderTest, TheFocusedFieldShowsABlinkingCaretAfterItsText) {
  InputField* field = StartWithField("12");
  Frame();
  EXPECT_EQ(ShapeQuads().size(), 1u) << "no caret without the focus";
  ASSERT_TRUE(field->Focus());
  field->CaretEnd();  // nothing selected
  Frame();
  const std::vector<size_t> shapes = ShapeQuads();
  // The field is quad 0, the two glyphs 1 and 2, the caret 3.
  ASSERT_EQ(shapes.size(), 2u);
  const size_t caret = shapes[1];
  EXPECT_GT(caret, 2u) << "drawn after the glyphs";
  const size_t lastGlyph = caret - 1;
  EXPECT_GT(Corner(caret, 0).x, Corner(lastGlyph, 0).x);
  // Half a second later the caret is in its dark part of the blink.
  scene.engine.RunFrame(0.7);
  Frame();
  EXPECT_EQ(ShapeQuads().size(), 1u);
  scene.engine.RunFrame(0.4);
  Frame();
  EXPECT_EQ(ShapeQuads().size(), 2u);
  // An empty focused field still shows where typing goes.
  field->SetText("");
  Frame();
  EXPECT_EQ(GlyphQuads(), 0u);
  EXPECT_EQ(ShapeQuads().size(), 2u);
}

TEST_F(UiBuilderTest, TheSelectedTextOfAFocusedFieldLiesOnABandUnderItsLetters) {
  InputField* field = StartWithField("12");
  ASSERT_TRUE(field->Focus());  // selects the whole text
  Frame();
  const std::vector<size_t> shapes = ShapeQuads();
  ASSERT_EQ(shapes.size(), 3u) << "the field, the band and the caret";
  const size_t band = shapes[1];
  ASSERT_EQ(GlyphQuads(), 2u);
  EXPECT_EQ(band, 1u) << "under the letters";
  float left = Corner(band, 0).x, right = left;
  for (int k = 1; k < 4; ++k) {
    left = std::min(left, Corner(band, k).x);
    right = std::max(right, Corner(band, k).x);
  }
  for (size_t glyph = band + 1; glyph < band + 3; ++glyph) {
    EXPECT_LE(left, Corner(glyph, 0).x + 2);
    EXPECT_GE(right, Corner(glyph, 0).x);
  }
  field->CaretEnd();
  Frame();
  EXPECT_EQ(ShapeQuads().size(), 2u) << "nothing selected, no band";
}

TEST_F(UiBuilderTest, LabelsAreLaidOutAgainOnlyWhenTheyChange) {
  Node* box = Rect(canvasNode, "box", {600, 200});
  Text* label = Label(box, "SCORE 10");
  Frame();
  // The counter has already counted the first layout, so the test compares against this value, not
  // against zero.
  const uint64_t first = scene.builder.Ui().Relayouts();
  Frame();
  Frame();
  EXPECT_EQ(scene.builder.Ui().Relayouts(), first);
  label->text = "SCORE 11";
  Frame();
  EXPECT_EQ(scene.builder.Ui().Relayouts(), first + 1);
  // The label is stretched to its box, so a new box size gives it a new width with the same text.
  box->GetComponent<RectTransform>()->SetSizeDelta({300, 200});
  Frame();
  EXPECT_EQ(scene.builder.Ui().Relayouts(), first + 2);
}

TEST_F(UiBuilderTest, OddValuesDrawNothingOrSomethingSane) {
  Img(canvasNode, "flat", red, {0, 100});
  Image* nan = Img(canvasNode, "nan", Color{NAN, 2, -1, 1});
  Label(Rect(canvasNode, "empty", {100, 100}), "");
  Frame();
  // The picture without width and the empty label give no quad, so the one left is the picture
  // with the odd colour: NaN and -1 become 0, and 2 becomes 255.
  ASSERT_EQ(ShapeQuads().size(), 1u);
  EXPECT_EQ(Corner(0).rgba[0], 0);
  EXPECT_EQ(Corner(0).rgba[1], 255);
  EXPECT_EQ(Corner(0).rgba[2], 0);
  // An alpha of NaN counts as invisible, so the quad is left out rather than drawn with some
  // alpha.
  nan->color.a = NAN;
  Frame();
  EXPECT_TRUE(ShapeQuads().empty());
  const FrameDrawList& none = scene.builder.Build(scene.engine, 0, 0);
  EXPECT_TRUE(none.ui.vertices.empty());
}

}  // namespace
}  // namespace td
