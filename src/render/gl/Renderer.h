#pragma once
// What a front end draws the game with: give it the engine and the framebuffer's size once a
// frame, from the engine's draw handler, with the GL ES 2 / WebGL 1 context current.
#include <memory>
#include <string>

#include "render/FrameBuilder.h"
#include "render/gl/GlRenderer.h"

namespace td {

class Engine;

class Renderer {
 public:
  // Needs the context current. Null, with one line in error, when a font is missing or the GL
  // of this machine cannot run the shaders.
  static std::unique_ptr<Renderer> Create(std::string& error);

  void Draw(Engine& engine, int width, int height) {
    Build(engine, width, height);
    Submit();
  }
  // The two halves of Draw, for measuring them apart.
  const FrameDrawList& Build(Engine& engine, int width, int height) { return builder_->Build(engine, width, height); }
  void Submit() { gl_.Draw(builder_->Last(), builder_->Atlas()); }

  FrameBuilder& Builder() { return *builder_; }
  const GlFrameStats& Stats() const { return gl_.Stats(); }

 private:
  std::unique_ptr<FrameBuilder> builder_;
  GlRenderer gl_;
};

}  // namespace td
