// The fighter collection: the name of the chosen or previewed skin over the fighter's head, a
// padlock above it while a locked skin is previewed, and under the fighter a card with the
// portraits in rows of five, in the order they unlock.
#include <string>

#include "data/DataSO.h"
#include "platform/core/ControlRegistry.h"
#include "platform/core/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scene/UiKit.h"
#include "scene/lobby/PanelsLobbyBuild.h"
#include "scene/SceneParts.h"
#include "ui/lobby/SkinBtn.h"
#include "ui/lobby/SkinUnlockHint.h"
#include "ui/lobby/TabPanel_Fighters.h"
#include "ui/lobby/UI_LobbyPanel.h"

namespace td::panels {

using namespace kit;

namespace {
constexpr int kColumns = 5;
constexpr float kCell = 186, kGap = 14, kPad = 20;

SkinBtn* Cell(LobbyBuild& b, Node* card, const SkinData& skin, int index) {
  const std::string name(EnumName(skin.SkinType));
  const int column = index % kColumns, line = index / kColumns;
  const float x = (column - (kColumns - 1) / 2.0f) * (kCell + kGap);
  const float y = -(kPad + kCell / 2) - line * (kCell + kGap);
  Node* n = Rect(card, name, {{0.5f, 1}, {x, y}, {kCell, kCell}});
  Paint(n, kTile, kTileCorner);
  auto* btn = n->AddComponent<Button>();
  Image* portrait = Plate(Rect(n, "SkinImg", {{0.5f, 0.5f}, {0, 6}, {160, 160}}), kWhite, 20, skin.Sprite_locked);
  Text* status = Label(n, "StatusTxt", "", 26, {{0.5f, 0}, {0, 22}, {180, 36}}, kGreen);
  Node* lock = Rect(n, "Lock", {{1, 1}, {-30, -30}, {52, 52}});
  Plate(lock, kWhite, 0, kPadlockSprite);
  // What unlocks it, shown with the padlock: skins come one after another with won battles.
  Text* hintTxt = Label(lock, "HintTxt", SkinUnlockHint::Hint(std::nullopt), 22,
                        {{0.5f, 0.5f}, {30 - kCell / 2, 52 - kCell}, {180, 34}}, Color::Hex(0xD6DEF5));
  auto* hint = hintTxt->GetNode()->AddComponent<SkinUnlockHint>();
  hint->dataSO = b.parts.dataSO;
  hint->txt = hintTxt;
  hint->skinType = skin.SkinType;

  auto* cell = n->AddComponent<SkinBtn>();
  cell->skinType = skin.SkinType;
  cell->btn = btn;
  cell->skinImg = portrait;
  cell->statusTxt = status;
  cell->lockObj = lock;

  b.controls.Register(TD_KEYED_CONTROL(SkinBtn, name, btn), btn);
  b.controls.Register(TD_KEYED_CONTROL(SkinBtn, name, skinImg), portrait);
  b.controls.Register(TD_KEYED_CONTROL(SkinBtn, name, statusTxt), status);
  b.controls.Register(TD_KEYED_CONTROL(SkinBtn, name, lockObj), lock->GetComponent<Image>());
  return cell;
}
}  // namespace

void BuildFighterCollection(LobbyBuild& b) {
  Node* node = Stretch(b.tabPanels, "TabPanel_Fighters");
  auto* tab = node->AddComponent<TabPanel_Fighters>();
  Node* container = Stretch(node, "Container");
  container->SetActive(false);
  tab->container = container;
  tab->dataSO = b.parts.dataSO;
  b.panel->tabPanels.emplace_back(node);

  Text* name = Label(container, "SkinNameTxt", "", kTitle, {{0.5f, 1}, {0, -600}, {900, 110}}, kWhite);
  name->font = "ExtraBold";
  Node* lock = Rect(container, "Lock", {{0.5f, 1}, {0, -490}, {100, 100}});
  Plate(lock, kWhite, 0, kPadlockSprite);
  lock->SetActive(false);
  tab->skinNameTxt = name;
  tab->lockObj = lock;

  // Just above the tab row and below the fighter's feet; the close button stands on its corner,
  // clear of the portraits, so that a finger on it presses nothing else.
  const int rows = (static_cast<int>(b.parts.dataSO->SkinSprites().size()) + kColumns - 1) / kColumns;
  const float height = 2 * kPad + rows * kCell + (rows - 1) * kGap;
  Node* card = Rect(container, "Card", {{0.5f, 0}, {0, 274 + height / 2}, {1040, height}});
  Paint(card, kCard, kCorner);
  Button* close = CloseButton(card, {{1, 1}, {-70, 56}, {130, 130}});
  tab->closeBtn = close;

  int index = 0;
  for (const SkinData& skin : b.parts.dataSO->SkinSprites()) tab->skinBtns.emplace_back(Cell(b, card, skin, index++));

  b.controls.Register(TD_CONTROL(TabPanel_Fighters, closeBtn), close);
  b.controls.Register(TD_CONTROL(TabPanel_Fighters, skinNameTxt), name);
  b.controls.Register(TD_CONTROL(TabPanel_Fighters, lockObj), lock->GetComponent<Image>());
}

}  // namespace td::panels
