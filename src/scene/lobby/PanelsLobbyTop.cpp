// The lobby's top bar: coins and gems in two pills, the rank badge with its progress bar and
// "exp/need", the settings cog top right with the progress chart beside it, and the small
// frame-rate readout in a corner.
#include "platform/core/ControlRegistry.h"
#include "platform/core/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "scene/panels/PanelsBuild.h"
#include "scene/UiKit.h"
#include "scene/lobby/PanelsLobbyBuild.h"
#include "ui/lobby/UI_LobbyPanel.h"

namespace td::panels {

using namespace kit;

namespace {
// A currency: its icon at the left end of a navy pill, the amount beside it.
Text* Pill(Node* bar, const std::string& name, const std::string& sprite, float x, float width) {
  // An At holds anchor, centre and size, so half the width is added to make x the pill's left
  // edge: coins at 36, 300 wide, centre on 186 and end at 336, leaving 20 before the gems at 356.
  Node* pill = Rect(bar, name, {{0, 1}, {x + width / 2, -100}, {width, 104}});
  Paint(pill, kNavy, 52);
  Icon(pill, "Icon", sprite, {{0, 0.5f}, {58, 0}, {88, 88}});
  // The text box runs from 110, just past the icon's right edge at 102, to 20 short of the pill's
  // end; for a width of 300 that is 110 to 280.
  return Label(pill, name + "Txt", "0", kLabel, {{0, 0.5f}, {110 + (width - 130) / 2, 0}, {width - 130, 90}}, kWhite,
               TextAlignment::MiddleLeft);
}
}  // namespace

void BuildLobbyTopBar(LobbyBuild& b) {
  // Stretched over the whole container rather than a strip, so children can anchor to its top
  // corners and, for the frame rate, to its bottom left.
  Node* bar = Stretch(b.container, "TopBar");
  Text* coins = Pill(bar, "Coins", kCoinSprite, 36, 300);
  Text* gems = Pill(bar, "Gems", kGemSprite, 356, 260);

  Node* rank = Rect(bar, "Rank", {{0, 1}, {350, -248}, {640, 130}});
  Paint(rank, kNavy, 40);
  Icon(rank, "Badge", kRankSprite, {{0, 0.5f}, {72, 0}, {116, 116}});
  Text* rankTxt = Label(rank, "RankTxt", "1", kLabel, {{0, 0.5f}, {72, 8}, {110, 80}}, kWhite);
  Label(rank, "Caption", "RANK", kSmall, {{0, 0.5f}, {260, 32}, {200, 44}}, kMuted, TextAlignment::MiddleLeft);
  Slider* expBar = MakeBar(rank, "RankExpSlider", {{0, 0.5f}, {385, -22}, {450, 40}}, kBarTrack, kBlue);
  // Same centre and width as the slider and added after it, so the numbers lie over the bar.
  Text* expTxt = Label(rank, "RankExpTxt", "0/53", kSmall, {{0, 0.5f}, {385, -22}, {450, 44}}, kWhite);
  expTxt->fontSize = 30;

  Button* settings = MakeButton(bar, "SettingsBtn", "", {{1, 1}, {-110, -110}, {150, 150}}, kTeal);
  Icon(settings->GetNode(), "Cog", kCogSprite, {{0.5f, 0.5f}, {0, 0}, {110, 110}});
  Button* progress = MakeButton(bar, "ProgressBtn", "", {{1, 1}, {-280, -110}, {150, 150}}, kTeal);
  Icon(progress->GetNode(), "Chart", kChartSprite, {{0.5f, 0.5f}, {0, 0}, {104, 104}});

  // Anchored at the bottom left, 6 to 46 above the edge, within the 98 that the tab row keeps
  // clear of its buttons.
  Text* fps = Label(bar, "FpsTxt", "", 28, {{0, 0}, {130, 26}, {220, 40}}, kMuted, TextAlignment::MiddleLeft);

  // The panel must already exist here, as its fields take these pointers unchecked.
  UI_LobbyPanel* p = b.panel;
  p->coinsTxt = coins;
  p->gemsTxt = gems;
  p->rankTxt = rankTxt;
  p->rankExpSlider = expBar;
  p->rankExpTxt = expTxt;
  p->settingsBtn = settings;
  p->progressBtn = progress;
  p->fpsTxt = fps;

  b.controls.Register(TD_CONTROL(UI_LobbyPanel, coinsTxt), coins);
  b.controls.Register(TD_CONTROL(UI_LobbyPanel, gemsTxt), gems);
  b.controls.Register(TD_CONTROL(UI_LobbyPanel, rankTxt), rankTxt);
  b.controls.Register(TD_CONTROL(UI_LobbyPanel, rankExpSlider), expBar);
  b.controls.Register(TD_CONTROL(UI_LobbyPanel, rankExpTxt), expTxt);
  // Escape finds the cog by this registered name, so without it the key could not open the
  // settings from the lobby.
  b.controls.Register(TD_CONTROL(UI_LobbyPanel, settingsBtn), settings);
  b.controls.Register(TD_CONTROL(UI_LobbyPanel, progressBtn), progress);
  b.controls.Register(TD_CONTROL(UI_LobbyPanel, fpsTxt), fps);
}

}  // namespace td::panels
