#pragma once
// The browser front end: the host, the canvas, the renderer, and the frame the browser calls for
// each display refresh. Scripts reach the driver protocol through the page (WebPage); the page
// hands pointer and key events in through PointerEvent, KeyEvent and TypedChar.
#include <emscripten/html5.h>

#include <memory>
#include <string>
#include <string_view>

#include "app/common/Host.h"
#include "app/web/WebCanvas.h"
#include "platform/ui/WebTextEntry.h"
#include "render/gl/Renderer.h"

namespace td {

class WebApp {
 public:
  static constexpr double kMaxFrameSeconds = 0.25;
  enum PointerPhase { kPointerDown = 0, kPointerMove = 1, kPointerUp = 2 };

  // Sets up and hands the frame to the browser; false (the page shows why) when it cannot run.
  bool Start();

  // One driver line in, one JSON reply out, as on the headless front end's standard input.
  const std::string& Command(std::string_view line);
  void SetHidden(bool hidden);
  void Quit();

  // x and y in the canvas's backing-store pixels from its top-left corner; touch when a finger
  // (not a mouse or pen) made it.
  void PointerEvent(int phase, double x, double y, bool touch);
  // Says whether the game took the key, so that the page can keep it from the browser.
  bool KeyEvent(std::string_view domKey);
  void TypedChar(char32_t codePoint);

  // The page's text input over the focused field (see WebTextEntry): a press ending at x, y (backing-
  // store pixels) that lands on a field focuses it and shows the input at once.
  bool FocusTextEntryAt(double x, double y);
  // Whether a press going down at x, y leaves the field being edited with the keyboard (it lands
  // on that field or on a key of the game's own), so the page must not take the focus from its input.
  bool TextEntryKeepsFocusAt(double x, double y) const;
  const std::string& TextEntryInput(std::string_view text, std::string_view beforeCaret);
  size_t TextEntryCaret() const;
  void TextEntryKey(int key);
  enum TextEntryKeyCode { kEntrySubmit = 0, kEntryEscape = 1, kEntryLeave = 2 };

 private:
  static EM_BOOL FrameThunk(double time, void* self);
  void Frame();
  void Draw();
  // Tells the page when the field it should cover changes.
  void SyncTextEntry();

  std::unique_ptr<Renderer> renderer_;
  std::unique_ptr<Host> host_;
  WebCanvas canvas_{"#canvas"};
  double lastMs_ = 0;
  double lastMotionCheckMs_ = -1e9;
  bool ready_ = false;
  bool soundToOpen_ = false;  // after the first frame
  // Frames the driver steps are simulation only; the browser's own frame draws.
  bool inCommand_ = false;
  std::string reply_;
  std::unique_ptr<WebTextEntry> textEntry_;
  WebTextEntry::Overlay shownEntry_;
};

}  // namespace td
