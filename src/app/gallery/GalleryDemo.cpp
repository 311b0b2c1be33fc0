#include "app/gallery/GalleryDemo.h"

#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/anim/TextBanner.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

namespace td {

void GalleryDemo::Start() {
  // Pressed and never let go, until the player's own pointer comes down somewhere.
  if (Canvas* c = canvas.Get(); c && heldButton) GetEngine().GetInput().PointerDown(c->CanvasToScreen(heldPoint));
  if (TextBanner* b = banner.Get()) b->Play();
  if (Button* b = countedButton.Get()) b->onClick.AddListener(this, &GalleryDemo::Count);
}

void GalleryDemo::Update() {
  // A press elsewhere takes the keyboard from a field: focus it once the held press is in.
  if (++updates_ == 2)
    if (InputField* f = field.Get()) f->Focus();
  sinceBanner_ += GetEngine().Clock().deltaTime;
  if (sinceBanner_ >= kBannerEvery) {
    sinceBanner_ = 0;
    if (TextBanner* b = banner.Get()) b->Play();
  }
}

void GalleryDemo::Count() {
  ++presses_;
  if (Text* t = counter.Get()) t->text = "Primary pressed " + std::to_string(presses_) + (presses_ == 1 ? " time" : " times");
}

}  // namespace td
