#pragma once
// The page's canvas with its WebGL 1 context, its backing store kept at the canvas's CSS size
// times the device pixel ratio so that the picture is sharp on high-density screens.
#include <string>

#include <emscripten/html5_webgl.h>

namespace td {

class WebCanvas {
 public:
  // Each side of the backing store stays within this; larger screens are drawn a little soft.
  static constexpr int kMaxSide = 4096;

  explicit WebCanvas(std::string selector) : selector_(std::move(selector)) {}
  WebCanvas(const WebCanvas&) = delete;
  WebCanvas& operator=(const WebCanvas&) = delete;
  ~WebCanvas();

  // Makes the context current; on failure false and error says why in words for the player.
  bool Create(std::string& error);
  // Follows the canvas's layout size and the pixel ratio (zoom, rotation, moving to another screen).
  void FitToDisplay();
  int Width() const { return width_; }
  int Height() const { return height_; }
  // The safe area's insets from the canvas's edges, in backing-store pixels.
  float SafeTop() const { return safeTop_; }
  float SafeBottom() const { return safeBottom_; }
  float SafeLeft() const { return safeLeft_; }
  float SafeRight() const { return safeRight_; }

 private:
  std::string selector_;
  EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context_ = 0;
  int width_ = 0;
  int height_ = 0;
  float safeTop_ = 0, safeBottom_ = 0, safeLeft_ = 0, safeRight_ = 0;
};

}  // namespace td
