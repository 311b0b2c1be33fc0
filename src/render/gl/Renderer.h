#pragma once
// What a front end draws the game with: give it the engine and the framebuffer's size once a
// frame, from the engine's draw handler, with the GL ES 2 / WebGL 1 context current.
#include <memory>
#include <string>

#include "render/FrameBuilder.h"
#include "render/ShownFrame.h"
#include "render/gl/GlRenderer.h"

namespace td {

class Engine;

class Renderer {
 public:
  // Needs the context current. Null, with one line in error, when a font is missing or GL
  // refuses the renderer's buffers. The shaders compile meanwhile: call Ready before the first
  // frame, after other start-up work that they can overlap.
  static std::unique_ptr<Renderer> Create(std::string& error);
  // Waits for the shaders; false, with one line in error, when the GL of this machine cannot run
  // them.
  bool Ready(std::string& error) { return gl_.FinishPrograms(error); }

  // A frame is drawn in two halves, so that they can be measured apart and the second skipped.
  const FrameDrawList& Build(Engine& engine, int width, int height) { return builder_->Build(engine, width, height); }
  void Submit() {
    gl_.Draw(builder_->Last(), builder_->Atlas());
    shown_.Shown(builder_->Last(), builder_->Pictures());
  }
  // Submit, unless the screen already shows exactly the built frame; says whether it drew, and so
  // whether there is anything to swap in.
  bool SubmitIfChanged() {
    if (!shown_.WouldChange(builder_->Last(), builder_->Atlas(), builder_->Pictures())) return false;
    Submit();
    return true;
  }
  // The screen's pixels are gone (uncovered, resized): the next frame is drawn whatever it shows.
  void ForgetShown() { shown_.Forget(); }
  // After a frame was drawn, or one that left out a picture still being painted: a little of the
  // work a later frame would otherwise do at once (slices of the pictures still to paint, then
  // glyphs, until every likely one is baked) for about `seconds`, and at least one step.
  void WarmUp(double seconds = FrameBuilder::kWarmUpShareSeconds) { builder_->WarmUpFor(seconds); }
  bool WantsWarmUp() const { return builder_->LeftOutPictures(); }

  FrameBuilder& Builder() { return *builder_; }
  const GlFrameStats& Stats() const { return gl_.Stats(); }

 private:
  std::unique_ptr<FrameBuilder> builder_;
  GlRenderer gl_;
  ShownFrame shown_;
};

}  // namespace td
