#include "app/web/WebCanvas.h"

#include <algorithm>
#include <cmath>

#include <emscripten/em_js.h>
#include <emscripten/html5.h>

// How far into the canvas (CSS pixels) the page's safe area reaches from one side (0 top,
// 1 right, 2 bottom, 3 left): env(safe-area-inset-*) as a hidden probe's padding, less the part of
// the strip that lies outside the canvas.
EM_JS(double, td_safe_inset_css, (const char* selector, int side), {
  var probe = Module.tdSafeAreaProbe;
  if (!probe) {
    probe = document.createElement('div');
    probe.style.cssText = 'position:fixed;left:0;top:0;width:0;height:0;visibility:hidden;pointer-events:none;' +
        'padding:env(safe-area-inset-top) env(safe-area-inset-right) env(safe-area-inset-bottom) env(safe-area-inset-left)';
    document.body.appendChild(probe);
    Module.tdSafeAreaProbe = probe;
  }
  var canvas = document.querySelector(UTF8ToString(selector));
  if (!canvas) return 0;
  var style = getComputedStyle(probe);
  var r = canvas.getBoundingClientRect();
  var w = window.innerWidth, h = window.innerHeight;
  var v = 0;
  if (side == 0) v = (parseFloat(style.paddingTop) || 0) - r.top;
  else if (side == 1) v = (parseFloat(style.paddingRight) || 0) - (w - r.right);
  else if (side == 2) v = (parseFloat(style.paddingBottom) || 0) - (h - r.bottom);
  else v = (parseFloat(style.paddingLeft) || 0) - r.left;
  return v > 0 ? v : 0;
});

namespace td {

WebCanvas::~WebCanvas() {
  if (context_ > 0) emscripten_webgl_destroy_context(context_);
}

bool WebCanvas::Create(std::string& error) {
  // Sized first, so that the context makes its drawing buffer once, at the size it keeps.
  FitToDisplay();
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
  // The renderer keeps to plain WebGL 1; turning every extension on costs a slow phone a tenth of
  // a second at start.
  attributes.enableExtensionsByDefault = EM_FALSE;
  context_ = emscripten_webgl_create_context(selector_.c_str(), &attributes);
  if (context_ <= 0) {
    error = "This browser cannot show the game: WebGL is turned off or not supported.";
    return false;
  }
  if (emscripten_webgl_make_context_current(context_) != EMSCRIPTEN_RESULT_SUCCESS) {
    error = "This browser cannot show the game: the WebGL context cannot be used.";
    return false;
  }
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
  // The notch and the home bar move only when the screen turns or the page resizes.
  const double k = ratio * scale;
  safeTop_ = static_cast<float>(td_safe_inset_css(selector_.c_str(), 0) * k);
  safeRight_ = static_cast<float>(td_safe_inset_css(selector_.c_str(), 1) * k);
  safeBottom_ = static_cast<float>(td_safe_inset_css(selector_.c_str(), 2) * k);
  safeLeft_ = static_cast<float>(td_safe_inset_css(selector_.c_str(), 3) * k);
}

}  // namespace td
