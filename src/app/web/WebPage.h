#pragma once
// The page around the game (web/index.html), reached through WebPage.js.
#include <cstddef>
#include <string>

#include "platform/ui/WebTextEntry.h"

namespace td::WebPage {

// Puts window.timesduel in place and listens to the page's life (hidden, closed).
void Install(size_t maxLineBytes);
// Marks the page ready for players and scripts, once the first frame is on screen.
void MarkReady();
// A point of the start-up on the page's performance timeline ("td:" + step), for the figures.
void MarkStartStep(const char* step);
// Shows why the game cannot run where the loading indicator was.
void ShowError(const std::string& message);
// Whether the page's address has this word in its query (index.html?gallery).
bool HasQueryFlag(const std::string& name);
// Puts the page's text input over the field (or takes it away), the selection from its start to
// the caret in UTF-16 units.
void ShowTextEntry(const WebTextEntry::Overlay& overlay, size_t selectionStartUtf16, size_t caretUtf16);

}  // namespace td::WebPage
