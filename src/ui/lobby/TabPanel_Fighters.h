#pragma once
// The fighter collection: a grid of the skins. Pressing an owned skin chooses it; pressing a
// locked one puts its silhouette on the player's fighter as a preview, which lasts until the
// collection is hidden.
#include <vector>

#include "data/Enums.h"
#include "platform/core/Channel.h"
#include "platform/core/Handle.h"
#include "ui/lobby/TabPanel.h"

namespace td {

class Text;
class SkinBtn;
class DataSO;

class TabPanel_Fighters : public TabPanel {
 public:
  static inline Channel<SkinType> OnSkinBtnClickAction;  // _skinType

  TabPanel_Fighters();

  // Set by the scene.
  DataSO* dataSO = nullptr;
  Handle<Text> skinNameTxt;
  std::vector<Handle<SkinBtn>> skinBtns;
  Handle<Node> lockObj;

  void UpdateUI() override;
  // Takes off a preview before it goes, but only when it was visible.
  void Hide() override;

 private:
  void OnSkinBtnClickReaction(SkinType _skinType);
  void SetSkinName(SkinType skinType);
};

}  // namespace td
