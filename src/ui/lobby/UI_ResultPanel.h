#pragma once
// The result of a battle and its rewards: a banner that slides in, the coin reward and the next
// skin's progress counting up, and one button that tells the battle loop the player has seen it.
// It shows the rewards; the battle loop grants them.
#include <cstdint>
#include <string>

#include "data/Enums.h"
#include "platform/core/Channel.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "ui/IInterfacePanel.h"

namespace td {

class Node;
class Image;
class Text;
class Slider;
class Button;
class RectTransform;
class DataSO;
struct SkinData;

class UI_ResultPanel : public Component, public IInterfacePanel {
 public:
  static inline Channel<bool> UpdateUIAction;  // _win

  // Set by the scene.
  DataSO* dataSO = nullptr;
  Handle<Node> container;
  Handle<Image> resultImg;
  Handle<Text> resultTxt;
  Handle<Node> rewardObj;
  Handle<Node> skinRewardObj;
  Handle<Image> skinToUnlockImg;
  Handle<Slider> skinToUnlockExpSlider;
  Handle<Text> skinToUnlockExpTxt;
  Handle<Text> rewardCoinTxt;
  Handle<Button> claimBtn;
  Handle<Text> claimTxt;
  Color resultWinClr = Color::White();
  Color resultLoseClr = Color::White();
  std::string claimWinSprite;
  std::string claimLoseSprite;

  td::UIPanelType UIPanelType() const override { return uiPanelType; }
  void Show() override;
  void Hide() override;

  UI_ResultPanel();

  void Start() override;

  bool Win() const { return win; }
  int32_t CurrCoins() const { return currCoins; }
  int32_t NewCoins() const { return newCoins; }
  int32_t CurrPct() const { return currPct; }
  int32_t NewPct() const { return newPct; }
  const SkinData* ShownSkin() const { return skinData; }

 private:
  void TakeRects();
  void UpdateUIReaction(bool _win);
  void ShowResult();
  void OnClaimClicked();

  td::UIPanelType uiPanelType = td::UIPanelType::Result;
  bool win = false;
  Vec3 pos;
  Handle<RectTransform> resultRt;
  Handle<RectTransform> claimRt;
  Handle<Image> claimImg;
  const SkinData* skinData = nullptr;
  int32_t currPct = 0, newPct = 0;
  int32_t currCoins = 0, newCoins = 0;
};

}  // namespace td
