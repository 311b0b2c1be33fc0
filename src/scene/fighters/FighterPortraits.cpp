// Each skin's portrait for the collection, the selection and the result: head and shoulders in
// the skin's own colours with its headgear, and for a locked skin the same figure as a dark
// silhouette with a faint rim, so each locked skin still shows whose shape it is. Drawn in code
// from the same looks the 3D figures wear, so a new look needs no new picture.
#include <initializer_list>

#include "data/DataSO.h"
#include "platform/graphics/PicturePainter.h"
#include "platform/graphics/PictureRegistry.h"
#include "scene/fighters/FighterLook.h"
#include "scene/fighters/FighterScene.h"

namespace td {

namespace {
constexpr int kSize = 256;

struct Palette {
  Color top, accent, skin, hair, detail;
  bool silhouette = false;
};

void Poly(PicturePainter& p, std::initializer_list<Vec2> points, Color c) { p.FillPolygon({points.begin(), points.size()}, c); }

// The headgear and marks that name the skin; drawn after the head, in the skin's own colours.
void Headgear(PicturePainter& p, SkinType skin, const Palette& c) {
  switch (skin) {
    case SkinType::Sniper:  // a beret tipped to one side, and the long coat's high collar
      p.FillRoundedRect({76, 62}, {168, 92}, 15, c.accent);
      p.FillCircle({150, 62}, 8, c.accent);
      Poly(p, {{84, 176}, {128, 232}, {100, 250}}, c.detail);
      Poly(p, {{172, 176}, {128, 232}, {156, 250}}, c.detail);
      break;
    case SkinType::Soldier:  // a round helmet over the brow, camouflage patches
      p.FillRoundedRect({72, 58}, {184, 112}, 40, c.accent);
      p.FillRoundedRect({66, 100}, {190, 112}, 6, c.detail);
      p.FillCircle({92, 214}, 16, c.hair);
      p.FillCircle({160, 236}, 14, c.hair);
      break;
    case SkinType::Secretary:  // a bun on top, a white collar and a tie
      p.FillCircle({128, 54}, 24, c.hair);
      Poly(p, {{108, 176}, {128, 204}, {148, 176}}, c.silhouette ? c.detail : Color::Hex(0xF4F4F4));
      Poly(p, {{122, 190}, {134, 190}, {138, 250}, {128, 262}, {118, 250}}, c.accent);
      break;
    case SkinType::Knight:  // a great helm over the whole head, a slit and a crest
      p.FillRoundedRect({80, 64}, {176, 172}, 18, c.accent);
      p.FillRect({92, 108}, {164, 118}, c.silhouette ? c.top : Color::Hex(0x15171C));
      p.FillRoundedRect({122, 38}, {134, 70}, 5, c.hair);
      break;
    case SkinType::Bandit:  // a bandana over the brow, knotted at the side, and a vest
      p.FillRoundedRect({80, 70}, {176, 100}, 14, c.accent);
      Poly(p, {{172, 86}, {204, 74}, {200, 112}}, c.accent);
      p.FillRect({118, 176}, {138, 290}, c.detail);
      break;
    case SkinType::Viking:  // a dome with two horns, and a beard
      p.FillRoundedRect({78, 62}, {178, 104}, 34, c.accent);
      Poly(p, {{82, 84}, {50, 30}, {66, 28}, {98, 74}}, c.silhouette ? c.top : Color::Hex(0xF2EAD8));
      Poly(p, {{174, 84}, {206, 30}, {190, 28}, {158, 74}}, c.silhouette ? c.top : Color::Hex(0xF2EAD8));
      p.FillCircle({128, 156}, 32, c.hair);
      break;
    case SkinType::Supergirl:  // long hair and an emblem on the chest (the cape is behind)
      p.FillRoundedRect({78, 96}, {96, 160}, 8, c.hair);
      p.FillRoundedRect({160, 96}, {178, 160}, 8, c.hair);
      Poly(p, {{128, 196}, {148, 216}, {128, 236}, {108, 216}}, c.silhouette ? c.detail : Color::Hex(0xFFD23F));
      break;
    case SkinType::Assassin:  // a mask over the lower face (the hood is behind)
      p.FillRoundedRect({86, 128}, {170, 156}, 10, c.detail);
      break;
    case SkinType::Mage:  // a tall pointed hat with a wide brim, a white beard
      Poly(p, {{128, 4}, {170, 84}, {86, 84}}, c.top);
      p.FillRoundedRect({58, 78}, {198, 94}, 8, c.top);
      p.FillCircle({140, 46}, 7, c.accent);
      Poly(p, {{98, 140}, {158, 140}, {128, 200}}, c.hair);
      break;
    case SkinType::Samurai:  // a kabuto with its golden crest and the flared neck guard
      Poly(p, {{62, 112}, {194, 112}, {178, 88}, {78, 88}}, c.detail);
      p.FillRoundedRect({80, 58}, {176, 100}, 34, c.top);
      Poly(p, {{126, 70}, {90, 22}, {100, 18}, {128, 58}}, c.accent);
      Poly(p, {{130, 70}, {166, 22}, {156, 18}, {128, 58}}, c.accent);
      break;
    default: break;
  }
}

// What goes behind the head: a cape or a hood.
void Behind(PicturePainter& p, SkinType skin, const Palette& c) {
  if (skin == SkinType::Supergirl) Poly(p, {{60, 180}, {196, 180}, {230, 256}, {26, 256}}, c.accent);
  if (skin == SkinType::Assassin) {
    p.FillCircle({128, 112}, 60, c.top);
    Poly(p, {{84, 150}, {172, 150}, {188, 200}, {68, 200}}, c.top);
  }
}

void Figure(PicturePainter& p, SkinType skin, const FighterLook& look, const Palette& c) {
  const float broad = look.build == FigureBuild::Broad ? 1.15f : look.build == FigureBuild::Slim ? 0.88f : 1.0f;
  const float half = 86 * broad;
  Behind(p, skin, c);
  // Shoulders and chest, with a collar stripe in the accent colour.
  p.FillRoundedRect({128 - half, 170}, {128 + half, 290}, 44, c.top);
  if (skin != SkinType::Secretary) p.FillRoundedRect({112, 170}, {144, 230}, 10, c.accent);
  // Neck, head, and hair over the crown.
  p.FillRoundedRect({114, 140}, {142, 182}, 10, c.skin);
  p.FillCircle({128, 110}, 50, c.hair);
  p.FillCircle({128, 118}, 46, c.skin);
  if (!c.silhouette) {
    // A face: brows, eyes and a set mouth, as the figures wear them.
    for (float side : {-1.0f, 1.0f}) {
      p.FillCircle({128 + side * 17, 116}, 6, Color::Hex(0x1A1A22));
      Poly(p, {{128 + side * 8, 102}, {128 + side * 28, 96}, {128 + side * 28, 102}, {128 + side * 8, 107}}, Color::Hex(0x2A1E18));
    }
    p.FillRoundedRect({116, 140}, {140, 145}, 2.5f, Color::Hex(0x7A3A32));
  }
  Headgear(p, skin, c);
}

void PaintPortrait(PicturePainter& p, SkinType skin, const FighterLook& look, Color backdrop, const Palette& c) {
  p.FillRoundedRect({0, 0}, {float(kSize), float(kSize)}, 28, backdrop);
  Figure(p, skin, look, c);
}

// A locked skin: its own figure all in near black, with a cool rim where the light catches it.
void PaintLockedPortrait(PicturePainter& p, SkinType skin, const FighterLook& look) {
  constexpr int kRimLift = 4, kRimSpread = 5;
  p.FillRoundedRect({0, 0}, {float(kSize), float(kSize)}, 28, Color::Hex(0x3A4466));
  const Color rim = Color::Hex(0x8FA3D9), dark = Color::Hex(0x0B0E17);
  // Each layer painted only in the rows this band of the portrait shows of it.
  Picture rimLayer = Picture::Blank(kSize, kSize);
  {
    PicturePainter r(rimLayer, p.FirstRow() + kRimLift, p.EndRow() + kRimLift);
    Figure(r, skin, look, {rim, rim, rim, rim, rim, true});
  }
  Picture darkLayer = Picture::Blank(kSize, kSize);
  {
    PicturePainter d(darkLayer, p.FirstRow(), p.EndRow());
    Figure(d, skin, look, {dark, dark, dark, dark, Color::Hex(0x161B2A), true});
  }
  // The rim shows as a thin edge along the top and sides of the dark figure.
  for (int dx : {-kRimSpread, kRimSpread}) p.Draw(rimLayer, dx, -kRimLift);
  p.Draw(darkLayer, 0, 0);
}
}  // namespace

void RegisterSkinPortraits(const DataSO& dataSO) {
  PictureRegistry& registry = PictureRegistry::Shared();
  for (const SkinData& s : dataSO.SkinSprites()) {
    const FighterLook look = LookOf(s.SkinType);
    const SkinType plain = static_cast<SkinType>(static_cast<int>(s.SkinType) % kPlainSkinCount);
    const Color detail{look.top.r * 0.75f, look.top.g * 0.75f, look.top.b * 0.75f, 1};
    // Painted a band at a time between frames, or at once when something asks for one before.
    if (!s.Sprite_owned.empty() && !registry.Has(s.Sprite_owned))
      registry.SetPainter(s.Sprite_owned, kSize, kSize, [plain, look, detail](PicturePainter& p) {
        PaintPortrait(p, plain, look, Color::Hex(0x2E3A5C), {look.top, look.accent, look.skin, look.hair, detail});
      });
    if (!s.Sprite_locked.empty() && !registry.Has(s.Sprite_locked))
      registry.SetPainter(s.Sprite_locked, kSize, kSize, [plain, look](PicturePainter& p) { PaintLockedPortrait(p, plain, look); });
  }
}

}  // namespace td
