#pragma once
// The page around the game (web/index.html), reached through WebPage.js.
#include <string>

namespace td::WebPage {

// Puts window.timesduel in place and listens to the page's life (hidden, closed).
void Install(size_t maxLineBytes);
// Marks the page ready for players and scripts, once the first frame is on screen.
void MarkReady();
// Shows why the game cannot run where the loading indicator was.
void ShowError(const std::string& message);
// Whether the page's address has this word in its query (index.html?gallery).
bool HasQueryFlag(const std::string& name);

}  // namespace td::WebPage
