// The tab row along the bottom: one button per tab but the lobby's own, each with its icon, or a
// padlock while the tab is locked. The open tab widens and lifts its icon above the row.
#include <string>

#include "data/Enums.h"
#include "platform/core/ControlRegistry.h"
#include "platform/core/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/HorizontalLayout.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scene/UiKit.h"
#include "scene/lobby/PanelsLobbyBuild.h"
#include "ui/lobby/TabBtn.h"
#include "ui/lobby/UI_LobbyPanel.h"

namespace td::panels {

using namespace kit;

namespace {
constexpr float kRowH = 150;

struct TabLook {
  TabType type;
  const char* caption;
  const std::string& sprite;
};

TabBtn* MakeTab(LobbyBuild& b, Node* row, const TabLook& look) {
  const std::string name(EnumName(look.type));
  Node* n = Rect(row, name + "Tab", {{0, 0.5f}, {0, 0}, {0, kRowH}});
  Paint(n, kTile, kTileCorner);
  auto* btn = n->AddComponent<Button>();
  auto* le = n->AddComponent<LayoutElement>();
  le->minWidth = 0;
  le->flexibleWidth = 1;

  // The icon's rectangle spans the button above the caption; its top is what rises.
  Node* icon = Stretch(n, "Icon");
  auto* iconRt = icon->GetComponent<RectTransform>();
  iconRt->SetOffsetMin({0, 40});
  iconRt->SetOffsetMax({0, 0});
  Node* content = Rect(icon, "Content", {{0.5f, 1}, {0, -50}, {86, 86}});
  Plate(content, kWhite, 0, look.sprite);
  Node* lock = Rect(icon, "Lock", {{0.5f, 1}, {0, -50}, {80, 80}});
  Plate(lock, kWhite, 0, kPadlockSprite);
  lock->SetActive(false);
  // White: it reads on the tile and on the grey of a locked tab alike.
  Label(n, "Caption", look.caption, 28, {{0.5f, 0}, {0, 26}, {200, 36}}, kWhite);

  auto* tab = n->AddComponent<TabBtn>();
  tab->tabType = look.type;
  tab->btn = btn;
  tab->le = le;
  tab->iconRt = iconRt;
  tab->contentImgObj = content;
  tab->lockImgObj = lock;

  b.controls.Register(TD_KEYED_CONTROL(TabBtn, name, btn), btn);
  b.controls.Register(TD_KEYED_CONTROL(TabBtn, name, contentImgObj), content->GetComponent<Image>());
  b.controls.Register(TD_KEYED_CONTROL(TabBtn, name, lockImgObj), lock->GetComponent<Image>());
  AddLockedTabHint(b, *tab, name);
  return tab;
}
}  // namespace

void BuildLobbyTabRow(LobbyBuild& b) {
  // The bar reaches the bottom edge; the buttons stay above the strip a system bar may cover.
  constexpr float kSafeBottom = 98;
  const float barH = kSafeBottom + kRowH + 24;
  Node* bar = Rect(b.container, "TabBar", {{0.5f, 0}, {0, barH / 2}, {1080, barH}});
  Paint(bar, kNavy, 0);
  // Phones taller than the layout show the world below it: the bar carries on down to the edge.
  Paint(Rect(bar, "TabBarFoot", {{0.5f, 0}, {0, -500}, {1080, 1000}}), kNavy, 0);
  Node* row = Stretch(bar, "TabRow");
  auto* layout = row->AddComponent<HorizontalLayout>();
  layout->paddingLeft = layout->paddingRight = 16;
  layout->paddingTop = 12;
  layout->paddingBottom = kSafeBottom + 12;
  layout->spacing = 10;
  const TabLook looks[] = {{TabType::Store, "STORE", kStoreSprite},
                           {TabType::Quests, "QUESTS", kQuestsSprite},
                           {TabType::Fighters, "FIGHTERS", kFightersSprite},
                           {TabType::Weapons, "WEAPONS", kWeaponsSprite},
                           {TabType::Modes, "MODES", kModesSprite}};
  for (const TabLook& look : looks) b.panel->tabBtns.emplace_back(MakeTab(b, row, look));
}

}  // namespace td::panels
