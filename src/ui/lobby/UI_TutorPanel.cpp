/*
 * Runs the tutorial as a single routine started by StartTutorialAction. It puts up one page at a
 * time and polls isConfirmed every 0.1 s until ConfirmAction sets it; after the last page it
 * stores the completion, hides the panel and publishes the end and the return to the battle panel.
 */
#include "ui/lobby/UI_TutorPanel.h"

#include "data/DataSO.h"
#include "platform/core/Node.h"
#include "services/FirebaseManager.h"
#include "ui/UICtrl.h"
#include "ui/lobby/TutorPanel.h"

namespace td {

void UI_TutorPanel::Show() {
  if (Node* c = container.Get()) c->SetActive(true);
}

void UI_TutorPanel::Hide() {
  if (Node* c = container.Get()) c->SetActive(false);
}

UI_TutorPanel::UI_TutorPanel() {
  Listen(StartTutorialAction, &UI_TutorPanel::StartTutorialReaction);
  Listen(ConfirmAction, &UI_TutorPanel::ConfirmReaction);
}

void UI_TutorPanel::Start() {
  for (const Handle<Node>& page : panels)
    if (Node* p = page.Get()) p->SetActive(false);
}

void UI_TutorPanel::StartTutorialReaction() { StartRoutine(TutorialRoutine()); }

void UI_TutorPanel::ConfirmReaction() { isConfirmed = true; }

Routine UI_TutorPanel::TutorialRoutine() {
  Show();
  for (const Handle<Node>& page : panels) {
    Node* p = page.Get();
    // A missing page is skipped, so with no pages at all the tutorial counts as done at once.
    if (!p) continue;
    // Held as a handle because the page may be destroyed during the wait below.
    Handle<TutorPanel> tutorPanel(p->GetComponent<TutorPanel>());
    if (tutorPanel) tutorPanel->SetActors(true);
    p->SetActive(true);
    // A confirmation that came while no page was up must not skip this one.
    isConfirmed = false;
    while (!isConfirmed) co_await wf_0p1_s;
    if (Node* still = page.Get()) still->SetActive(false);
    if (tutorPanel) tutorPanel->SetActors(false);
  }
  if (dataSO) {
    dataSO->Data().SetIsTutorialDone(true);
    dataSO->RequestSave();
  }
  Hide();
  FirebaseManager::TutorCompletedAction.Publish();
  UICtrl::ShowUIPanelAction.Publish(td::UIPanelType::Battle);
}

}  // namespace td
