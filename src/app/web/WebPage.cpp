/*
 * Hands each request to a C function of the page, converting the arguments to plain C types on the
 * way: strings become NUL-terminated pointers, booleans 0 or 1, and UTF-16 offsets int.
 */
#include "app/web/WebPage.h"

extern "C" {
void td_page_install(size_t maxLineBytes);
void td_page_ready();
void td_page_mark(const char* step);
void td_page_error(const char* message);
int td_page_has_query_flag(const char* name);
void td_page_text_entry(int shown, double x, double y, double width, double height, const char* text, int numeric,
                        int characterLimit, int selectionStartUtf16, int caretUtf16);
}

namespace td::WebPage {

void Install(size_t maxLineBytes) { td_page_install(maxLineBytes); }
void MarkReady() { td_page_ready(); }
void MarkStartStep(const char* step) { td_page_mark(step); }
// The pointer is good only while message lives, so the page has to read the text during the call.
void ShowError(const std::string& message) { td_page_error(message.c_str()); }
bool HasQueryFlag(const std::string& name) { return td_page_has_query_flag(name.c_str()) != 0; }

void ShowTextEntry(const WebTextEntry::Overlay& o, size_t selectionStartUtf16, size_t caretUtf16) {
  // The text pointer belongs to the overlay and is borrowed for this call only.
  td_page_text_entry(o.shown ? 1 : 0, o.x, o.y, o.width, o.height, o.text.c_str(), o.numeric ? 1 : 0, o.characterLimit,
                     static_cast<int>(selectionStartUtf16), static_cast<int>(caretUtf16));
}

}  // namespace td::WebPage
