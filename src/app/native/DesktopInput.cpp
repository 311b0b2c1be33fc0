/*
 * Connects GLFW's window callbacks to the engine. GLFW takes plain functions, so each callback
 * finds its DesktopInput through the window's user pointer, then passes keys, characters and
 * pointer events to Input. Iconify and focus events set two flags, which SetPaused merges into one
 * pause state.
 */
#include "app/native/DesktopInput.h"

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include <optional>

#include "platform/core/Engine.h"
#include "platform/core/Input.h"

namespace td {

namespace {

// Top-row and keypad digits give the same Key, by distance from zero: GLFW_KEY_7 is 7 past
// GLFW_KEY_0, so it becomes Digit0 + 7. This needs the Key digits to stay consecutive. Keys
// without a mapping give nullopt and are ignored.
std::optional<Key> KeyOf(int key) {
  if (key >= GLFW_KEY_0 && key <= GLFW_KEY_9) return static_cast<Key>(static_cast<int>(Key::Digit0) + (key - GLFW_KEY_0));
  if (key >= GLFW_KEY_KP_0 && key <= GLFW_KEY_KP_9) return static_cast<Key>(static_cast<int>(Key::Digit0) + (key - GLFW_KEY_KP_0));
  switch (key) {
    case GLFW_KEY_MINUS:
    case GLFW_KEY_KP_SUBTRACT: return Key::Minus;
    case GLFW_KEY_BACKSPACE: return Key::Backspace;
    case GLFW_KEY_DELETE: return Key::Delete;
    case GLFW_KEY_ENTER:
    case GLFW_KEY_KP_ENTER: return Key::Enter;
    case GLFW_KEY_ESCAPE: return Key::Escape;
    case GLFW_KEY_LEFT: return Key::Left;
    case GLFW_KEY_RIGHT: return Key::Right;
    case GLFW_KEY_HOME: return Key::Home;
    case GLFW_KEY_END: return Key::End;
    default: return std::nullopt;
  }
}

enum Phase { kDown, kMove, kUp };

}  // namespace

DesktopInput::DesktopInput(GLFWwindow* window, Engine& engine) : window_(window), engine_(engine) {
  // Set before the callbacks, since each of them reaches the object through this pointer. The
  // object must not move afterwards, and the window has only one such pointer to give.
  glfwSetWindowUserPointer(window, this);
  glfwSetWindowIconifyCallback(window, [](GLFWwindow* w, int iconified) {
    Of(w)->minimised_ = iconified == GLFW_TRUE;
    Of(w)->SetPaused();
  });
  glfwSetWindowFocusCallback(window, [](GLFWwindow* w, int focused) {
    Of(w)->focused_ = focused == GLFW_TRUE;
    Of(w)->SetPaused();
  });
  glfwSetMouseButtonCallback(window, [](GLFWwindow* w, int button, int action, int) {
    if (button != GLFW_MOUSE_BUTTON_LEFT) return;
    double x, y;
    // GLFW's button event carries no position, so the cursor is asked for it.
    glfwGetCursorPos(w, &x, &y);
    Of(w)->Pointer(x, y, action == GLFW_PRESS ? kDown : kUp);
  });
  glfwSetCursorPosCallback(window, [](GLFWwindow* w, double x, double y) { Of(w)->Pointer(x, y, kMove); });
  glfwSetKeyCallback(window, [](GLFWwindow* w, int key, int, int action, int) {
    // Only releases are dropped, so the repeats of a held key count as further presses.
    if (action == GLFW_RELEASE) return;
    if (auto k = KeyOf(key)) Of(w)->engine_.GetInput().KeyDown(*k);
  });
  glfwSetCharCallback(window, [](GLFWwindow* w, unsigned int codePoint) { Of(w)->engine_.GetInput().TypeChar(codePoint); });
}

// The window must still exist here. The callbacks go first, so none is left installed once the
// user pointer is null.
DesktopInput::~DesktopInput() {
  glfwSetWindowIconifyCallback(window_, nullptr);
  glfwSetWindowFocusCallback(window_, nullptr);
  glfwSetMouseButtonCallback(window_, nullptr);
  glfwSetCursorPosCallback(window_, nullptr);
  glfwSetKeyCallback(window_, nullptr);
  glfwSetCharCallback(window_, nullptr);
  glfwSetWindowUserPointer(window_, nullptr);
}

DesktopInput* DesktopInput::Of(GLFWwindow* window) { return static_cast<DesktopInput*>(glfwGetWindowUserPointer(window)); }

void DesktopInput::SetPaused() {
  // Minimising may also take the focus, so two events can arrive for one pause; the engine is told
  // only when the combined state changes.
  const bool paused = minimised_ || !focused_;
  if (paused == paused_) return;
  paused_ = paused;
  engine_.NotifyPause(paused);
}

void DesktopInput::UpdateScreenSize() {
  int w, h;
  glfwGetFramebufferSize(window_, &w, &h);
  engine_.GetInput().SetScreenSize({float(w), float(h)});
}

void DesktopInput::Pointer(double x, double y, int phase) {
  // The cursor comes in window coordinates; the game works in framebuffer pixels (high-DPI).
  int ww, wh, fw, fh;
  glfwGetWindowSize(window_, &ww, &wh);
  glfwGetFramebufferSize(window_, &fw, &fh);
  // With a window 800 wide over a framebuffer of 1600, x = 100 becomes 200. A window size of 0
  // would divide by zero, so the coordinate then passes unscaled.
  const Vec2 p{float(ww > 0 ? x * fw / ww : x), float(wh > 0 ? y * fh / wh : y)};
  Input& input = engine_.GetInput();
  if (phase == kDown)
    input.PointerDown(p);
  else if (phase == kUp)
    input.PointerUp(p);
  else
    input.PointerMove(p);
}

}  // namespace td
