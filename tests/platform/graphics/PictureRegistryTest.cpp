/*
 * Checks how named pictures are stored, painted on demand and drawn. The registry holds either a
 * finished picture or a painter waiting for its turn; Find finishes a waiting one at once, while
 * PaintNext and PaintSlice work through the queue step by step. The painter tests compare its
 * pixels with a reference computed independently, by sampling or by painting the same thing
 * another way. PaintBusyPicture joins the two halves: it is painted once whole and once in bands,
 * and the bytes must agree.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/graphics/PicturePainter.h"
#include "platform/graphics/PictureRegistry.h"

namespace td {
namespace {

TEST(PictureRegistryTest, ReplacingKeepsTheEntryAndCountsVersions) {
  PictureRegistry r;
  EXPECT_EQ(r.Find("flag"), nullptr);
  const uint64_t g0 = r.Generation();
  ASSERT_TRUE(r.Set("flag", Picture::Blank(2, 2, Color::White())));
  // This pointer is kept across the next Set on purpose: replacing a picture must change the entry
  // in place, with the same address and id and a higher version, so that a holder can notice the
  // change by its version.
  const PictureRegistry::Entry* e = r.Find("flag");
  ASSERT_NE(e, nullptr);
  const uint32_t id = e->id;
  EXPECT_EQ(e->version, 1u);
  ASSERT_TRUE(r.Set("flag", Picture::Blank(3, 1)));
  EXPECT_EQ(r.Find("flag"), e) << "the same entry, where the renderer holds it";
  EXPECT_EQ(e->id, id);
  EXPECT_EQ(e->version, 2u);
  EXPECT_EQ(e->picture.width, 3);
  // Two pictures were set since g0 was read, so the generation must have risen by at least two; a
  // single step would mean that one Set went uncounted.
  EXPECT_GT(r.Generation(), g0 + 1);
  ASSERT_TRUE(r.Set("other", Picture::Blank(1, 1)));
  EXPECT_NE(r.Find("other")->id, id);
  EXPECT_TRUE(r.Remove("flag"));
  EXPECT_FALSE(r.Remove("flag"));
  EXPECT_EQ(r.Find("flag"), nullptr);
  EXPECT_EQ(r.Count(), 1u);
}

TEST(PictureRegistryTest, APainterPaintsWhenFirstLookedUpOrNextInLineAndOnlyOnce) {
  PictureRegistry r;
  std::vector<std::string> painted;
  // Makes a painter that logs its name when it runs, which is how the test sees when and in what
  // order painting happens. Name and side are captured by value because the painter runs after
  // this call has returned; the log is shared by reference.
  auto painter = [&](std::string name, int side) {
    return [&painted, name, side] {
      painted.push_back(name);
      return Picture::Blank(side, side, Color::White());
    };
  };
  r.SetPainter("a", painter("a", 2));
  r.SetPainter("b", painter("b", 3));
  r.SetPainter("c", painter("c", 4));
  // A side of 0 gives a picture without pixels, which the registry refuses, but only once it has
  // been painted.
  r.SetPainter("bad", painter("bad", 0));
  EXPECT_TRUE(r.Has("b"));
  EXPECT_EQ(r.Count(), 4u);
  EXPECT_TRUE(painted.empty()) << "nothing is painted when it is added";
  const uint64_t g = r.Generation();
  // Looking "b" up paints it ahead of "a", which was added first.
  const PictureRegistry::Entry* b = r.Find("b");
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->picture.width, 3);
  EXPECT_EQ(b->version, 1u);
  EXPECT_EQ(r.Generation(), g) << "painting is no replacement: a still screen stays still";
  EXPECT_EQ(r.Find("b"), b);
  ASSERT_TRUE(r.Set("c", Picture::Blank(5, 5)));  // a picture set over a waiting painter wins
  // Two are left in line, "a" and "bad", since "b" is painted and "c" lost its painter to Set.
  // Painting "bad" still returns true: the result tells that a painter ran, not that its picture
  // was accepted.
  EXPECT_TRUE(r.PaintNext());
  EXPECT_TRUE(r.PaintNext());
  EXPECT_FALSE(r.PaintNext());
  EXPECT_EQ(painted, (std::vector<std::string>{"b", "a", "bad"}));
  EXPECT_EQ(r.Find("c")->picture.width, 5);
  EXPECT_EQ(r.Find("bad"), nullptr) << "a painted picture that cannot be shown leaves its name unknown";
  EXPECT_EQ(r.Unpainted(), 0u);
  r.SetPainter("a", painter("a2", 6));
  // The version goes on from the 1 of the first painting, although the new picture is painted only
  // by this lookup.
  EXPECT_EQ(r.Find("a")->version, 2u) << "a new painter replaces the picture";
  EXPECT_EQ(r.Find("a")->picture.width, 6);
}

TEST(PictureRegistryTest, PicturesThatCannotBeShownAreRefusedWithAReason) {
  Picture short_ = Picture::Blank(4, 4);
  // A 4 by 4 picture needs 64 bytes; this one has 63.
  short_.rgba.pop_back();
  Picture huge;
  huge.width = PictureRegistry::kMaxSide + 1;
  huge.height = 1;
  // The pixel bytes match the size, so the side length is the only reason left to refuse it.
  huge.rgba.resize(size_t(huge.width) * 4);
  const struct {
    const char* name;
    Picture picture;
    const char* says;
  } cases[] = {
      {"short", short_, "pixels"},
      {"huge", huge, "1..2048"},
      {"empty", Picture{}, "1..2048"},
      {"", Picture::Blank(1, 1), "name"},
  };
  PictureRegistry r;
  // Gives the first case a picture to lose: its refused Set uses the same name, and the one-pixel
  // picture must survive it.
  r.Set("short", Picture::Blank(1, 1, Color::Black()));
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(r.Set(c.name, c.picture, &error)) << c.name;
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
  }
  // The picture that was there stays.
  ASSERT_NE(r.Find("short"), nullptr);
  EXPECT_EQ(r.Find("short")->picture.width, 1);
  EXPECT_EQ(Picture::Blank(0, 5).rgba.size(), 0u);
}

// Pixels are stored row by row, four bytes each, with alpha last. In a picture 40 wide, pixel (1,
// 2) has its alpha at (2 * 40 + 1) * 4 + 3 = 327. There is no range check, so x and y must lie
// inside the picture.
uint8_t Alpha(const Picture& p, int x, int y) { return p.rgba[(size_t(y) * p.width + x) * 4 + 3]; }

// Pixels a shape settles without sampling must come out as sixteen samples would have made them:
// every pixel of shapes at odd fractional places against a sampled reference of the same shape.
TEST(PicturePainterTest, ALayerDrawnOverAPictureBlendsAsAShapeOfItsColourWould) {
  // Every level of an opaque layer, and a few translucent ones, over backgrounds of all kinds.
  for (Color under : {Color{0, 0, 0, 0}, Color{0.2f, 0.5f, 0.9f, 0.4f}, Color{1, 1, 1, 1}}) {
    Picture layer = Picture::Blank(256, 2);
    for (int q = 0; q < 256; ++q) {
      // Row 0 is opaque and takes red through all 256 levels, green backwards and blue in steps of
      // 7 that wrap within a byte (q = 100 gives 700, stored as 188). Row 1 is translucent, with q
      // as both red and alpha, so it covers every alpha from 0 to 255.
      const uint8_t opaque[4] = {uint8_t(q), uint8_t(255 - q), uint8_t(q * 7), 255};
      const uint8_t translucent[4] = {uint8_t(q), 40, 200, uint8_t(q)};
      std::copy(opaque, opaque + 4, &layer.rgba[q * 4]);
      std::copy(translucent, translucent + 4, &layer.rgba[(256 + q) * 4]);
    }
    Picture drawn = Picture::Blank(256, 2, under);
    PicturePainter(drawn).Draw(layer, 0, 0);
    Picture painted = Picture::Blank(256, 2, under);
    PicturePainter p(painted);
    for (int y = 0; y < 2; ++y)
      for (int x = 0; x < 256; ++x) {
        const uint8_t* q = &layer.rgba[(y * 256 + x) * 4];
        // Each layer pixel becomes a rectangle covering exactly one pixel, so no edge smoothing
        // enters the comparison. Alpha 0 is skipped, which means Draw must leave the background
        // there untouched to match byte for byte.
        if (q[3]) p.FillRect({float(x), float(y)}, {x + 1.0f, y + 1.0f}, {q[0] / 255.0f, q[1] / 255.0f, q[2] / 255.0f, q[3] / 255.0f});
      }
    ASSERT_EQ(drawn.rgba, painted.rgba);
    // Only row 0 is compared here, the opaque one; it must arrive unchanged over every background.
    EXPECT_TRUE(std::equal(layer.rgba.begin(), layer.rgba.begin() + 256 * 4, drawn.rgba.begin())) << "opaque pixels replace";
  }
}

TEST(PicturePainterTest, SettledPixelsMatchSampledCoverage) {
  struct Shape {
    const char* what;
    std::function<void(PicturePainter&)> paint;
    std::function<bool(float, float)> inside;
  };
  // Tells whether a point is inside by its distance to the rectangle shrunk by r on each side. In
  // a box from 0 to 10 with r = 3, (1, 1) is nearest to (3, 3) at squared distance 8, within 9;
  // (0.5, 0.5) is at 12.5 and outside. With r = 0 only the box test counts. The radius must not
  // exceed half the shorter side, or clamp would get its bounds in the wrong order.
  auto rounded = [](Vec2 lo, Vec2 hi, float r) {
    return [=](float x, float y) {
      if (x < lo.x || x >= hi.x || y < lo.y || y >= hi.y) return false;
      const float dx = x - std::clamp(x, lo.x + r, hi.x - r), dy = y - std::clamp(y, lo.y + r, hi.y - r);
      return dx * dx + dy * dy <= r * r;
    };
  };
  auto ring = [](Vec2 c, float outer, float inner) {
    return [=](float x, float y) {
      const float d2 = (x - c.x) * (x - c.x) + (y - c.y) * (y - c.y);
      return d2 <= outer * outer && d2 >= inner * inner;
    };
  };
  // Counts the edges that a ray to the right of the point crosses, flipping the answer at each. An
  // edge counts only when its ends lie on different sides of y, which also leaves out level edges
  // and so keeps the division from dividing by zero.
  auto evenOdd = [](std::vector<Vec2> pts) {
    return [pts](float x, float y) {
      bool in = false;
      for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
        const Vec2 a = pts[i], b = pts[j];
        if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) in = !in;
      }
      return in;
    };
  };
  // A self-crossing star (its middle a hole by the even-odd rule) and a concave notch with an
  // edge along a pixel line.
  const std::vector<Vec2> star{{24, 2.5f}, {37.3f, 43}, {2.6f, 17.8f}, {45.4f, 17.8f}, {10.7f, 43}};
  const std::vector<Vec2> notch{{3, 3}, {44.5f, 3}, {44.5f, 40}, {24, 20.25f}, {3, 40}};
  // Each shape is paired with its own inside test. The pill asks for a radius of 40 on a height of
  // 12.5, and its reference uses 6.25: the painter has to cut the radius down to half the shorter
  // side.
  const Shape shapes[] = {
      {"star", [&](PicturePainter& p) { p.FillPolygon(star, Color::White()); }, evenOdd(star)},
      {"notch", [&](PicturePainter& p) { p.FillPolygon(notch, Color::White()); }, evenOdd(notch)},
      {"rect", [](PicturePainter& p) { p.FillRect({3.3f, 2.75f}, {40.6f, 31}, Color::White()); }, rounded({3.3f, 2.75f}, {40.6f, 31}, 0)},
      {"rounded rect", [](PicturePainter& p) { p.FillRoundedRect({2.2f, 4.5f}, {45.7f, 40.1f}, 9.3f, Color::White()); },
       rounded({2.2f, 4.5f}, {45.7f, 40.1f}, 9.3f)},
      {"pill", [](PicturePainter& p) { p.FillRoundedRect({5, 10.25f}, {44, 22.75f}, 40, Color::White()); },
       rounded({5, 10.25f}, {44, 22.75f}, 6.25f)},
      {"ring", [](PicturePainter& p) { p.FillRing({24.4f, 23.7f}, 19.2f, 8.6f, Color::White()); }, ring({24.4f, 23.7f}, 19.2f, 8.6f)},
      {"disc", [](PicturePainter& p) { p.FillCircle({20, 21.5f}, 13.01f, Color::White()); }, ring({20, 21.5f}, 13.01f, 0)},
  };
  for (const Shape& shape : shapes) {
    Picture pic = Picture::Blank(48, 48);
    PicturePainter painter(pic);
    shape.paint(painter);
    int wrong = 0;
    for (int y = 0; y < 48; ++y)
      for (int x = 0; x < 48; ++x) {
        int hits = 0;
        for (int sy = 0; sy < 4; ++sy)
          for (int sx = 0; sx < 4; ++sx) hits += shape.inside(x + (sx + 0.5f) / 4, y + (sy + 0.5f) / 4);
        // Samples sit at 1/8, 3/8, 5/8 and 7/8 of the pixel each way. The shapes are opaque white
        // on an empty picture, so alpha is the coverage itself: 8 hits of 16 make 127.5, rounded
        // to 128. No deviation is allowed, not even by one level.
        wrong += Alpha(pic, x, y) != static_cast<uint8_t>(std::lround(hits / 16.0f * 255));
      }
    EXPECT_EQ(wrong, 0) << shape.what;
  }
}

TEST(PicturePainterTest, ShapesCoverTheirPixelsWithSmoothEdges) {
  Picture p = Picture::Blank(40, 40);
  PicturePainter paint(p);
  paint.FillRect({10, 10}, {20.5f, 20}, Color::Hex(0xFF0000));
  EXPECT_EQ(Alpha(p, 15, 15), 255);
  EXPECT_EQ(p.rgba[(15 * 40 + 15) * 4], 255);
  EXPECT_EQ(Alpha(p, 9, 15), 0);
  EXPECT_NEAR(Alpha(p, 20, 15), 128, 1) << "half a pixel covered";

  Picture c = Picture::Blank(64, 64);
  PicturePainter(c).FillCircle({32, 32}, 20, Color::White());
  double area = 0;
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) area += Alpha(c, x, y) / 255.0;
  // The summed coverage approximates the area of a circle of radius 20, about 1257 pixels.
  EXPECT_NEAR(area, kPi * 400, 8);

  // Over what is there: half-transparent blue over opaque red is a purple that stays opaque.
  PicturePainter(p).FillRect({10, 10}, {20, 20}, Color::Hex(0x0000FF, 0.5f));
  EXPECT_EQ(Alpha(p, 15, 15), 255);
  EXPECT_NEAR(p.rgba[(15 * 40 + 15) * 4], 128, 1);
  EXPECT_NEAR(p.rgba[(15 * 40 + 15) * 4 + 2], 128, 1);

  // A star has its points and a hole-free middle; shapes off the picture do no harm.
  Picture s = Picture::Blank(64, 64);
  PicturePainter star(s);
  // The outer radius 30 puts the top tip at y = 2, since rows count downwards from the top.
  star.FillStar({32, 32}, 30, 12, 5, Color::White());
  EXPECT_EQ(Alpha(s, 32, 32), 255);
  EXPECT_EQ(Alpha(s, 32, 10), 255) << "the top point";
  EXPECT_GT(Alpha(s, 32, 3), 0) << "near its tip";
  EXPECT_EQ(Alpha(s, 8, 8), 0) << "between points";
  star.FillCircle({-100, -100}, 10, Color::White());
  // Sticks out to the right and below: the part inside must still be painted, up to the last
  // corner pixel.
  star.FillRect({60, 60}, {1000, 1000}, Color::White());
  EXPECT_EQ(Alpha(s, 63, 63), 255);
}

}  // namespace
}  // namespace td

namespace td {
namespace {

// A picture painted in overlapping, translucent shapes of every kind and with a layer drawn over
// it at an offset: what a band painter may paint.
void PaintBusyPicture(PicturePainter& p) {
  // Runs once for a whole picture but once per band otherwise, each time with a painter limited to
  // its rows. So it has to issue the same shapes on every call and keep nothing between calls.
  p.FillRoundedRect({0, 0}, {90, 70}, 11.5f, Color{0.2f, 0.3f, 0.8f, 1});
  p.FillCircle({40.3f, 33.1f}, 21.7f, Color{1, 0.8f, 0.1f, 0.6f});
  p.FillRing({60, 20}, 18, 7.5f, Color::White());
  p.FillStar({25, 50}, 19, 8, 5, Color{0.9f, 0.1f, 0.2f, 0.8f});
  p.FillRect({5.5f, 31.25f}, {88, 33.75f}, Color::Black());
  Picture layer = Picture::Blank(90, 70);
  // The layer is drawn three rows up, so picture row y shows layer row y + 3, and the layer's own
  // painter needs the band's rows shifted by 3. Without the shift, the last three rows of each
  // band would miss their part of the circle.
  PicturePainter l(layer, p.FirstRow() + 3, p.EndRow() + 3);
  l.FillCircle({45, 40}, 30, Color{0.1f, 0.9f, 0.5f, 0.5f});
  p.Draw(layer, -4, -3);
}

// Folds the bytes into one number, in order, so a mismatch prints two numbers instead of 25,200
// bytes. The multiplication is meant to wrap, which unsigned arithmetic defines.
uint64_t Fnv1a(const std::vector<uint8_t>& bytes) {
  uint64_t h = 1469598103934665603ull;
  for (uint8_t b : bytes) h = (h ^ b) * 1099511628211ull;
  return h;
}

TEST(PictureRegistryTest, APictureInBandsIsTheVeryPictureOfOneGo) {
  Picture once = Picture::Blank(90, 70);
  PicturePainter whole(once);
  PaintBusyPicture(whole);
  // Guards the comparison below: two blank pictures would also be equal.
  ASSERT_GT(std::count_if(once.rgba.begin(), once.rgba.end(), [](uint8_t b) { return b != 0; }), 1000);
  PictureRegistry r;
  r.SetPainter("busy", 90, 70, PaintBusyPicture);
  int slices = 0;
  while (r.Waiting("busy")) {
    ASSERT_TRUE(r.PaintSlice());
    // Ends the test if painting never finishes, instead of looping for ever.
    ASSERT_LT(++slices, 10);
  }
  // Rounds up, so a last band with fewer rows counts as a slice: with bands of 32 rows, 70 rows
  // would take (70 + 31) / 32 = 3.
  EXPECT_EQ(slices, (70 + PictureRegistry::kBandRows - 1) / PictureRegistry::kBandRows);
  ASSERT_NE(r.Find("busy"), nullptr);
  EXPECT_EQ(Fnv1a(r.Find("busy")->picture.rgba), Fnv1a(once.rgba));
  EXPECT_EQ(r.Find("busy")->version, 1u);
  EXPECT_FALSE(r.PaintSlice());
}

TEST(PictureRegistryTest, SlicesGoToTheWantedPictureFirstAndFinishEachBandedOneBeforeTheNext) {
  PictureRegistry r;
  std::vector<std::string> order;
  // Logs the name together with the first row of the band, so "old0" is the first slice of "old".
  auto band = [&order](std::string name) {
    return [&order, name](PicturePainter& p) {
      order.push_back(name + std::to_string(p.FirstRow()));
      p.Fill(Color::White());
    };
  };
  const int rows = PictureRegistry::kBandRows;
  r.SetPainter("old", 4, rows * 2, band("old"));
  r.SetPainter("small", [&order] {
    order.push_back("small");
    return Picture::Blank(2, 2);
  });
  // One row more than a band, which forces a second slice of a single row.
  r.SetPainter("new", 4, rows + 1, band("new"));
  r.SetPainter("tooBig", PictureRegistry::kMaxSide + 1, 1, band("tooBig"));
  r.Want("nothing");  // nothing to paint under that name: no harm
  EXPECT_TRUE(r.PaintSlice());
  r.Want("new");
  r.Want("new");
  while (r.PaintSlice()) ASSERT_LT(order.size(), 20u);
  // "old" had started, yet "new" overtakes it once wanted and keeps the turn for both its bands;
  // then "old" goes on at its second band without repeating the first. Wanting "new" twice does
  // not paint it twice. "tooBig" is absent because its size is refused before its painter runs.
  EXPECT_EQ(order, (std::vector<std::string>{"old0", "new0", "new" + std::to_string(rows), "old" + std::to_string(rows), "small"}));
  EXPECT_FALSE(r.Has("tooBig")) << "a picture that cannot be shown leaves its name unknown";
  EXPECT_EQ(r.Unpainted(), 0u);
}

TEST(PictureRegistryTest, LookingUpAPictureHalfPaintedInBandsFinishesIt) {
  PictureRegistry r;
  r.SetPainter("busy", 90, 70, PaintBusyPicture);
  ASSERT_TRUE(r.PaintSlice());
  EXPECT_TRUE(r.Waiting("busy"));
  // One band is done and the lookup has to paint the remaining ones before it returns; the
  // comparison below shows that no row is skipped.
  const PictureRegistry::Entry* e = r.Find("busy");
  ASSERT_NE(e, nullptr);
  EXPECT_FALSE(r.Waiting("busy"));
  Picture once = Picture::Blank(90, 70);
  PicturePainter whole(once);
  PaintBusyPicture(whole);
  EXPECT_EQ(e->picture.rgba, once.rgba);
  // A picture set over one half painted wins, and its painter is gone.
  r.SetPainter("other", 8, 80, [](PicturePainter& p) { p.Fill(Color::White()); });
  ASSERT_TRUE(r.PaintSlice());
  ASSERT_TRUE(r.Set("other", Picture::Blank(1, 1)));
  // The 79 rows or fewer still open for "other" are dropped, not painted over the new picture.
  EXPECT_FALSE(r.PaintSlice());
  EXPECT_EQ(r.Find("other")->picture.width, 1);
}

}  // namespace
}  // namespace td
