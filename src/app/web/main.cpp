// The browser's entry: main returns once the frame is handed over, and the page lives on.
#include <emscripten/emscripten.h>

#include <cstddef>

#include "app/web/WebApp.h"

namespace {
// Has static storage because the exported functions below use it after main has returned.
td::WebApp g_app;
}

// Called from WebPage.js.
extern "C" {
EMSCRIPTEN_KEEPALIVE const char* td_command(const char* line, size_t length) {
  // The length bounds the line, so it needs no terminating NUL. The string behind the returned
  // pointer must outlive this call, since the page reads it afterwards.
  return g_app.Command(std::string_view(line, length)).c_str();
}
EMSCRIPTEN_KEEPALIVE void td_page_hidden(int hidden) { g_app.SetHidden(hidden != 0); }
EMSCRIPTEN_KEEPALIVE void td_page_quit() { g_app.Quit(); }
EMSCRIPTEN_KEEPALIVE void td_pointer(int phase, double x, double y, int touch) { g_app.PointerEvent(phase, x, y, touch != 0); }
EMSCRIPTEN_KEEPALIVE int td_key(const char* name) { return g_app.KeyEvent(name) ? 1 : 0; }
EMSCRIPTEN_KEEPALIVE void td_char(unsigned codePoint) { g_app.TypedChar(static_cast<char32_t>(codePoint)); }
EMSCRIPTEN_KEEPALIVE int td_entry_focus_at(double x, double y) { return g_app.FocusTextEntryAt(x, y) ? 1 : 0; }
EMSCRIPTEN_KEEPALIVE int td_entry_keeps_focus_at(double x, double y) { return g_app.TextEntryKeepsFocusAt(x, y) ? 1 : 0; }
EMSCRIPTEN_KEEPALIVE const char* td_entry_input(const char* text, size_t length, size_t beforeCaretLength) {
  const std::string_view all(text, length);
  // The part before the caret is measured in bytes and capped at the whole text: of 5 bytes, a
  // value of 3 passes the first three and 9 passes all five.
  return g_app.TextEntryInput(all, all.substr(0, beforeCaretLength < length ? beforeCaretLength : length)).c_str();
}
EMSCRIPTEN_KEEPALIVE int td_entry_caret() { return static_cast<int>(g_app.TextEntryCaret()); }
EMSCRIPTEN_KEEPALIVE void td_entry_key(int key) { g_app.TextEntryKey(key); }
}

int main() { return g_app.Start() ? 0 : 1; }
