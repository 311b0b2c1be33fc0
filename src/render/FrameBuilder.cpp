#include "render/FrameBuilder.h"

#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/PictureRegistry.h"

namespace td {

std::unique_ptr<FrameBuilder> FrameBuilder::Create(std::string& error) {
  auto fonts = FontLibrary::Load(FontLibrary::GameFaces(), error);
  if (!fonts) return nullptr;
  return std::make_unique<FrameBuilder>(std::move(fonts), PictureRegistry::Shared());
}

FrameBuilder::FrameBuilder(std::unique_ptr<FontLibrary> fonts, PictureRegistry& pictures)
    : fonts_(std::move(fonts)), pictures_(pictures), ui_(*fonts_, atlas_, pictures_) {}

const FrameDrawList& FrameBuilder::Build(Engine& engine, int width, int height) {
  frame_.width = width;
  frame_.height = height;
  frame_.clear = SceneBuilder::kNoCameraColor;
  if (width < 1 || height < 1) {
    frame_.scene.Clear();
    frame_.ui.Clear();
    return frame_;
  }
  const Vec2 screen{float(width), float(height)};
  scene_.Build(engine, screen, frame_.scene, canvases_);
  if (frame_.scene.hasCamera) frame_.clear = frame_.scene.skyBottom;
  ui_.Build(canvases_, engine.GetInput().FocusedField(), screen, engine.Clock().unscaledTime, &engine.Log(), frame_.ui);
  return frame_;
}

}  // namespace td
