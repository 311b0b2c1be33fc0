// The progress panel: a navy card over the dimmed lobby with the totals in five tiles, the pager,
// the grid of facts with a legend, the tapped fact, the facts to practise and the export.
#include <string>

#include "data/PracticeRange.h"
#include "platform/core/ControlRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scene/panels/PanelsBuild.h"
#include "scene/UiKit.h"
#include "scene/lobby/PanelsLobbyBuild.h"
#include "scene/SceneParts.h"
#include "ui/lobby/FactCell.h"
#include "ui/lobby/UI_ProgressPanel.h"

namespace td::panels {

using namespace kit;

namespace {
// Builds the progress panel's nodes once, hidden, and hands the parts that change to
// UI_ProgressPanel through its fields; the texts start empty or at "0". BuildProgressPanel works
// down the card, with ProgressStatTile making each total and ProgressLegend the colour key.
// Heights are fixed pixel offsets below the card's top, so moving or growing one band means
// checking its neighbours. Buttons and changing texts are also registered in the engine's
// ControlRegistry, after they have been made and stored.
constexpr float kProgressTop = 110, kProgressH = 1700, kGridSize = 900, kGridTop = 385;

// A fact's colour per state, New first: hues that stay apart for the common colour-blindness
// types, and each with its own mark besides.
constexpr Color kFactNewClr = Color::Hex(0x3A4670);
constexpr Color kFactLearningClr = kSteelBlue;
constexpr Color kFactShakyClr = Color::Hex(0xFFB03B);
constexpr Color kFactMasteredClr = kGreen;

// Returns only the value text, so the caption stays as given. x is the tile's centre measured from
// the card's middle: tiles are 184 wide and the caller steps by 196, which leaves 12 px between
// them.
Text* ProgressStatTile(Node* card, const std::string& name, const std::string& caption, float x) {
  Node* tile = Rect(card, name, {{0.5f, 1}, {x, -212}, {184, 116}});
  Plate(tile, kTile, kTileCorner);
  Label(tile, "Caption", caption, 26, {{0.5f, 0}, {0, 24}, {180, 36}}, kMuted);
  // Narrower than a label: "22/4950" must fit the tile.
  return Label(tile, "Value", "0", 46, {{0.5f, 1}, {0, -40}, {180, 60}}, kWhite);
}

// Centres the whole row in two passes: the first adds up the widths, the second places swatch and
// word from the left edge onwards.
void ProgressLegend(Node* card) {
  struct Entry {
    const char* word;
    // Entered by hand, not measured: a new word or text size needs a new width here, or the row
    // drifts off centre.
    float width;  // of the word at the legend's size
    Color color;
    const std::string* mark;
  };
  // Lets the entry without a mark point at a real string, so the loop can dereference each pointer
  // and just skip the icon.
  static const std::string kNone;
  const Entry entries[] = {{"new", 62, kFactNewClr, &kNone},
                           {"learning", 122, kFactLearningClr, &kDotMarkSprite},
                           {"shaky", 88, kFactShakyClr, &kHalfMarkSprite},
                           {"mastered", 134, kFactMasteredClr, &kStarMarkSprite}};
  constexpr float kSwatch = 48, kGap = 12, kBetween = 44;
  // Starts one gap below zero because the loop adds a gap after the last entry too: 4 * (48 + 12 +
  // 44) + 406 - 44 = 778, so x starts at -389.
  float total = -kBetween;
  for (const Entry& e : entries) total += kSwatch + kGap + e.width + kBetween;
  float x = -total / 2;
  for (const Entry& e : entries) {
    // x is a left edge but Rect is given a centre, hence the half swatch: the first one sits at
    // -389 + 24 = -365.
    Node* swatch = Rect(card, std::string("Legend_") + e.word, {{0.5f, 1}, {x + kSwatch / 2, -1320}, {kSwatch, kSwatch}});
    Plate(swatch, e.color, 10);
    if (!e.mark->empty()) Icon(swatch, "Mark", *e.mark, {{0.5f, 0.5f}, {0, 0}, {40, 40}});
    x += kSwatch + kGap;
    Label(card, std::string("LegendTxt_") + e.word, e.word, 30, {{0.5f, 1}, {x + e.width / 2, -1320}, {e.width + 8, 48}},
          kMuted, TextAlignment::MiddleLeft);
    x += e.width + kBetween;
  }
}
}  // namespace

void BuildProgressPanel(SceneParts& parts, Node* host) {
  Node* root = Stretch(host, "UI_ProgressPanel");
  // The component sits on the root, which stays active while the container below it is hidden.
  auto* panel = root->AddComponent<UI_ProgressPanel>();
  Node* container = Stretch(root, "Container");
  container->SetActive(false);
  Paint(container, kDim);
  panel->dataSO = parts.dataSO;
  panel->container = container;
  // Colours and marks are parallel lists in one state order: new, learning, shaky, mastered.
  // Reorder both together, and keep the legend's entries in step.
  panel->stateColors = {kFactNewClr, kFactLearningClr, kFactShakyClr, kFactMasteredClr};
  panel->stateMarks = {"", kDotMarkSprite, kHalfMarkSprite, kStarMarkSprite};
  ControlRegistry& controls = parts.engine->Controls();

  Button* close = nullptr;
  // TabCard makes the close button along with the card and hands it back through the last
  // argument.
  Node* card = TabCard(container, "PROGRESS", kProgressTop, kProgressH, &close);
  panel->closeBtn = close;
  panel->masteredTxt = ProgressStatTile(card, "Mastered", "MASTERED", -392);
  panel->accuracyTxt = ProgressStatTile(card, "Accuracy", "RIGHT", -196);
  panel->medianTxt = ProgressStatTile(card, "Median", "MEDIAN TIME", 0);
  panel->todayTxt = ProgressStatTile(card, "Today", "TODAY", 196);
  panel->streakTxt = ProgressStatTile(card, "Streak", "DAY STREAK", 392);

  // The arrows and the export are 124 px high: 44 points on a phone 390 points wide.
  Node* pager = Rect(card, "Pager", {{0.5f, 1}, {0, -333}, {960, 124}});
  Button* prev = MakeButton(pager, "PrevBtn", "<", {{0, 0.5f}, {65, 0}, {130, 124}}, kTeal, kTitle);
  Button* next = MakeButton(pager, "NextBtn", ">", {{1, 0.5f}, {-65, 0}, {130, 124}}, kTeal, kTitle);
  // Fits between the two 130 px buttons of the 960 px strip with 10 px to spare on either side.
  Text* pageTxt = Label(pager, "PageTxt", "", 38, {{0.5f, 0.5f}, {0, 0}, {680, 90}}, kWhite);
  panel->pager = pager;
  panel->prevBtn = prev;
  panel->nextBtn = next;
  panel->pageTxt = pageTxt;

  // The centre lies 385 + 450 = 835 below the card's top, so the grid ends at 1285, just above the
  // legend's swatches, which begin at 1296.
  Node* grid = Rect(card, "Grid", {{0.5f, 1}, {0, -(kGridTop + kGridSize / 2)}, {kGridSize, kGridSize}});
  panel->grid = grid->GetComponent<RectTransform>();
  panel->gridSize = kGridSize;
  // Heads and cells are made for the largest side and all start at the grid's centre with empty
  // heads; their final places are not set here.
  for (int i = 0; i < UI_ProgressPanel::kMaxSide; ++i) {
    panel->rowHeads.emplace_back(Label(grid, "Row" + std::to_string(i), "", 34, {{0.5f, 0.5f}, {0, 0}, {80, 80}}, kMuted));
    panel->colHeads.emplace_back(Label(grid, "Col" + std::to_string(i), "", 34, {{0.5f, 0.5f}, {0, 0}, {80, 80}}, kMuted));
  }
  for (int i = 0; i < UI_ProgressPanel::kMaxSide * UI_ProgressPanel::kMaxSide; ++i) {
    Node* n = Rect(grid, "Cell" + std::to_string(i), {{0.5f, 0.5f}, {0, 0}, {80, 80}});
    auto* cell = n->AddComponent<FactCell>();
    // A margin inside the pressable square keeps neighbouring cells apart.
    Node* face = Span(n, "Face", {0, 0}, {1, 1}, 4);
    cell->img = Plate(face, kFactNewClr, 12);
    Paint(n, kClear);
    // The button belongs to the outer square, not the face, so the 4 px margin takes presses too.
    cell->btn = n->AddComponent<Button>();
    Node* mark = Span(face, "Mark", {0, 0}, {1, 1}, 10);
    cell->markImg = Plate(mark, kWhite);
    panel->cells.emplace_back(cell);
    // The index must match the cell's place in panel->cells, so register in the same pass that
    // appends it.
    controls.Register(TD_CONTROL(UI_ProgressPanel, cells).At(i), cell->btn.Get());
  }
  ProgressLegend(card);

  Text* detail = Label(card, "DetailTxt", "", 32, {{0.5f, 1}, {0, -1395}, {960, 84}}, kWhite);
  Label(card, "PractiseTitle", "PRACTISE THESE", kSmall, {{0.5f, 1}, {0, -1462}, {900, 44}}, kGold);
  for (size_t i = 0; i < kWeakestShown; ++i) {
    // All tiles start at the middle; practiseSpacing, 192, is the step that sets 176 px tiles 16
    // px apart.
    Node* tile = Rect(card, "Practise" + std::to_string(i), {{0.5f, 1}, {0, -1518}, {176, 72}});
    Plate(tile, kTile, 20);
    panel->practiseTxts.emplace_back(Label(tile, "Txt", "", 40, {{0.5f, 0.5f}, {0, 0}, {170, 70}}, kWhite));
    controls.Register(TD_CONTROL(UI_ProgressPanel, practiseTxts).At(i), panel->practiseTxts.back().Get());
  }
  // Shares the tiles' strip at -1518, so showing it together with them would overlap.
  Text* empty = Label(card, "PractiseEmptyTxt", "", 32, {{0.5f, 1}, {0, -1518}, {960, 72}}, kMuted);
  // Its lower edge is at 1632 + 62 = 1694 of the card's 1700 px: nothing more fits below.
  Button* exportBtn = MakeButton(card, "ExportBtn", "Export CSV", {{0.5f, 1}, {-250, -1632}, {420, 124}}, kOrange);
  Text* exportTxt = Label(card, "ExportTxt", "", 28, {{0.5f, 1}, {230, -1632}, {500, 116}}, kMuted, TextAlignment::MiddleLeft);
  panel->practiseSpacing = 192;
  panel->detailTxt = detail;
  panel->practiseEmptyTxt = empty;
  panel->exportBtn = exportBtn;
  panel->exportTxt = exportTxt;

  controls.Register(TD_CONTROL(UI_ProgressPanel, closeBtn), close);
  controls.Register(TD_CONTROL(UI_ProgressPanel, prevBtn), prev);
  controls.Register(TD_CONTROL(UI_ProgressPanel, nextBtn), next);
  controls.Register(TD_CONTROL(UI_ProgressPanel, pageTxt), pageTxt);
  controls.Register(TD_CONTROL(UI_ProgressPanel, masteredTxt), panel->masteredTxt.Get());
  controls.Register(TD_CONTROL(UI_ProgressPanel, accuracyTxt), panel->accuracyTxt.Get());
  controls.Register(TD_CONTROL(UI_ProgressPanel, medianTxt), panel->medianTxt.Get());
  controls.Register(TD_CONTROL(UI_ProgressPanel, todayTxt), panel->todayTxt.Get());
  controls.Register(TD_CONTROL(UI_ProgressPanel, streakTxt), panel->streakTxt.Get());
  controls.Register(TD_CONTROL(UI_ProgressPanel, detailTxt), detail);
  controls.Register(TD_CONTROL(UI_ProgressPanel, practiseEmptyTxt), empty);
  controls.Register(TD_CONTROL(UI_ProgressPanel, exportBtn), exportBtn);
  controls.Register(TD_CONTROL(UI_ProgressPanel, exportTxt), exportTxt);
}

}  // namespace td::panels
