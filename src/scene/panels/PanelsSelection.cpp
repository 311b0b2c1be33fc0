// The opponent presentation: the player's card on the left, the opponent's on the right, "VS"
// between them; the opponent's flag and name wait under its card for the reveal.
#include "platform/core/ControlRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scene/panels/PanelsBuild.h"
#include "scene/UiKit.h"
#include "scene/SceneParts.h"
#include "ui/lobby/UI_SelectionPanel.h"

namespace td::panels {

using namespace kit;

namespace {
// Builds the screen that sets the two fighters side by side before a battle. MakeCard makes both
// cards alike and returns the parts that vary in a Card, which BuildSelectionPanel copies into
// UI_SelectionPanel's fields and registers as controls. Only the enemy card gets the extra block
// with flag and name, which starts hidden separately from the container.
struct Card {
  Text* numRange;
  Text* rank;
  Image* icon;
  Node* node;
};

// x moves the card's centre from the screen's middle; accent colours only the strip at the top.
// Rank and number range start empty.
Card MakeCard(Node* parent, const std::string& name, const std::string& caption, float x, Color accent) {
  // The height leaves room at the foot: the number range ends at 845 of 1080 px, and the enemy's
  // flag and name use the rest.
  Node* card = Rect(parent, name, {{0.5f, 0.5f}, {x, 120}, {470, 1080}});
  Paint(card, kNavySolid, kCorner);
  Paint(Rect(card, "Accent", {{0.5f, 1}, {0, -12}, {446, 16}}), accent, 8);
  Label(card, "Caption", caption, kLabel + 8, {{0.5f, 1}, {0, -90}, {440, 80}}, kWhite);
  Node* frame = Rect(card, "Portrait", {{0.5f, 1}, {0, -350}, {400, 400}});
  Paint(frame, kPortraitFrame, kTileCorner);
  Image* icon = Paint(Rect(frame, "Icon", {{0.5f, 0.5f}, {0, 0}, {380, 380}}), kWhite, 20);
  Label(card, "RankCaption", "RANK", kSmall, {{0.5f, 1}, {0, -590}, {440, 50}}, kMuted);
  Text* rank = Label(card, "Rank", "", kTitle, {{0.5f, 1}, {0, -655}, {440, 90}}, kGold);
  Label(card, "RangeCaption", "NUMBERS", kSmall, {{0.5f, 1}, {0, -735}, {440, 50}}, kMuted);
  Text* range = Label(card, "NumRange", "", kTitle - 8, {{0.5f, 1}, {0, -800}, {440, 90}}, kWhite);
  // Must follow the field order of Card: range and rank are both Text*, so swapping them would
  // still compile.
  return {range, rank, icon, card};
}
}  // namespace

void BuildSelectionPanel(SceneParts& parts, Node* host) {
  Node* root = Stretch(host, "UI_SelectionPanel");
  auto* panel = root->AddComponent<UI_SelectionPanel>();
  Node* container = Stretch(root, "Container");
  container->SetActive(false);
  Paint(container, kCard);
  panel->dataSO = parts.dataSO;
  panel->container = container;

  Label(container, "Title", "YOUR OPPONENT", kTitle, {{0.5f, 1}, {0, -220}, {1000, 110}}, kWhite);
  Card player = MakeCard(container, "PlayerCard", "YOU", -262, kBlue);
  Card enemy = MakeCard(container, "EnemyCard", "RIVAL", 262, kRed);
  // Made after the cards because its 240 px box is wider than the 54 px between them (2 * (262 -
  // 235)) and lies over their inner edges.
  Label(container, "Vs", "VS", kBanner * 0.8f, {{0.5f, 0.5f}, {0, 220}, {240, 160}}, kGold);

  // Sits inside the enemy card, 10 to 200 px above its lower edge, and so moves with it.
  Node* info = Rect(enemy.node, "EnInfo", {{0.5f, 0}, {0, 105}, {440, 190}});
  Image* flag = Paint(Rect(info, "Flag", {{0.5f, 1}, {0, -50}, {150, 100}}), kWhite, 8);
  Text* name = Label(info, "Name", "", kLabel - 4, {{0.5f, 0}, {0, 40}, {440, 70}}, kWhite);
  // Showing the container does not reveal this block; it needs its own SetActive(true) through
  // enInfoObj.
  info->SetActive(false);

  panel->pl_numRangeTxt = player.numRange;
  panel->pl_rankTxt = player.rank;
  panel->pl_iconImg = player.icon;
  panel->en_numRangeTxt = enemy.numRange;
  panel->en_rankTxt = enemy.rank;
  panel->en_iconImg = enemy.icon;
  panel->enInfoObj = info;
  panel->enFlagIcon = flag;
  panel->enNameTxt = name;

  ControlRegistry& controls = parts.engine->Controls();
  controls.Register(TD_CONTROL(UI_SelectionPanel, pl_numRangeTxt), player.numRange);
  controls.Register(TD_CONTROL(UI_SelectionPanel, pl_rankTxt), player.rank);
  controls.Register(TD_CONTROL(UI_SelectionPanel, pl_iconImg), player.icon);
  controls.Register(TD_CONTROL(UI_SelectionPanel, en_numRangeTxt), enemy.numRange);
  controls.Register(TD_CONTROL(UI_SelectionPanel, en_rankTxt), enemy.rank);
  controls.Register(TD_CONTROL(UI_SelectionPanel, en_iconImg), enemy.icon);
  controls.Register(TD_CONTROL(UI_SelectionPanel, enFlagIcon), flag);
  controls.Register(TD_CONTROL(UI_SelectionPanel, enNameTxt), name);
}

}  // namespace td::panels
