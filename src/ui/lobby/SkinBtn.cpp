/*
 * Draws one skin's state from what the caller passes in, keeping none of it, and publishes
 * skinType on a press; Awake clears earlier listeners, so one press publishes once.
 */
#include "ui/lobby/SkinBtn.h"

#include "data/SkinData.h"
#include "platform/core/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/lobby/TabPanel_Fighters.h"

namespace td {

void SkinBtn::UpdateUI(const SkinData* skinData, bool owned) {
  if (Image* img = skinImg.Get(); img && skinData) img->sprite = owned ? skinData->Sprite_owned : skinData->Sprite_locked;
  if (Text* t = statusTxt.Get()) t->text = owned ? "OWNED" : "";
  if (Node* n = lockObj.Get()) n->SetActive(!owned);
}

void SkinBtn::Awake() {
  if (Button* b = btn.Get()) {
    b->onClick.RemoveAllListeners();
    b->onClick.AddListener(this, &SkinBtn::OnClick);
  }
}

void SkinBtn::OnClick() { TabPanel_Fighters::OnSkinBtnClickAction.Publish(skinType); }

}  // namespace td
