// Each skin's portrait for the collection, the selection and the result: head and shoulders in
// the skin's own colours, and for a locked skin the same shape as a dark silhouette. Drawn in
// code from the same looks the 3D figures wear, so a new look needs no new picture.
#include "data/DataSO.h"
#include "platform/PicturePainter.h"
#include "platform/PictureRegistry.h"
#include "scene/FighterLook.h"
#include "scene/FighterScene.h"

namespace td {

namespace {
constexpr int kSize = 256;

struct Palette {
  Color backdrop, top, accent, skin, hair;
};

Picture Portrait(const FighterLook& look, const Palette& c) {
  Picture pic = Picture::Blank(kSize, kSize);
  PicturePainter p(pic);
  p.FillRoundedRect({0, 0}, {float(kSize), float(kSize)}, 28, c.backdrop);
  const float broad = look.build == FigureBuild::Broad ? 1.15f : look.build == FigureBuild::Slim ? 0.88f : 1.0f;
  const float half = 86 * broad;
  // Shoulders and chest, with a collar stripe in the accent colour.
  p.FillRoundedRect({128 - half, 170}, {128 + half, 290}, 44, c.top);
  p.FillRoundedRect({112, 170}, {144, 230}, 10, c.accent);
  // Neck, head, and hair over the crown.
  p.FillRoundedRect({114, 140}, {142, 182}, 10, c.skin);
  p.FillCircle({128, 110}, 50, c.hair);
  p.FillCircle({128, 118}, 46, c.skin);
  return pic;
}
}  // namespace

void RegisterSkinPortraits(const DataSO& dataSO) {
  PictureRegistry& registry = PictureRegistry::Shared();
  for (const SkinData& s : dataSO.SkinSprites()) {
    const FighterLook look = LookOf(s.SkinType);
    if (!s.Sprite_owned.empty() && !registry.Find(s.Sprite_owned))
      registry.Set(s.Sprite_owned,
                   Portrait(look, {Color::Hex(0x2E3A5C), look.top, look.accent, look.skin, look.hair}));
    if (!s.Sprite_locked.empty() && !registry.Find(s.Sprite_locked)) {
      const Color dark = Color::Hex(0x0B0E17), rim = Color::Hex(0x1F2740);
      registry.Set(s.Sprite_locked, Portrait(look, {Color::Hex(0x3A4466), dark, rim, dark, dark}));
    }
  }
}

}  // namespace td
