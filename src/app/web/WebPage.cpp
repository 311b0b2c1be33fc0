#include "app/web/WebPage.h"

extern "C" {
void td_page_install(size_t maxLineBytes);
void td_page_ready();
void td_page_error(const char* message);
int td_page_has_query_flag(const char* name);
}

namespace td::WebPage {

void Install(size_t maxLineBytes) { td_page_install(maxLineBytes); }
void MarkReady() { td_page_ready(); }
void ShowError(const std::string& message) { td_page_error(message.c_str()); }
bool HasQueryFlag(const std::string& name) { return td_page_has_query_flag(name.c_str()) != 0; }

}  // namespace td::WebPage
