/*
 * Shows which skins are owned and takes presses on them. An owned skin becomes the current one in
 * the save; any other is only previewed, in its shadowed form, with the padlock shown.
 * SetSkinAction carries either one to its listeners, and Hide sends the saved skin again so that
 * no preview outlasts the tab.
 */
#include "ui/lobby/TabPanel_Fighters.h"

#include "data/DataSO.h"
#include "fighters/Fighter.h"
#include "platform/core/Node.h"
#include "platform/ui/Text.h"
#include "ui/lobby/SkinBtn.h"

namespace td {

namespace {
// Null when the save has no entry for the skin, which only a broken set-up could cause.
const SkinSave* SaveOf(const DataSO& so, SkinType skin) {
  for (const SkinSave& s : so.Data().SkinSaves())
    if (s.SkinType == skin) return &s;
  return nullptr;
}
}  // namespace

TabPanel_Fighters::TabPanel_Fighters() : TabPanel(td::TabType::Fighters) {
  Listen(OnSkinBtnClickAction, &TabPanel_Fighters::OnSkinBtnClickReaction);
}

void TabPanel_Fighters::SetSkinName(SkinType skinType) {
  Text* t = skinNameTxt.Get();
  if (!t || !dataSO) return;
  const SkinData* skin = dataSO->GetSkinData(skinType);
  t->text = skin ? skin->SkinName : std::string(EnumName(skinType));
}

void TabPanel_Fighters::UpdateUI() {
  if (Node* n = lockObj.Get()) n->SetActive(false);
  if (!dataSO) return;
  SetSkinName(dataSO->Data().CurrSkinType());
  for (const Handle<SkinBtn>& ref : skinBtns) {
    SkinBtn* b = ref.Get();
    if (!b) continue;
    const SkinSave* save = SaveOf(*dataSO, b->SkinType());
    // A skin with no save entry counts as locked.
    b->UpdateUI(dataSO->GetSkinData(b->SkinType()), save && save->IsOwned);
  }
}

void TabPanel_Fighters::OnSkinBtnClickReaction(SkinType _skinType) {
  if (!dataSO) return;
  const SkinSave* save = SaveOf(*dataSO, _skinType);
  const bool owned = save && save->IsOwned;
  if (owned) {
    dataSO->Data().SetCurrSkinType(_skinType);
    dataSO->RequestSave();
  }
  if (Node* n = lockObj.Get()) n->SetActive(!owned);
  SetSkinName(_skinType);
  Fighter::SetSkinAction.Publish(true, owned ? _skinType : ShadowedSkin(_skinType));
}

void TabPanel_Fighters::Hide() {
  // Asked before the base class hides the container, as Shown would then be false. A tab already
  // hidden publishes nothing.
  if (Shown() && dataSO) Fighter::SetSkinAction.Publish(true, dataSO->Data().CurrSkinType());
  TabPanel::Hide();
}

}  // namespace td
