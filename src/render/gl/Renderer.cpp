#include "render/gl/Renderer.h"

#include <GLES2/gl2.h>

namespace td {

std::unique_ptr<Renderer> Renderer::Create(std::string& error) {
  std::unique_ptr<Renderer> r(new Renderer());
  r->builder_ = FrameBuilder::Create(error);
  if (!r->builder_) return nullptr;
  if (!r->gl_.Init(error)) return nullptr;
  return r;
}

void Renderer::WarmUp(double seconds) {
  // Handed over first, so that a software renderer's threads draw the frame meanwhile.
  glFlush();
  builder_->WarmUpFor(seconds);
}

}  // namespace td
