/*
 * Creates the renderer, frame builder first and GL second; if either fails, both are discarded.
 */
#include "render/gl/Renderer.h"

namespace td {

std::unique_ptr<Renderer> Renderer::Create(std::string& error) {
  std::unique_ptr<Renderer> r(new Renderer());
  r->builder_ = FrameBuilder::Create(error);
  if (!r->builder_) return nullptr;
  if (!r->gl_.Init(error)) return nullptr;
  return r;
}

}  // namespace td
