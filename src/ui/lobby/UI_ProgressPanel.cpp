/*
 * Shows the practice record for the current range of task numbers: a summary, a paged grid of
 * multiplication facts coloured by state, and the weakest facts to practise. Show calls UpdateUI,
 * which cuts the range into pages, returns to the first one and redraws all three parts. After
 * that, turning a page redraws the grid alone, and pressing a cell fills only the detail line. The
 * grid and the press handler share one numbering, row by row with kMaxSide cells to a row, and
 * both read the page through ShownPage.
 */
#include "ui/lobby/UI_ProgressPanel.h"

#include <algorithm>
#include <cmath>

#include "data/DataSO.h"
#include "data/PracticeCsv.h"
#include "data/PracticeRange.h"
#include "data/PracticeText.h"
#include "platform/core/Engine.h"
#include "platform/storage/FileExport.h"
#include "platform/core/Input.h"
#include "platform/core/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/lobby/FactCell.h"

namespace td {

namespace {
constexpr const char* kTimesSign = "\xC3\x97";   // ×
constexpr const char* kEnDash = "\xE2\x80\x93";  // –
constexpr float kLargestGridCell = 120;

void SetLabelText(const Handle<Text>& t, const std::string& text) {
  if (Text* label = t.Get()) label->text = text;
}

void PlaceSquare(Node* node, Vec2 pos, float size) {
  if (!node) return;
  if (auto* rt = node->GetComponent<RectTransform>()) {
    rt->SetSizeDelta({size, size});
    rt->SetAnchoredPosition(pos);
  }
}

std::string OperandSpan(int from, int to) { return from == to ? std::to_string(from) : std::to_string(from) + kEnDash + std::to_string(to); }

std::string FactName(int a, int b) { return std::to_string(a) + " " + kTimesSign + " " + std::to_string(b); }
}  // namespace

// The content is refreshed while the container is still hidden, so an old page is not seen first.
// Each opening therefore starts again at page one.
void UI_ProgressPanel::Show() {
  UpdateUI();
  if (Node* c = container.Get()) c->SetActive(true);
}

void UI_ProgressPanel::Hide() {
  if (Node* c = container.Get()) c->SetActive(false);
}

UI_ProgressPanel::UI_ProgressPanel() { Listen(CellClickedAction, &UI_ProgressPanel::CellClickedReaction); }

void UI_ProgressPanel::OnEnable() {
  // The keys are bound only while the component is enabled. The bindings capture this, so
  // OnDisable has to remove them before the panel can go away.
  BindKeys();
}

void UI_ProgressPanel::OnDisable() {
  UnbindKeys();
}

void UI_ProgressPanel::Start() {
  auto wire = [this](const Handle<Button>& button, void (UI_ProgressPanel::*op)()) {
    if (Button* b = button.Get()) {
      b->onClick.RemoveAllListeners();
      b->onClick.AddListener(this, op);
    }
  };
  wire(closeBtn, &UI_ProgressPanel::Hide);
  wire(prevBtn, &UI_ProgressPanel::OnPrevClicked);
  wire(nextBtn, &UI_ProgressPanel::OnNextClicked);
  wire(exportBtn, &UI_ProgressPanel::OnExportClicked);
  // A cell's id is its index in the array, which CellClickedReaction turns back into a row and a
  // column. The scene must list the cells row by row, kMaxSide to a row.
  for (size_t i = 0; i < cells.size(); ++i)
    if (FactCell* c = cells[i].Get()) c->SetId(static_cast<int>(i));
}

// Left and right turn the page, as the two arrows would.
void UI_ProgressPanel::BindKeys() {
  Input& input = GetEngine().GetInput();
  keyBindings.push_back(input.Bind(Key::Left, [this] {
    // Going through the button means a key does nothing when its arrow is not pressable, such as
    // at the first or last page.
    if (Button* b = prevBtn.Get(); b && b->IsPressable()) b->Press();
  }));
  keyBindings.push_back(input.Bind(Key::Right, [this] {
    if (Button* b = nextBtn.Get(); b && b->IsPressable()) b->Press();
  }));
}

void UI_ProgressPanel::UnbindKeys() {
  Input& input = GetEngine().GetInput();
  for (Input::BindingId id : keyBindings) input.Unbind(id);
  keyBindings.clear();
}

const FactGridPage* UI_ProgressPanel::ShownPage() const {
  // Null when there is no such page, which callers must allow for.
  return page >= 0 && page < PageCount() ? &pages[static_cast<size_t>(page)] : nullptr;
}

void UI_ProgressPanel::UpdateUI() {
  // The three update methods called below use dataSO without a check of their own and rely on this
  // one.
  if (!dataSO) return;
  pages = FactGridPages(dataSO->Data().Min(), dataSO->Data().Max());
  page = 0;
  SetLabelText(detailTxt, "Tap a fact to see how it goes");
  SetLabelText(exportTxt, "");
  UpdateSummary();
  UpdateGrid();
  UpdatePractise();
}

void UI_ProgressPanel::UpdateSummary() {
  const PracticeRecord& record = dataSO->Practice();
  const PracticeRangeSummary s = SummariseRange(record, dataSO->Data().Min(), dataSO->Data().Max());
  SetLabelText(masteredTxt, std::to_string(s.mastered) + "/" + std::to_string(s.facts));
  // With nothing asked there is no share to work out, so a dash stands in and the division by zero
  // is avoided. 7 right of 9 asked shows as 78%.
  SetLabelText(accuracyTxt, s.asked > 0 ? std::to_string(static_cast<int>(std::lround(100.0 * s.right / s.asked))) + "%" : kEnDash);
  SetLabelText(medianTxt, s.medianSeconds ? SecondsText(*s.medianSeconds, 1) + " s" : kEnDash);
  const int64_t today = dataSO->PracticeToday();
  SetLabelText(todayTxt, std::to_string(record.DayOf(today).answered));
  SetLabelText(streakTxt, std::to_string(record.Streak(today)));
}

void UI_ProgressPanel::UpdateGrid() {
  const FactGridPage* p = ShownPage();
  const int rows = p ? p->rowTo - p->rowFrom + 1 : 0;
  const int cols = p ? p->colTo - p->colFrom + 1 : 0;
  // One is added for the header row or column, and the longer side decides, so the cells stay
  // square and the block fits. A gridSize of 660 with 10 by 10 facts gives 60; 3 by 3 would give
  // 165 and is cut to 120. With no page the divisor is 1.
  const float size = std::min(kLargestGridCell, gridSize / static_cast<float>(std::max(rows, cols) + 1));
  // The headers take the first row and column; the whole block sits in the middle of the square.
  const float left = -(cols + 1) * size / 2, top = (rows + 1) * size / 2;
  // Gives the centre of a square, with row 0 and column 0 being the headers. For 10 by 10 facts at
  // size 60, left is -330 and top is 330, so the first fact at (1, 1) lands at (-240, 240).
  auto at = [&](int row, int col) { return Vec2{left + (col + 0.5f) * size, top - (row + 0.5f) * size}; };
  // Runs over the largest side a page can have, so headers left over from a bigger page are
  // hidden. The bounds checks allow the scene to supply fewer headers than that.
  for (int i = 0; i < kMaxSide; ++i) {
    if (Text* t = i < static_cast<int>(rowHeads.size()) ? rowHeads[static_cast<size_t>(i)].Get() : nullptr) {
      t->GetNode()->SetActive(i < rows);
      if (i < rows) t->text = std::to_string(p->rowFrom + i);
      PlaceSquare(t->GetNode(), at(i + 1, 0), size);
    }
    if (Text* t = i < static_cast<int>(colHeads.size()) ? colHeads[static_cast<size_t>(i)].Get() : nullptr) {
      t->GetNode()->SetActive(i < cols);
      if (i < cols) t->text = std::to_string(p->colFrom + i);
      PlaceSquare(t->GetNode(), at(0, i + 1), size);
    }
  }
  const PracticeRecord& record = dataSO->Practice();
  for (size_t i = 0; i < cells.size(); ++i) {
    FactCell* cell = cells[i].Get();
    if (!cell) continue;
    // Rows are always kMaxSide wide in the array, even when the page shows fewer columns; the
    // surplus cells are hidden, not reused.
    const int r = static_cast<int>(i) / kMaxSide, c = static_cast<int>(i) % kMaxSide;
    const bool shown = r < rows && c < cols;
    cell->GetNode()->SetActive(shown);
    if (!shown) continue;
    PlaceSquare(cell->GetNode(), at(r + 1, c + 1), size);
    // The state is used directly as an index, so stateColors and stateMarks must follow the order
    // of the states and have an entry for each.
    const auto state = static_cast<size_t>(record.StateOf(p->rowFrom + r, p->colFrom + c));
    if (Image* img = cell->img.Get()) img->color = stateColors[state];
    if (Image* mark = cell->markImg.Get()) {
      mark->sprite = stateMarks[state];
      // A state with no sprite hides its mark, so a reused cell does not keep the previous page's.
      mark->GetNode()->SetActive(!stateMarks[state].empty());
    }
  }
  if (Node* n = pager.Get()) n->SetActive(PageCount() > 1);
  if (p)
    SetLabelText(pageTxt, OperandSpan(p->rowFrom, p->rowTo) + " " + kTimesSign + " " + OperandSpan(p->colFrom, p->colTo) + "   (" +
                         std::to_string(page + 1) + "/" + std::to_string(PageCount()) + ")");
  // These limits match the clamp in TurnPage: an arrow is off exactly where a turn would change
  // nothing.
  if (Button* b = prevBtn.Get()) b->interactable = page > 0;
  if (Button* b = nextBtn.Get()) b->interactable = page + 1 < PageCount();
}

void UI_ProgressPanel::UpdatePractise() {
  const PracticeRangeSummary s = SummariseRange(dataSO->Practice(), dataSO->Data().Min(), dataSO->Data().Max());
  for (size_t i = 0; i < practiseTxts.size(); ++i) {
    Text* t = practiseTxts[i].Get();
    if (!t) continue;
    const bool shown = i < s.weakest.size();
    // The label's parent is the whole tile, so hiding it takes the background away with the text.
    Node* tile = t->GetNode()->Parent();
    if (tile) tile->SetActive(shown);
    if (!shown) continue;
    t->text = FactName(s.weakest[i]->a, s.weakest[i]->b);
    // The tiles shown sit together in the middle of their row.
    if (auto* rt = tile ? tile->GetComponent<RectTransform>() : nullptr) {
      // Counts from the middle of the tiles shown: three sit at -1, 0 and 1 spacings, two at -0.5
      // and 0.5.
      const float offset = static_cast<float>(i) - (static_cast<float>(s.weakest.size()) - 1) / 2;
      rt->SetAnchoredPosition({offset * practiseSpacing, rt->AnchoredPosition().y});
    }
  }
  if (Text* t = practiseEmptyTxt.Get()) {
    t->GetNode()->SetActive(s.weakest.empty());
    // An empty list has two meanings, and the number asked tells them apart: nothing played yet,
    // or nothing weak left.
    t->text = s.asked == 0 ? "Play a battle and your facts show up here" : "Every fact you met is mastered!";
  }
}

void UI_ProgressPanel::CellClickedReaction(int _id) {
  const FactGridPage* p = ShownPage();
  if (!p || !dataSO || _id < 0) return;
  // Undoes the numbering given in Start. If kMaxSide were 10, id 12 on a page starting at 11 × 21
  // would be row 1, column 2, so 12 × 23.
  const int a = p->rowFrom + _id / kMaxSide, b = p->colFrom + _id % kMaxSide;
  // A page may be smaller than the full grid, and an id outside it names no fact there.
  if (a > p->rowTo || b > p->colTo) return;
  // Widened before multiplying, so a large product does not overflow an int.
  std::string text = FactName(a, b) + " = " + std::to_string(static_cast<long long>(a) * b) + ":  ";
  const PracticeFact* f = dataSO->Practice().Find(a, b);
  if (!f) {
    text += "not asked yet";
  } else {
    text += std::string(FactStateName(f->State())) + ", asked " + std::to_string(f->asked) + ", right " +
            std::to_string(f->right) + ", wrong " + std::to_string(f->wrong) + ", too late " +
            std::to_string(f->timedOut) + "\nbest " + (f->BestSeconds() ? SecondsText(*f->BestSeconds()) + " s" : kEnDash) +
            ", median " + (f->MedianSeconds() ? SecondsText(*f->MedianSeconds()) + " s" : kEnDash);
  }
  SetLabelText(detailTxt, text);
}

void UI_ProgressPanel::OnPrevClicked() { TurnPage(-1); }
void UI_ProgressPanel::OnNextClicked() { TurnPage(1); }

void UI_ProgressPanel::TurnPage(int by) {
  // The inner max keeps the upper limit at 0 when there are no pages, since std::clamp needs its
  // limits in order.
  const int next = std::clamp(page + by, 0, std::max(0, PageCount() - 1));
  if (next == page) return;
  page = next;
  // The summary and the practice tiles cover the whole range, not one page, so they need no
  // redraw.
  UpdateGrid();
}

void UI_ProgressPanel::OnExportClicked() {
  if (!dataSO) return;
  // The export is handed the whole practice record, not just the facts in the current range. Its
  // result holds either an error or where the file went, and the word "download" there stands for
  // a browser download instead of a path.
  const FileExport::Result r = GetEngine().Exporter().Export(kPracticeCsvName, PracticeCsv(dataSO->Practice()));
  if (!r.ok)
    SetLabelText(exportTxt, "Not exported: " + r.error);
  else if (r.where == "download")
    SetLabelText(exportTxt, std::string("Downloaded ") + kPracticeCsvName);
  else
    SetLabelText(exportTxt, "Saved to " + r.where);
}

}  // namespace td
