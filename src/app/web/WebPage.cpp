#include "app/web/WebPage.h"

extern "C" {
void td_page_install(size_t maxLineBytes);
void td_page_ready();
void td_page_error(const char* message);
}

namespace td::WebPage {

void Install(size_t maxLineBytes) { td_page_install(maxLineBytes); }
void MarkReady() { td_page_ready(); }
void ShowError(const std::string& message) { td_page_error(message.c_str()); }

}  // namespace td::WebPage
