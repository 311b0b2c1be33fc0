// The result: the banner (gold for a win, slate for a loss) slides in from the right and the
// button from the left; between them the coin reward and the next fighter's progress.
#include "platform/core/ControlRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "scene/panels/PanelsBuild.h"
#include "scene/UiKit.h"
#include "scene/SceneParts.h"
#include "ui/lobby/UI_ResultPanel.h"

namespace td::panels {

using namespace kit;

// Builds the result screen hidden and in its winning look, then gives UI_ResultPanel the nodes
// together with the colours and sprites for both outcomes, so that one tree serves a win and a
// loss. The coins and the next fighter's card hang under one reward node, apart from the banner
// and the claim button. The nodes stand at their resting places here; no movement is set up. Last,
// the button, texts, images and slider are registered as controls.
void BuildResultPanel(SceneParts& parts, Node* host) {
  Node* root = Stretch(host, "UI_ResultPanel");
  auto* panel = root->AddComponent<UI_ResultPanel>();
  Node* container = Stretch(root, "Container");
  container->SetActive(false);
  Paint(container, WithAlpha(kNavySolid, 0.78f));
  panel->dataSO = parts.dataSO;
  panel->container = container;

  Node* banner = Rect(container, "ResultImg", {{0.5f, 1}, {0, -400}, {1000, 280}});
  Image* resultImg = Paint(banner, kGold, kCorner);
  Text* resultTxt = Label(banner, "ResultTxt", "VICTORY", kBanner, {{0.5f, 0.5f}, {0, 0}, {1000, 220}}, kWhite);
  resultTxt->font = "ExtraBold";

  Node* reward = Stretch(container, "Reward");
  Label(reward, "CoinsCaption", "COINS", kSmall, {{0.5f, 0.5f}, {0, 360}, {600, 50}}, kMuted);
  Icon(reward, "Coin", kCoinSprite, {{0.5f, 0.5f}, {-150, 270}, {120, 120}});
  // Left-aligned so that longer amounts grow away from the coin: the coin ends at -150 + 60 = -90
  // and the text box begins at 110 - 190 = -80.
  Text* coinTxt = Label(reward, "RewardCoinTxt", "0", 104, {{0.5f, 0.5f}, {110, 270}, {380, 140}}, kGold,
                        TextAlignment::MiddleLeft);

  // A child of the reward node with its own field on the panel, so it can be hidden alone or along
  // with the coins.
  Node* skinCard = Rect(reward, "SkinReward", {{0.5f, 0.5f}, {0, -90}, {820, 440}});
  Paint(skinCard, kNavySolid, kCorner);
  // Takes 30 to 370 px from the card's left edge; the 420 px column of texts, anchored to the
  // right, begins at 390.
  Node* portrait = Rect(skinCard, "Portrait", {{0, 0.5f}, {200, 0}, {340, 340}});
  Paint(portrait, kPortraitFrame, kTileCorner);
  Image* skinImg = Paint(Rect(portrait, "SkinToUnlockImg", {{0.5f, 0.5f}, {0, 0}, {320, 320}}), kWhite, 20);
  Label(skinCard, "Caption", "NEXT FIGHTER", kSmall + 6, {{1, 0.5f}, {-220, 120}, {420, 60}}, kMuted);
  // The figure and the bar below it are separate controls with nothing linking them here, so a
  // change of progress must set both.
  Text* expTxt = Label(skinCard, "SkinToUnlockExpTxt", "0%", 88, {{1, 0.5f}, {-220, 20}, {420, 110}}, kWhite);
  Slider* expSlider = MakeBar(skinCard, "SkinToUnlockExpSlider", {{1, 0.5f}, {-220, -100}, {400, 48}},
                              kBarTrack, kGreen);

  Button* claim = MakeButton(container, "ClaimBtn", "CLAIM", {{0.5f, 0}, {0, 330}, {580, 200}}, kWhite, kTitle);
  // Relies on MakeButton putting the Image on the button's own node and the caption's Text beneath
  // it.
  claim->GetNode()->GetComponent<Image>()->sprite = kClaimWinSprite;
  Text* claimTxt = claim->GetNode()->GetComponentInChildren<Text>();

  panel->resultImg = resultImg;
  panel->resultTxt = resultTxt;
  panel->rewardObj = reward;
  panel->skinRewardObj = skinCard;
  panel->skinToUnlockImg = skinImg;
  panel->skinToUnlockExpSlider = expSlider;
  panel->skinToUnlockExpTxt = expTxt;
  panel->rewardCoinTxt = coinTxt;
  panel->claimBtn = claim;
  panel->claimTxt = claimTxt;
  // The banner and button built above already use the winning pair, so a loss has to replace the
  // colour and the sprite.
  panel->resultWinClr = kGold;
  panel->resultLoseClr = kSlate;
  panel->claimWinSprite = kClaimWinSprite;
  panel->claimLoseSprite = kClaimLoseSprite;

  ControlRegistry& controls = parts.engine->Controls();
  controls.Register(TD_CONTROL(UI_ResultPanel, claimBtn), claim);
  controls.Register(TD_CONTROL(UI_ResultPanel, claimTxt), claimTxt);
  controls.Register(TD_CONTROL(UI_ResultPanel, resultImg), resultImg);
  controls.Register(TD_CONTROL(UI_ResultPanel, resultTxt), resultTxt);
  controls.Register(TD_CONTROL(UI_ResultPanel, rewardCoinTxt), coinTxt);
  controls.Register(TD_CONTROL(UI_ResultPanel, skinToUnlockImg), skinImg);
  controls.Register(TD_CONTROL(UI_ResultPanel, skinToUnlockExpSlider), expSlider);
  controls.Register(TD_CONTROL(UI_ResultPanel, skinToUnlockExpTxt), expTxt);
}

}  // namespace td::panels
