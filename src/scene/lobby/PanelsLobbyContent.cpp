// The content tabs: store, quests, weapons and modes. They carry no behaviour yet, so each is a
// finished-looking card of what is to come, with its close button; all four are locked in a new
// game.
#include <string>
#include <vector>

#include "platform/core/ControlRegistry.h"
#include "platform/core/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "scene/panels/PanelsBuild.h"
#include "scene/UiKit.h"
#include "scene/lobby/PanelsLobbyBuild.h"
#include "ui/lobby/TabPanel_Modes.h"
#include "ui/lobby/TabPanel_Quests.h"
#include "ui/lobby/TabPanel_Store.h"
#include "ui/lobby/TabPanel_Weapons.h"
#include "ui/lobby/UI_LobbyPanel.h"

namespace td::panels {

using namespace kit;

namespace {
// The card's top edge and height, shared by the four tabs. The tile positions below are measured
// from the card's top and have to fit this height: the lowest quest row ends at 1220 of 1290.
constexpr float kTabCardTop = 340, kTabCardH = 1290;

Node* Tile(Node* parent, const std::string& name, const At& at) {
  Node* n = Rect(parent, name, at);
  Plate(n, kTile, kTileCorner);
  return n;
}

// A price plate, greyed: nothing is on sale yet.
void PricePlate(Node* parent, const std::string& text, const std::string& sprite, const At& at) {
  // An empty sprite means no icon, and the text is then centred. With an icon the text moves 20
  // pixels right: on a plate 260 wide its box is 200 wide and runs from 50 to 250.
  Node* n = Rect(parent, "Price", at);
  Plate(n, kGrey, 20);
  if (!sprite.empty()) Icon(n, "Icon", sprite, {{0, 0.5f}, {36, 0}, {48, 48}});
  Label(n, "Txt", text, kSmall, {{0.5f, 0.5f}, {sprite.empty() ? 0.0f : 20.0f, 0}, {at.size.x - 60, 50}}, kWhite);
}

// Builds the shell of one tab and returns its card for the caller to fill. Panel must be a
// component with a container and a closeBtn.
template <class Panel>
Node* ContentTab(LobbyBuild& b, const std::string& name, const std::string& title) {
  Node* node = Stretch(b.tabPanels, "TabPanel_" + name);
  auto* tab = node->AddComponent<Panel>();
  Node* container = Stretch(node, "Container");
  // Only the container is switched off. The node with the panel component stays active, and the
  // panel keeps the container so that the contents can be shown and hidden apart from it.
  container->SetActive(false);
  tab->container = container;
  Button* close = nullptr;
  Node* card = TabCard(container, title, kTabCardTop, kTabCardH, &close);
  tab->closeBtn = close;
  // The list takes the tab's node, not its component, and its order follows the order in which the
  // tabs are built.
  b.panel->tabPanels.emplace_back(node);
  b.controls.Register(TD_CONTROL(Panel, closeBtn), close);
  return card;
}

void StoreContent(Node* card) {
  struct Offer {
    const char* name;
    const char* amount;
    const std::string& sprite;
    const char* price;
    const std::string& priceSprite;
  };
  // The offers refer to sprite names instead of copying them; this one stands for no icon, so
  // PricePlate centres the word SOON.
  static const std::string kNone;
  const Offer offers[] = {{"Pile of coins", "500", kCoinSprite, "20", kGemSprite},
                          {"Sack of coins", "2.5K", kCoinSprite, "90", kGemSprite},
                          {"Chest of coins", "10K", kCoinSprite, "300", kGemSprite},
                          {"Handful of gems", "50", kGemSprite, "SOON", kNone},
                          {"Pouch of gems", "300", kGemSprite, "SOON", kNone},
                          {"Vault of gems", "1.5K", kGemSprite, "SOON", kNone}};
  for (int i = 0; i < 6; ++i) {
    const Offer& o = offers[i];
    // Two columns, filled row by row, with i / 2 as an integer division: offer 3 is in the right
    // column of the second row, at x 235, y -675. The spacing leaves 30 pixels between columns and
    // 25 between rows.
    const float x = (i % 2) ? 235 : -235, y = -330 - (i / 2) * 345.0f;
    Node* tile = Tile(card, "Offer" + std::to_string(i), {{0.5f, 1}, {x, y}, {440, 320}});
    Label(tile, "Name", o.name, kSmall, {{0.5f, 1}, {0, -40}, {420, 50}}, kMuted);
    Icon(tile, "Icon", o.sprite, {{0.5f, 0.5f}, {-70, 10}, {110, 110}});
    Label(tile, "Amount", o.amount, kTitle, {{0.5f, 0.5f}, {70, 10}, {200, 100}}, kGold);
    PricePlate(tile, o.price, o.priceSprite, {{0.5f, 0}, {0, 50}, {260, 74}});
  }
}

void QuestsContent(Node* card) {
  struct Quest {
    const char* text;
    int goal;
    const char* reward;
  };
  const Quest quests[] = {{"Win 3 battles", 3, "100"},
                          {"Land 10 triple hits", 10, "150"},
                          {"Win a round without a miss", 1, "200"},
                          {"Finish 5 battles", 5, "120"},
                          {"Block 8 attacks", 8, "90"}};
  // Rows are 190 high and 215 apart, so 25 pixels separate them; the fifth is centred at -1125.
  for (int i = 0; i < 5; ++i) {
    const Quest& q = quests[i];
    Node* row = Tile(card, "Quest" + std::to_string(i), {{0.5f, 1}, {0, -265 - i * 215.0f}, {920, 190}});
    // Positions are centres, so a width of 620 at x 330 starts 20 pixels from the left edge, in
    // line with the progress bar below (250 less half of 460).
    Label(row, "Text", q.text, kLabel - 6, {{0, 1}, {330, -50}, {620, 60}}, kWhite, TextAlignment::MiddleLeft);
    // Nothing keeps the bar, and the count beside it is fixed text starting at 0: the goal is only
    // shown, not tracked.
    MakeBar(row, "Progress", {{0, 0}, {250, 55}, {460, 36}}, kNavySolid, kGreen);
    Label(row, "Count", "0/" + std::to_string(q.goal), kSmall, {{0, 0}, {560, 55}, {120, 44}}, kMuted);
    Icon(row, "Coin", kCoinSprite, {{1, 0.5f}, {-170, 0}, {70, 70}});
    Label(row, "Reward", q.reward, kLabel, {{1, 0.5f}, {-75, 0}, {120, 70}}, kGold, TextAlignment::MiddleLeft);
  }
}

void WeaponsContent(Node* card) {
  const char* names[] = {"Gloves", "Nunchaku", "Bo staff", "Katana", "War hammer", "Iron fans"};
  for (int i = 0; i < 6; ++i) {
    const float x = (i % 2) ? 235 : -235, y = -330 - (i / 2) * 345.0f;
    Node* tile = Tile(card, "Weapon" + std::to_string(i), {{0.5f, 1}, {x, y}, {440, 320}});
    // All six tiles share the sword picture, faded to 35% so that the padlock and the name stand
    // out.
    Icon(tile, "Icon", kWeaponsSprite, {{0.5f, 0.5f}, {0, 30}, {150, 150}})->color = Color{1, 1, 1, 0.35f};
    Icon(tile, "Lock", kPadlockSprite, {{1, 1}, {-50, -50}, {64, 64}});
    Label(tile, "Name", names[i], kSmall + 4, {{0.5f, 0}, {0, 80}, {420, 50}}, kWhite);
    // Text only, from "Rank 5" on the first tile to "Rank 30" on the sixth; no rank is compared
    // here.
    Label(tile, "Req", "Rank " + std::to_string(5 * (i + 1)), kSmall - 4, {{0.5f, 0}, {0, 36}, {420, 40}}, kMuted);
  }
}

void ModesContent(Node* card) {
  struct Mode {
    const char* name;
    const char* line;
    const char* state;
  };
  const Mode modes[] = {{"Duel", "Best of three rounds against one opponent", "PLAYING"},
                        {"Tournament", "Eight fighters, one champion", "SOON"},
                        {"Time attack", "As many right answers as you can in a minute", "SOON"},
                        {"Division drill", "The same fight, with division", "SOON"}};
  for (int i = 0; i < 4; ++i) {
    const Mode& m = modes[i];
    Node* tile = Tile(card, "Mode" + std::to_string(i), {{0.5f, 1}, {0, -285 - i * 265.0f}, {920, 240}});
    Icon(tile, "Icon", kModesSprite, {{0, 0.5f}, {110, 0}, {130, 130}});
    Label(tile, "Name", m.name, kTitle - 8, {{0, 1}, {470, -70}, {520, 80}}, kWhite, TextAlignment::MiddleLeft);
    Label(tile, "Line", m.line, kSmall - 4, {{0, 0}, {470, 70}, {520, 80}}, kMuted, TextAlignment::MiddleLeft);
    // The teal plate goes by position, while its word comes from the table: if another mode
    // becomes the one being played, or the order changes, both need changing.
    const bool on = i == 0;
    Node* state = Rect(tile, "State", {{1, 0.5f}, {-110, 0}, {170, 64}});
    Plate(state, on ? kTeal : kGrey, 20);
    Label(state, "Txt", m.state, 28, {{0.5f, 0.5f}, {0, 0}, {170, 50}}, kWhite);
  }
}
}  // namespace

// The caption is left empty and the glyph takes its place, scaled with the button: a size of 130
// gives a glyph of about 81. What a press does is left to whoever receives the button.
Button* CloseButton(Node* card, const At& at) {
  Button* close = MakeButton(card, "CloseBtn", "", at, kTeal);
  Icon(close->GetNode(), "Glyph", kCloseSprite, {{0.5f, 0.5f}, {0, 0}, {at.size.x * 0.62f, at.size.y * 0.62f}});
  return close;
}

Node* TabCard(Node* container, const std::string& title, float top, float height, Button** closeBtn) {
  // The rectangle is placed by its centre, so half the height is added to the top: 340 and 1290
  // give -985, counted down from the container's top edge.
  Node* card = Rect(container, "Card", {{0.5f, 1}, {0, -(top + height / 2)}, {1010, height}});
  Paint(card, kCard, kCorner);
  Label(card, "Title", title, kTitle, {{0.5f, 1}, {0, -80}, {700, 100}}, kWhite);
  Button* close = CloseButton(card, {{1, 1}, {-85, -80}, {130, 130}});
  // The button is made either way; a caller that does not need it can pass null.
  if (closeBtn) *closeBtn = close;
  return card;
}

// For each tab the shell is built first, since the content goes on the card that ContentTab
// returns. The order of these calls is the order of the four nodes in the panel's tab list.
void BuildLobbyContentTabs(LobbyBuild& b) {
  StoreContent(ContentTab<TabPanel_Store>(b, "Store", "STORE"));
  QuestsContent(ContentTab<TabPanel_Quests>(b, "Quests", "QUESTS"));
  WeaponsContent(ContentTab<TabPanel_Weapons>(b, "Weapons", "WEAPONS"));
  ModesContent(ContentTab<TabPanel_Modes>(b, "Modes", "MODES"));
}

}  // namespace td::panels
