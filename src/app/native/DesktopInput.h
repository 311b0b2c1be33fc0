#pragma once
// The window's side of input and of the app's life: mouse and keys go to the engine's Input in
// framebuffer pixels, and minimising or leaving the window is the app's pause.
struct GLFWwindow;

namespace td {

class Engine;

class DesktopInput {
 public:
  DesktopInput(GLFWwindow* window, Engine& engine);
  ~DesktopInput();
  DesktopInput(const DesktopInput&) = delete;
  DesktopInput& operator=(const DesktopInput&) = delete;

  // Tells Input the framebuffer's size; once a frame, before the frame runs.
  void UpdateScreenSize();
  bool Minimised() const { return minimised_; }

 private:
  static DesktopInput* Of(GLFWwindow* window);
  void SetPaused();
  void Pointer(double x, double y, int phase);

  GLFWwindow* window_;
  Engine& engine_;
  bool minimised_ = false;
  bool focused_ = true;  // until told otherwise: window managers differ in what they report first
  bool paused_ = false;
};

}  // namespace td
