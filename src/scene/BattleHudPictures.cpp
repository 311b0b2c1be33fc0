// The answer button's three faces: a light card, green when right, red when wrong, each with a
// darker lip along the bottom so the button reads as something to press.
#include "platform/PicturePainter.h"
#include "platform/PictureRegistry.h"
#include "scene/BattleHudBuild.h"
#include "scene/BattleHudLook.h"

namespace td::hud {

namespace {
Picture ButtonFace(Color face, Color lip) {
  constexpr int w = 240, h = 110;
  constexpr float radius = 16, lipHeight = 8;
  Picture pic = Picture::Blank(w, h);
  PicturePainter p(pic);
  p.FillRoundedRect({0, 0}, {float(w), float(h)}, radius, lip);
  p.FillRoundedRect({0, 0}, {float(w), h - lipHeight}, radius, face);
  return pic;
}
}  // namespace

void RegisterAnswerButtonPictures() {
  PictureRegistry& registry = PictureRegistry::Shared();
  // The registry outlives a scene; tests build many scenes in one process.
  if (registry.Find(kBtnDefaultPicture)) return;
  registry.Set(kBtnDefaultPicture, ButtonFace(Color::Hex(0xF4F6FB), Color::Hex(0x22B3A6)));
  registry.Set(kBtnCorrectPicture, ButtonFace(Color::Hex(0x3DDC84), Color::Hex(0x1E9E58)));
  registry.Set(kBtnWrongPicture, ButtonFace(Color::Hex(0xFF5A5F), Color::Hex(0xB8282D)));
}

}  // namespace td::hud
