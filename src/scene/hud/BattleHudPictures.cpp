// The answer button's three faces: a light card, green with a tick when right, red with a cross
// when wrong, each with a darker lip along the bottom so the button reads as something to press.
#include "platform/graphics/PicturePainter.h"
#include "platform/graphics/PictureRegistry.h"
#include "scene/hud/BattleHudBuild.h"
#include "scene/hud/BattleHudLook.h"
#include "ui/Theme.h"

namespace td::hud {

namespace {
enum class Mark { None, Check, Cross };

// A mark in a white disc at the right end, so right and wrong read without their colours.
void PaintMark(PicturePainter& p, Mark mark, Color ink) {
  if (mark == Mark::None) return;
  const Vec2 c{206, 34};
  p.FillCircle(c, 24, Color::White());
  if (mark == Mark::Check) {
    const Vec2 tick[] = {{c.x - 14, c.y + 1}, {c.x - 8, c.y - 5}, {c.x - 3, c.y + 2}, {c.x + 10, c.y - 13},
                         {c.x + 16, c.y - 7}, {c.x - 3, c.y + 14}};
    p.FillPolygon(tick, ink);
  } else {
    const float a = 12, t = 4;  // half the arm's length, half its thickness
    const Vec2 one[] = {{c.x - a - t, c.y - a + t}, {c.x - a + t, c.y - a - t}, {c.x + a + t, c.y + a - t}, {c.x + a - t, c.y + a + t}};
    const Vec2 two[] = {{c.x + a - t, c.y - a - t}, {c.x + a + t, c.y - a + t}, {c.x - a + t, c.y + a + t}, {c.x - a - t, c.y + a - t}};
    p.FillPolygon(one, ink);
    p.FillPolygon(two, ink);
  }
}

Picture ButtonFace(Color face, Color lip, Mark mark = Mark::None) {
  constexpr int w = 240, h = 110;
  constexpr float radius = 16, lipHeight = 8;
  Picture pic = Picture::Blank(w, h);
  PicturePainter p(pic);
  p.FillRoundedRect({0, 0}, {float(w), float(h)}, radius, lip);
  p.FillRoundedRect({0, 0}, {float(w), h - lipHeight}, radius, face);
  PaintMark(p, mark, lip);
  return pic;
}
}  // namespace

void RegisterAnswerButtonPictures() {
  PictureRegistry& registry = PictureRegistry::Shared();
  // The registry outlives a scene; tests build many scenes in one process.
  if (registry.Has(kBtnDefaultPicture)) return;
  registry.SetPainter(kBtnDefaultPicture, [] { return ButtonFace(Color::Hex(0xF4F6FB), theme::kTeal); });
  registry.SetPainter(kBtnCorrectPicture, [] { return ButtonFace(theme::kGreen, Color::Hex(0x1E9E58), Mark::Check); });
  registry.SetPainter(kBtnWrongPicture, [] { return ButtonFace(Color::Hex(0xFF5A5F), Color::Hex(0xB8282D), Mark::Cross); });
}

}  // namespace td::hud
