/*
 * Awake drops any earlier click listeners before adding its own, so one press publishes the id
 * once.
 */
#include "ui/lobby/FactCell.h"

#include "platform/ui/Button.h"
#include "ui/lobby/UI_ProgressPanel.h"

namespace td {

void FactCell::Awake() {
  if (Button* b = btn.Get()) {
    b->onClick.RemoveAllListeners();
    b->onClick.AddListener(this, &FactCell::OnClick);
  }
}

void FactCell::OnClick() { UI_ProgressPanel::CellClickedAction.Publish(id); }

}  // namespace td
