#pragma once
// What the player knows: the facts of the current range as a grid of marks, the totals above it,
// the weakest facts below it and the export of the whole record. Opened from the lobby's top bar
// over the lobby, closed back to it.
#include <array>
#include <string>
#include <vector>

#include "data/Enums.h"
#include "data/PracticeRecord.h"
#include "platform/core/Channel.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "ui/IInterfacePanel.h"
#include "ui/lobby/FactGrid.h"

namespace td {

class Button;
class DataSO;
class FactCell;
class Node;
class RectTransform;
class Text;

class UI_ProgressPanel : public Component, public IInterfacePanel {
 public:
  static inline Channel<int> CellClickedAction;  // _id

  // The most cells a page has: the whole grid up to 12 x 12.
  static constexpr int kMaxSide = kFactGridWhole;

  // Set by the scene.
  DataSO* dataSO = nullptr;
  Handle<Node> container;
  Handle<Button> closeBtn;
  Handle<Text> masteredTxt, accuracyTxt, medianTxt, todayTxt, streakTxt;
  Handle<Node> pager;
  Handle<Button> prevBtn, nextBtn;
  Handle<Text> pageTxt;
  Handle<RectTransform> grid;  // the square the cells are laid out in
  float gridSize = 900;
  std::vector<Handle<FactCell>> cells;  // kMaxSide * kMaxSide, row after row
  std::vector<Handle<Text>> rowHeads, colHeads;  // kMaxSide each
  Handle<Text> detailTxt;
  std::vector<Handle<Text>> practiseTxts;  // each on its own tile, the tile its parent
  float practiseSpacing = 192;             // between the tiles' centres
  Handle<Text> practiseEmptyTxt;
  Handle<Button> exportBtn;
  Handle<Text> exportTxt;
  // The look of each FactState, New first: the cell's colour and its mark's picture (none for New).
  std::array<Color, 4> stateColors{};
  std::array<std::string, 4> stateMarks{};

  td::UIPanelType UIPanelType() const override { return uiPanelType; }
  // Shows the record as it is now, on the page that holds the first operands of the range.
  void Show() override;
  void Hide() override;

  UI_ProgressPanel();

  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

  // For tests and the driver: the page shown and how many there are.
  int Page() const { return page; }
  int PageCount() const { return static_cast<int>(pages.size()); }
  const FactGridPage* ShownPage() const;

 private:
  void UpdateUI();
  void UpdateSummary();
  void UpdateGrid();
  void UpdatePractise();
  void CellClickedReaction(int _id);
  void OnPrevClicked();
  void OnNextClicked();
  void OnExportClicked();
  void TurnPage(int by);
  void BindKeys();
  void UnbindKeys();

  td::UIPanelType uiPanelType = td::UIPanelType::Progress;
  std::vector<FactGridPage> pages;
  int page = 0;
  std::vector<uint64_t> keyBindings;
};

}  // namespace td
