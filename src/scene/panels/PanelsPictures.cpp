// The flags and the panels' own pictures, drawn in code.
#include <array>
#include <cmath>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "data/DataSO.h"
#include "platform/graphics/PicturePainter.h"
#include "platform/graphics/PictureRegistry.h"
#include "scene/panels/PanelsBuild.h"
#include "ui/Theme.h"

namespace td::panels {

namespace {

constexpr int kFlagW = 150, kFlagH = 100;

struct Box {
  float x, y, w, h;
  float Right() const { return x + w; }
  float Bottom() const { return y + h; }
};

void Stripes(PicturePainter& p, Box b, std::initializer_list<Color> colours, bool vertical) {
  const float n = static_cast<float>(colours.size());
  int i = 0;
  for (Color c : colours) {
    if (vertical)
      p.FillRect({b.x + b.w * i / n, b.y}, {b.x + b.w * (i + 1) / n, b.Bottom()}, c);
    else
      p.FillRect({b.x, b.y + b.h * i / n}, {b.Right(), b.y + b.h * (i + 1) / n}, c);
    ++i;
  }
}

// A Nordic cross: the vertical bar starts at hoistUnits of widthUnits, both bars barUnits wide.
void NordicCross(PicturePainter& p, Box b, float widthUnits, float heightUnits, float hoistUnits, float barUnits, Color c) {
  const float ux = b.w / widthUnits, uy = b.h / heightUnits;
  const float top = (heightUnits - barUnits) / 2;
  p.FillRect({b.x + hoistUnits * ux, b.y}, {b.x + (hoistUnits + barUnits) * ux, b.Bottom()}, c);
  p.FillRect({b.x, b.y + top * uy}, {b.Right(), b.y + (top + barUnits) * uy}, c);
}

// The blue of the union flag and of the flags that carry it.
constexpr Color kUnionBlue = Color::Hex(0x012169);

// The union flag in a box: saltires with the red displaced as on the real flag (the broad white
// uppermost next to the hoist), then the upright cross.
void UnionFlag(PicturePainter& p, Box b) {
  const Color red = Color::Hex(0xC8102E), white = Color::White();
  p.FillRect({b.x, b.y}, {b.Right(), b.Bottom()}, kUnionBlue);
  const float m = b.h / b.w;
  const float slant = std::sqrt(1 + m * m);
  const float x0 = b.x, y0 = b.y, x1 = b.Right(), y1 = b.Bottom();
  const float cx = b.x + b.w / 2, cy = b.y + b.h / 2;

  // White saltire: each diagonal a band clipped to the box.
  const float wb = b.h / 10 * slant, wa = wb / m;
  const std::array<Vec2, 6> down{{{x0, y0}, {x0 + wa, y0}, {x1, y1 - wb}, {x1, y1}, {x1 - wa, y1}, {x0, y0 + wb}}};
  const std::array<Vec2, 6> up{{{x0, y1}, {x0, y1 - wb}, {x1 - wa, y0}, {x1, y0}, {x1, y0 + wb}, {x0 + wa, y1}}};
  p.FillPolygon(down, white);
  p.FillPolygon(up, white);

  // Red saltire: below the centre line on the hoist half, above it on the fly half.
  const float rb = b.h / 15 * slant;
  const std::array<Vec2, 4> downHoist{{{x0, y0}, {cx, cy}, {cx, cy + rb}, {x0, y0 + rb}}};
  const std::array<Vec2, 4> downFly{{{cx, cy - rb}, {x1, y1 - rb}, {x1, y1}, {cx, cy}}};
  const std::array<Vec2, 4> upHoist{{{x0, y1}, {cx, cy}, {cx, cy + rb}, {x0 + rb / m, y1}}};
  const std::array<Vec2, 4> upFly{{{cx, cy - rb}, {x1 - rb / m, y0}, {x1, y0}, {cx, cy}}};
  for (const auto& band : {downHoist, downFly, upHoist, upFly}) p.FillPolygon(band, red);

  // The upright cross: white a third of the height wide, red a fifth.
  const float w3 = b.h / 6, r5 = b.h / 10;
  p.FillRect({cx - w3, y0}, {cx + w3, y1}, white);
  p.FillRect({x0, cy - w3}, {x1, cy + w3}, white);
  p.FillRect({cx - r5, y0}, {cx + r5, y1}, red);
  p.FillRect({x0, cy - r5}, {x1, cy + r5}, red);
}

void Australia(PicturePainter& p, Box b) {
  const Color white = Color::White();
  p.FillRect({b.x, b.y}, {b.Right(), b.Bottom()}, kUnionBlue);
  UnionFlag(p, {b.x, b.y, b.w / 2, b.h / 2});
  // The Commonwealth star under the canton, and the Southern Cross on the fly.
  p.FillStar({b.x + b.w * 0.25f, b.y + b.h * 0.75f}, b.h * 0.15f, b.h * 0.065f, 7, white);
  const float big = b.h * 0.075f;
  for (Vec2 at : {Vec2{0.75f, 0.84f}, Vec2{0.625f, 0.48f}, Vec2{0.75f, 0.16f}, Vec2{0.875f, 0.40f}})
    p.FillStar({b.x + b.w * at.x, b.y + b.h * at.y}, big, big * 0.45f, 7, white);
  p.FillStar({b.x + b.w * 0.81f, b.y + b.h * 0.57f}, b.h * 0.04f, b.h * 0.017f, 5, white);
}

void Canada(PicturePainter& p, Box b) {
  const Color red = Color::Hex(0xD52B1E);
  p.FillRect({b.x, b.y}, {b.Right(), b.Bottom()}, Color::White());
  p.FillRect({b.x, b.y}, {b.x + b.w / 4, b.Bottom()}, red);
  p.FillRect({b.Right() - b.w / 4, b.y}, {b.Right(), b.Bottom()}, red);
  // The maple leaf, traced on a unit square around its centre (y down).
  static constexpr std::array<Vec2, 25> leaf{{
      {0.00f, -1.00f}, {0.15f, -0.72f}, {0.32f, -0.80f}, {0.25f, -0.32f}, {0.50f, -0.55f},
      {0.58f, -0.38f}, {0.85f, -0.45f}, {0.75f, -0.15f}, {0.95f, -0.05f}, {0.55f, 0.30f},
      {0.62f, 0.45f},  {0.08f, 0.38f},  {0.08f, 0.85f},  {-0.08f, 0.85f}, {-0.08f, 0.38f},
      {-0.62f, 0.45f}, {-0.55f, 0.30f}, {-0.95f, -0.05f}, {-0.75f, -0.15f}, {-0.85f, -0.45f},
      {-0.58f, -0.38f}, {-0.50f, -0.55f}, {-0.25f, -0.32f}, {-0.32f, -0.80f}, {-0.15f, -0.72f},
  }};
  const float s = b.h * 0.36f;
  std::vector<Vec2> outline;
  for (Vec2 v : leaf) outline.push_back({b.x + b.w / 2 + v.x * s, b.y + b.h * 0.48f + v.y * s});
  p.FillPolygon(outline, red);
}

void Spain(PicturePainter& p, Box b) {
  const Color red = Color::Hex(0xAA151B), yellow = Color::Hex(0xF1BF00);
  p.FillRect({b.x, b.y}, {b.Right(), b.Bottom()}, red);
  p.FillRect({b.x, b.y + b.h / 4}, {b.Right(), b.Bottom() - b.h / 4}, yellow);
  // The arms, reduced: a quartered shield under its crown, between the two pillars.
  const float cx = b.x + b.w * 0.32f, cy = b.y + b.h * 0.52f, u = b.h / 20;
  const Color silver = Color::Hex(0xB9B9B9), gold = Color::Hex(0xC7A53A), light = Color::Hex(0xEDE6D6);
  for (float side : {-1.0f, 1.0f}) {
    const float x = cx + side * 4.2f * u;
    p.FillRect({x - 0.6f * u, cy - 2.6f * u}, {x + 0.6f * u, cy + 3.2f * u}, silver);
    p.FillRect({x - 0.9f * u, cy - 3.2f * u}, {x + 0.9f * u, cy - 2.6f * u}, gold);
  }
  const Box shield{cx - 2.6f * u, cy - 3 * u, 5.2f * u, 6.2f * u};
  p.FillRoundedRect({shield.x, shield.y}, {shield.Right(), shield.Bottom()}, 1.6f * u, gold);
  const float mx = cx, my = shield.y + shield.h * 0.45f, in = 0.35f * u;
  p.FillRect({shield.x + in, shield.y + in}, {mx, my}, red);
  p.FillRect({mx, shield.y + in}, {shield.Right() - in, my}, light);
  p.FillRoundedRect({shield.x + in, my}, {mx, shield.Bottom() - in}, 0.8f * u, yellow);
  for (int k = 0; k < 2; ++k) {
    const float x = shield.x + in + (k + 0.5f) * (mx - shield.x - in) / 2.5f;
    p.FillRect({x, my}, {x + 0.5f * u, shield.Bottom() - 1.2f * u}, red);
  }
  p.FillRoundedRect({mx, my}, {shield.Right() - in, shield.Bottom() - in}, 0.8f * u, red);
  p.FillCircle({mx, my}, 0.9f * u, Color::Hex(0x2C4A9A));
  const std::array<Vec2, 7> crown{{{cx - 2.2f * u, cy - 3.2f * u}, {cx - 2.4f * u, cy - 5.0f * u}, {cx - 1.1f * u, cy - 4.0f * u},
                                   {cx, cy - 5.4f * u}, {cx + 1.1f * u, cy - 4.0f * u}, {cx + 2.4f * u, cy - 5.0f * u},
                                   {cx + 2.2f * u, cy - 3.2f * u}}};
  p.FillPolygon(crown, gold);
}

void UnitedStates(PicturePainter& p, Box b) {
  const Color red = Color::Hex(0xB22234), white = Color::White();
  for (int i = 0; i < 13; ++i)
    p.FillRect({b.x, b.y + b.h * i / 13}, {b.Right(), b.y + b.h * (i + 1) / 13}, i % 2 ? white : red);
  const float cw = b.w * 0.4f, ch = b.h * 7 / 13;
  p.FillRect({b.x, b.y}, {b.x + cw, b.y + ch}, Color::Hex(0x3C3B6E));
  // Fifty stars: nine rows, six and five in turn.
  const float r = ch * 0.045f;
  for (int row = 0; row < 9; ++row) {
    const int count = row % 2 ? 5 : 6;
    for (int k = 0; k < count; ++k) {
      const float fx = (row % 2 ? 2 * k + 2 : 2 * k + 1) / 12.0f;
      p.FillStar({b.x + cw * fx, b.y + ch * (row + 1) / 10.0f}, r, r * 0.4f, 5, white);
    }
  }
}

Picture DrawFlag(FlagType f) {
  Picture pic = Picture::Blank(kFlagW, kFlagH);
  PicturePainter p(pic);
  const Box b{0, 0, kFlagW, kFlagH};
  switch (f) {
    case FlagType::Australia: Australia(p, b); break;
    case FlagType::Canada: Canada(p, b); break;
    case FlagType::France:
      Stripes(p, b, {Color::Hex(0x0055A4), Color::White(), Color::Hex(0xEF4135)}, true);
      break;
    case FlagType::Germany:
      Stripes(p, b, {Color::Hex(0x000000), Color::Hex(0xDD0000), Color::Hex(0xFFCE00)}, false);
      break;
    case FlagType::Italy:
      Stripes(p, b, {Color::Hex(0x009246), Color::White(), Color::Hex(0xCE2B37)}, true);
      break;
    case FlagType::Norway:
      p.Fill(Color::Hex(0xBA0C2F));
      NordicCross(p, b, 22, 16, 6, 4, Color::White());
      NordicCross(p, b, 22, 16, 7, 2, Color::Hex(0x00205B));
      break;
    case FlagType::Spain: Spain(p, b); break;
    case FlagType::Sweden:
      p.Fill(Color::Hex(0x006AA7));
      NordicCross(p, b, 16, 10, 5, 2, Color::Hex(0xFECC00));
      break;
    case FlagType::UnitedKingdom: UnionFlag(p, b); break;
    case FlagType::UnitedStatesofAmerica: UnitedStates(p, b); break;
  }
  return pic;
}

// A button face: a vertical gradient with a lighter band on top, corners rounded.
Picture ButtonFace(Color top, Color bottom) {
  constexpr int w = 280, h = 100;
  Picture pic = Picture::Blank(w, h);
  PicturePainter p(pic);
  for (int y = 0; y < h; ++y) {
    const float t = static_cast<float>(y) / (h - 1);
    p.FillRect({0, float(y)}, {float(w), float(y + 1)}, Lerp(top, bottom, t));
  }
  p.FillRoundedRect({10, 8}, {w - 10.0f, h * 0.42f}, 18, Color{1, 1, 1, 0.18f});
  return pic;
}

Picture Cog() {
  constexpr int s = 128;
  Picture pic = Picture::Blank(s, s);
  PicturePainter p(pic);
  const Vec2 c{s / 2.0f, s / 2.0f};
  p.FillRing(c, 42, 20, Color::White());
  for (int i = 0; i < 8; ++i) {
    const float a = kPi * i / 4, ca = std::cos(a), sa = std::sin(a);
    auto at = [&](float along, float across) { return Vec2{c.x + ca * along - sa * across, c.y + sa * along + ca * across}; };
    const std::array<Vec2, 4> tooth{{at(36, -11), at(58, -8), at(58, 8), at(36, 11)}};
    p.FillPolygon(tooth, Color::White());
  }
  return pic;
}

Picture Coin() {
  constexpr int s = 128;
  Picture pic = Picture::Blank(s, s);
  PicturePainter p(pic);
  const Vec2 c{s / 2.0f, s / 2.0f};
  p.FillCircle(c, 60, theme::kGoldDark);
  p.FillCircle(c, 52, theme::kGold);
  p.FillStar(c, 30, 13, 5, theme::kGoldLight);
  return pic;
}

// The registry outlives a scene: a picture already drawn under a name for the same thing is kept
// rather than drawn again (tests and the driver build many scenes in one process).
template <class Draw>
void Put(const std::string& name, int what, const Draw& draw) {
  static std::map<std::string, int, std::less<>> drawnAs;
  if (name.empty()) return;
  PictureRegistry& registry = PictureRegistry::Shared();
  auto it = drawnAs.find(name);
  if (it != drawnAs.end() && it->second == what && registry.Has(name)) return;
  registry.SetPainter(name, draw);
  drawnAs[name] = what;
}

}  // namespace

void DrawPanelPictures(const DataSO& dataSO) {
  for (const FlagSprite& flag : dataSO.FlagSprites()) {
    const FlagType f = flag.FlagType;
    Put(flag.Sprite, static_cast<int>(f), [f] { return DrawFlag(f); });
  }
  constexpr int kOwnPicture = -1;
  Put(kClaimWinSprite, kOwnPicture, [] { return ButtonFace(Color::Hex(0xFFA54A), Color::Hex(0xF07000)); });
  // EXIT after a defeat is the way on, a secondary button in teal, never the disabled grey.
  Put(kClaimLoseSprite, kOwnPicture, [] { return ButtonFace(Color::Hex(0x2CC4B6), Color::Hex(0x178A80)); });
  Put(kCogSprite, kOwnPicture, Cog);
  Put(kCoinSprite, kOwnPicture, Coin);
}

}  // namespace td::panels
