#include "app/web/WebCanvas.h"

#include <algorithm>
#include <cmath>

#include <emscripten/html5.h>

namespace td {

WebCanvas::~WebCanvas() {
  if (context_ > 0) emscripten_webgl_destroy_context(context_);
}

bool WebCanvas::Create(std::string& error) {
  EmscriptenWebGLContextAttributes attributes;
  emscripten_webgl_init_context_attributes(&attributes);
  attributes.majorVersion = 1;
  attributes.minorVersion = 0;
  // Opaque, so that the page behind never shows through the game's picture.
  attributes.alpha = EM_FALSE;
  attributes.depth = EM_TRUE;
  attributes.stencil = EM_FALSE;
  attributes.antialias = EM_TRUE;
  attributes.powerPreference = EM_WEBGL_POWER_PREFERENCE_DEFAULT;
  context_ = emscripten_webgl_create_context(selector_.c_str(), &attributes);
  if (context_ <= 0) {
    error = "This browser cannot show the game: WebGL is turned off or not supported.";
    return false;
  }
  if (emscripten_webgl_make_context_current(context_) != EMSCRIPTEN_RESULT_SUCCESS) {
    error = "This browser cannot show the game: the WebGL context cannot be used.";
    return false;
  }
  FitToDisplay();
  return true;
}

void WebCanvas::FitToDisplay() {
  double cssWidth = 0, cssHeight = 0;
  if (emscripten_get_element_css_size(selector_.c_str(), &cssWidth, &cssHeight) != EMSCRIPTEN_RESULT_SUCCESS) return;
  double ratio = emscripten_get_device_pixel_ratio();
  if (!(ratio > 0) || !std::isfinite(ratio)) ratio = 1;
  double w = std::max(1.0, cssWidth * ratio);
  double h = std::max(1.0, cssHeight * ratio);
  // Scale both sides alike so that a capped store keeps the canvas's shape.
  double scale = std::min(1.0, kMaxSide / std::max(w, h));
  int width = std::max(1, static_cast<int>(std::lround(w * scale)));
  int height = std::max(1, static_cast<int>(std::lround(h * scale)));
  if (width == width_ && height == height_) return;
  if (emscripten_set_canvas_element_size(selector_.c_str(), width, height) != EMSCRIPTEN_RESULT_SUCCESS) return;
  width_ = width;
  height_ = height;
}

}  // namespace td
