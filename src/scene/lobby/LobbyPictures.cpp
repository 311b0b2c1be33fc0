// The lobby's icons: currencies, rank, boosters, tabs and the padlock, drawn in code.
#include <array>
#include <cmath>
#include <string>

#include "platform/graphics/PicturePainter.h"
#include "platform/graphics/PictureRegistry.h"
#include "scene/lobby/PanelsLobbyBuild.h"
#include "ui/Theme.h"

namespace td::panels {

namespace {
// The side of each square picture. The shapes below use literal pixel positions made for 128, with
// y growing downwards, and only some centres follow kC, so a new size here would not scale the
// drawings.
constexpr int kS = 128;
constexpr float kC = kS / 2.0f;

// Facets are laid over the full outline, so the order matters: the crown and the left facet cover
// parts of it, and what stays uncovered is the darker right side.
Picture Gem() {
  Picture pic = Picture::Blank(kS, kS);
  PicturePainter p(pic);
  const std::array<Vec2, 5> outline{{{24, 46}, {44, 22}, {84, 22}, {104, 46}, {64, 110}}};
  p.FillPolygon(outline, Color::Hex(0x1FA6D9));
  const std::array<Vec2, 3> crown{{{44, 22}, {84, 22}, {64, 46}}};
  p.FillPolygon(crown, Color::Hex(0x8FE3FF));
  const std::array<Vec2, 3> left{{{24, 46}, {64, 46}, {64, 110}}};
  p.FillPolygon(left, Color::Hex(0x46C6F2));
  const std::array<Vec2, 3> shine{{{50, 30}, {60, 30}, {48, 42}}};
  p.FillPolygon(shine, Color{1, 1, 1, 0.8f});
  return pic;
}

Picture Padlock() {
  Picture pic = Picture::Blank(kS, kS);
  PicturePainter p(pic);
  // The shackle is a whole ring from y 20 to 88. The body, painted next from y 56 down, hides its
  // lower half and leaves an arch.
  p.FillRing({kC, 54}, 34, 20, theme::kSilver);
  p.FillRoundedRect({22, 56}, {106, 118}, 14, theme::kGold);
  p.FillRoundedRect({22, 56}, {106, 70}, 6, Color::Hex(0xFFE08A));
  const Color keyhole = Color::Hex(0x5A3B00);
  p.FillCircle({kC, 82}, 9, keyhole);
  p.FillRect({60, 84}, {68, 104}, keyhole);
  return pic;
}

Picture Rank() {
  Picture pic = Picture::Blank(kS, kS);
  PicturePainter p(pic);
  // The last point repeats the first to close the shield. The inner shield is painted over it and
  // leaves the blue showing as a border, 10 pixels wide at the top and sides.
  const std::array<Vec2, 6> shield{{{14, 14}, {114, 14}, {114, 64}, {64, 120}, {14, 64}, {14, 14}}};
  p.FillPolygon(shield, theme::kBlue);
  const std::array<Vec2, 6> inner{{{24, 24}, {104, 24}, {104, 60}, {64, 106}, {24, 60}, {24, 24}}};
  p.FillPolygon(inner, Color::Hex(0x1F4FA8));
  return pic;
}

// "Goes to": the type has no arrow of its own.
Picture Arrow() {
  Picture pic = Picture::Blank(kS, kS);
  PicturePainter p(pic);
  p.FillRect({12, 54}, {84, 74}, Color::White());
  // The head starts at x 70, inside the shaft that ends at 84, so the two white shapes join
  // without a gap.
  const std::array<Vec2, 3> head{{{70, 28}, {118, 64}, {70, 100}}};
  p.FillPolygon(head, Color::White());
  return pic;
}

Picture Heart() {
  Picture pic = Picture::Blank(kS, kS);
  PicturePainter p(pic);
  const Color red = Color::Hex(0xFF4A5E);
  p.FillCircle({42, 46}, 28, red);
  p.FillCircle({86, 46}, 28, red);
  // Four points that make a triangle, as the tip is given twice. At y 56 the left circle reaches x
  // 15.8 or so, so the corners at 15 and 113 meet the round lobes almost exactly.
  const std::array<Vec2, 4> tip{{{15, 56}, {113, 56}, {64, 112}, {64, 112}}};
  p.FillPolygon(tip, red);
  p.FillCircle({36, 40}, 9, Color{1, 1, 1, 0.55f});
  return pic;
}

Picture Bolt() {
  Picture pic = Picture::Blank(kS, kS);
  PicturePainter p(pic);
  const std::array<Vec2, 6> bolt{{{74, 8}, {28, 72}, {60, 72}, {50, 120}, {100, 50}, {68, 50}}};
  p.FillPolygon(bolt, theme::kOrange);
  const std::array<Vec2, 4> light{{{70, 18}, {40, 64}, {52, 64}, {74, 26}}};
  p.FillPolygon(light, theme::kYellow);
  return pic;
}

// A stack of coins: income that piles up.
Picture CoinStack() {
  Picture pic = Picture::Blank(kS, kS);
  PicturePainter p(pic);
  // From the bottom coin up, so that each coin overlaps the one below it: y runs 100, 80, 60, 40,
  // and odd coins shift 6 pixels right to make the stack uneven.
  for (int i = 0; i < 4; ++i) {
    const float y = 100 - i * 20.0f;
    const float x = i % 2 ? 26 : 20;
    // The dark edge reaches 6 pixels lower than the gold face painted over it, which leaves a rim
    // under each coin.
    p.FillRoundedRect({x, y - 14}, {x + 82, y + 8}, 11, theme::kGoldDark);
    p.FillRoundedRect({x, y - 18}, {x + 82, y + 2}, 10, theme::kGold);
  }
  p.FillStar({61, 32}, 10, 4, 5, theme::kGoldLight);
  return pic;
}

Picture Bag() {
  Picture pic = Picture::Blank(kS, kS);
  PicturePainter p(pic);
  // The handle is a ring centred on the bag's top edge at y 42; the body covers the lower half.
  p.FillRing({kC, 42}, 26, 16, Color::White());
  p.FillRoundedRect({20, 42}, {108, 116}, 16, Color::White());
  p.FillRoundedRect({20, 42}, {108, 56}, 6, Color::Hex(0xDDE3EE));
  p.FillStar({kC, 84}, 18, 8, 5, theme::kOrange);
  return pic;
}

Picture Scroll() {
  Picture pic = Picture::Blank(kS, kS);
  PicturePainter p(pic);
  p.FillRoundedRect({22, 12}, {106, 118}, 12, Color::White());
  // Three rows centred at y 36, 64 and 92, each a green dot with a grey line beside it.
  for (int i = 0; i < 3; ++i) {
    const float y = 36 + i * 28.0f;
    p.FillCircle({40, y}, 8, theme::kGreen);
    p.FillRoundedRect({56, y - 5}, {94, y + 5}, 5, Color::Hex(0x8C96AD));
  }
  return pic;
}

Picture Fighter() {
  Picture pic = Picture::Blank(kS, kS);
  PicturePainter p(pic);
  p.FillRoundedRect({18, 78}, {110, 126}, 30, Color::White());
  p.FillCircle({kC, 46}, 30, Color::White());
  p.FillRoundedRect({34, 28}, {94, 40}, 6, theme::kRed);  // a headband
  return pic;
}

Picture Sword() {
  Picture pic = Picture::Blank(kS, kS);
  PicturePainter p(pic);
  // Drawn on a diagonal, tip at the top right.
  auto at = [](float along, float across) {
    const float s = std::sqrt(0.5f);
    return Vec2{20 + along * s + across * s, 108 - along * s + across * s};
  };
  const std::array<Vec2, 5> blade{{at(34, -9), at(118, -9), at(130, 0), at(118, 9), at(34, 9)}};
  p.FillPolygon(blade, Color::White());
  // The blade starts at 34 and the guard spans 28 to 36, so the guard must be painted after the
  // blade to cover its square end.
  const std::array<Vec2, 4> guard{{at(28, -26), at(36, -26), at(36, 26), at(28, 26)}};
  p.FillPolygon(guard, theme::kGold);
  const std::array<Vec2, 4> grip{{at(0, -6), at(28, -6), at(28, 6), at(0, 6)}};
  p.FillPolygon(grip, Color::Hex(0x8B5A2B));
  return pic;
}

Picture Trophy() {
  Picture pic = Picture::Blank(kS, kS);
  PicturePainter p(pic);
  // Handles, cup, stem and foot share this one white, so their overlaps merge into a single
  // silhouette; the star is the only part in another colour.
  const Color gold = Color::White();
  p.FillRing({28, 44}, 18, 10, gold);
  p.FillRing({100, 44}, 18, 10, gold);
  const std::array<Vec2, 4> cup{{{28, 18}, {100, 18}, {86, 72}, {42, 72}}};
  p.FillPolygon(cup, gold);
  p.FillCircle({kC, 64}, 22, gold);
  p.FillRect({56, 80}, {72, 100}, gold);
  p.FillRoundedRect({36, 98}, {92, 116}, 6, gold);
  p.FillStar({kC, 46}, 14, 6, 5, theme::kOrange);
  return pic;
}

// Three bars on a base line: how the practice goes.
Picture Chart() {
  Picture pic = Picture::Blank(kS, kS);
  PicturePainter p(pic);
  p.FillRoundedRect({18, 70}, {42, 108}, 5, theme::kYellow);
  p.FillRoundedRect({52, 44}, {76, 108}, 5, theme::kGreen);
  p.FillRoundedRect({86, 18}, {110, 108}, 5, Color::White());
  // The base line starts at y 108, exactly where the three bars end; a bar of another height
  // should change only its top.
  p.FillRoundedRect({12, 108}, {116, 118}, 4, Color::White());
  return pic;
}

// The marks of the progress grid, in ink so that they read on every cell colour.

Picture DotMark() {
  Picture pic = Picture::Blank(kS, kS);
  // The painter can be a temporary here, as its one call is finished before pic is returned.
  PicturePainter(pic).FillCircle({kC, kC}, 22, theme::kInk);
  return pic;
}

Picture HalfMark() {
  Picture pic = Picture::Blank(kS, kS);
  PicturePainter p(pic);
  p.FillRing({kC, kC}, 44, 34, theme::kInk);
  // The left half of a disc, as 25 points along its arc; the polygon's closing edge is the
  // vertical diameter.
  std::array<Vec2, 25> half{};
  for (size_t i = 0; i < half.size(); ++i) {
    // The angle runs from half a turn's middle, pi/2, to 3pi/2: point 0 is (64, 28), point 12 is
    // (28, 64) and point 24 is (64, 100). Dividing by size - 1 makes the last point reach the end,
    // and the cast keeps the division from being done in integers.
    const float a = 3.14159265f * (0.5f + static_cast<float>(i) / (half.size() - 1));
    // Radius 36 goes 2 pixels past the ring's inner edge at 34, so no seam shows between them.
    half[i] = {kC + 36 * std::cos(a), kC - 36 * std::sin(a)};
  }
  p.FillPolygon(half, theme::kInk);
  return pic;
}

Picture StarMark() {
  Picture pic = Picture::Blank(kS, kS);
  PicturePainter(pic).FillStar({kC, kC + 4}, 52, 22, 5, theme::kInk);
  return pic;
}

// Close: two crossed bars with rounded ends, drawn as one stroke each.
Picture Close() {
  Picture pic = Picture::Blank(kS, kS);
  PicturePainter p(pic);
  constexpr float kHalfLength = 38, kHalfWidth = 9;
  // A turn of 1 gives the bar from top left to bottom right, -1 the other diagonal. The minus sign
  // in across keeps it at right angles to along in both cases.
  for (const float turn : {1.0f, -1.0f}) {
    const Vec2 along{kHalfLength * std::sqrt(0.5f), turn * kHalfLength * std::sqrt(0.5f)};
    const Vec2 across{-turn * kHalfWidth * std::sqrt(0.5f), kHalfWidth * std::sqrt(0.5f)};
    const Vec2 c{kC, kC};
    const std::array<Vec2, 4> bar{{c - along - across, c + along - across, c + along + across, c - along + across}};
    p.FillPolygon(bar, Color::White());
    // The caps have the bar's half width as their radius, so they round its ends flush with its
    // sides; the glyph then reaches from about 28 to 100 on both axes.
    p.FillCircle(c - along, kHalfWidth, Color::White());
    p.FillCircle(c + along, kHalfWidth, Color::White());
  }
  return pic;
}

// Hands the registry the drawing function under a name, unless that name is already taken. What
// was there first stays, so building the lobby again replaces nothing.
template <class Draw>
void Put(const std::string& name, const Draw& draw) {
  PictureRegistry& registry = PictureRegistry::Shared();
  if (!registry.Has(name)) registry.SetPainter(name, draw);
}
}  // namespace

// BuildLobbyPanel calls this before it builds the parts that ask for these names. A new icon needs
// its name in PanelsLobbyBuild.h and a line here; kCoinSprite, which the lobby also uses, is not
// registered here.
void DrawLobbyPictures() {
  Put(kGemSprite, Gem);
  Put(kPadlockSprite, Padlock);
  Put(kRankSprite, Rank);
  Put(kHealthSprite, Heart);
  Put(kArrowSprite, Arrow);
  Put(kDamageSprite, Bolt);
  Put(kIncomeSprite, CoinStack);
  Put(kStoreSprite, Bag);
  Put(kQuestsSprite, Scroll);
  Put(kFightersSprite, Fighter);
  Put(kWeaponsSprite, Sword);
  Put(kModesSprite, Trophy);
  Put(kChartSprite, Chart);
  Put(kDotMarkSprite, DotMark);
  Put(kHalfMarkSprite, HalfMark);
  Put(kStarMarkSprite, StarMark);
  Put(kCloseSprite, Close);
}

}  // namespace td::panels
