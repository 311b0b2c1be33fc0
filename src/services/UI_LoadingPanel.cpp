/*
 * Switches the container on and off, and animates the text with a routine that runs from OnEnable
 * to OnDisable.
 */
#include "services/UI_LoadingPanel.h"

#include "platform/core/Node.h"
#include "platform/ui/Text.h"

namespace td {

void UI_LoadingPanel::Show() {
  if (Node* c = container.Get()) c->SetActive(true);
}

void UI_LoadingPanel::Hide() {
  if (Node* c = container.Get()) c->SetActive(false);
}

void UI_LoadingPanel::OnEnable() { loadingTxtRoutine = StartRoutine(LoadingTxtRoutine()); }

void UI_LoadingPanel::OnDisable() { StopRoutine(loadingTxtRoutine); }

Routine UI_LoadingPanel::LoadingTxtRoutine() {
  if (Text* t = loadingTxt.Get()) t->text = s;
  i = 0;
  while (true) {
    co_await wf_0p3_s;
    Text* t = loadingTxt.Get();
    // i counts the dots shown: after three, the fourth wait restores the bare word, so a cycle
    // takes 1.2 s.
    if (i == 3) {
      if (t) t->text = s;
      i = 0;
    } else {
      if (t) t->text += ".";
      ++i;
    }
  }
}

}  // namespace td
