// The progress panel: opened from the lobby's top bar and closed back to it, its grid following
// the range, its pages, the marks and the facts behind them, and the export.
#include <gtest/gtest.h>

#include <string>

#include "LobbyTestScene.h"
#include "data/PracticeCsv.h"
#include "platform/storage/FileExport.h"
#include "platform/core/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiFrame.h"
#include "scene/UiKit.h"
#include "scene/lobby/PanelsLobbyBuild.h"
#include "services/UI_LoadingPanel.h"
#include "ui/lobby/FactCell.h"
#include "ui/lobby/UI_ProgressPanel.h"

namespace td::testing {
namespace {

// Drives the panel through the lobby's button, the engine's key input and the panel's own
// controls. Answers are recorded through the same data object the panel reads, so a test records
// first and opens the panel afterwards.
class ProgressPanelTest : public LobbyTest {
 protected:
  // As in the game, the loading screen is gone before the lobby takes presses and keys.
  ProgressPanelTest() { scene.Panel<UI_LoadingPanel>()->Hide(); }
  UI_ProgressPanel* panel() { return scene.Panel<UI_ProgressPanel>(); }
  bool Shown() { return panel()->GetNode()->FindChild("Container")->ActiveSelf(); }
  void Open() {
    ASSERT_TRUE(Btn("UI_LobbyPanel.progressBtn")->Press());
    scene.Frames(1);
  }
  // The key is only queued with the input here, and the frame that follows lets the panels react
  // to it. The type is written td::Key because this method has the same name; Key::Escape in the
  // tests still works, as lookup before :: ignores functions.
  void Key(td::Key key) {
    scene.engine.GetInput().KeyDown(key);
    scene.Frames(1);
  }
  // Cells are numbered row by row with a fixed stride of kMaxSide, even when the page shows fewer
  // columns.
  std::string Cell(int i) { return "UI_ProgressPanel.cells[" + std::to_string(i) + "]"; }
  int ActiveCells() {
    int n = 0;
    for (int i = 0; i < UI_ProgressPanel::kMaxSide * UI_ProgressPanel::kMaxSide; ++i) n += Active(Cell(i));
    return n;
  }
  // Answers tasks until one with these operands comes up, then answers it so.
  void AnswerTask(int a, int b, PracticeOutcome outcome, double seconds) {
    // Tasks come up by chance, so new ones are drawn until the pair matches; the limit turns a
    // pair outside the range into a failure instead of an endless loop.
    for (int i = 0; i < 100000; ++i) {
      so().CreateTask();
      // The order of the operands does not count: 7 x 3 matches 3 x 7. std::minmax returns
      // references, so the comparison stays within one expression, where any temporaries are still
      // alive.
      if (std::minmax(so().FirstOperand(), so().SecondOperand()) == std::minmax(a, b)) {
        so().RecordPracticeAnswer(outcome, seconds);
        return;
      }
    }
    ADD_FAILURE() << "no task " << a << " x " << b;
  }
};

TEST_F(ProgressPanelTest, TheChartOpensItOverTheLobbyAndCloseOrEscapeGoBack) {
  EXPECT_FALSE(Shown());
  Open();
  EXPECT_TRUE(Shown());
  EXPECT_EQ(scene.recorder->Count("ShowProgress"), 1u);
  Button* start = Btn("UI_LobbyPanel.startBtn");
  const Canvas* canvas = start->GetNode()->GetComponentInParent<Canvas>();
  const Vec2 centre = canvas->CanvasToScreen(FrameOf(*start->GetNode()).CanvasRect().Center());
  // The start button is still active beneath the panel, so the test asks the input what a press at
  // its centre would reach.
  EXPECT_NE(scene.engine.GetInput().TargetAt(centre), start) << "the lobby lies under the dimming";
  ASSERT_TRUE(Btn("UI_ProgressPanel.closeBtn")->Press());
  EXPECT_FALSE(Shown());
  EXPECT_TRUE(Active("UI_LobbyPanel.startBtn"));

  Open();
  Key(Key::Escape);
  EXPECT_FALSE(Shown());
  EXPECT_EQ(scene.recorder->Count("ShowSettings"), 0u) << "Escape closes the progress, not opens the settings";
  // Enter starting a battle shows that closing gave the keys back to the lobby.
  Key(Key::Enter);
  EXPECT_EQ(scene.recorder->Count("GoToBattle"), 1u) << "the lobby takes its keys again";
}

TEST_F(ProgressPanelTest, TheGridFollowsTheRangeAndPagesByTensBeyondTwelve) {
  struct Case {
    int min, max;
    int cells;     // on the first page
    int pages;
    const char* firstRow;
    const char* lastCol;
  };
  // The maximum is exclusive: 1 to 10 gives 9 x 9 = 81 cells. Up to 12 values fit on one page; 1
  // to 14 has 13, so it splits into the blocks 1-10 and 11-13. Mirrored pages are shown once, so
  // two blocks make 2 * 3 / 2 = 3 pages, and the ten blocks of 1 to 100 make 10 * 11 / 2 = 55.
  const Case cases[] = {{1, 10, 81, 1, "1", "9"},    {1, 13, 144, 1, "1", "12"}, {1, 14, 100, 3, "1", "10"},
                        {30, 40, 100, 1, "30", "39"}, {1, 100, 100, 55, "1", "10"}, {95, 100, 25, 1, "95", "99"}};
  for (const Case& c : cases) {
    data().SetMin(c.min);
    data().SetMax(c.max);
    Open();
    const std::string what = std::to_string(c.min) + " to " + std::to_string(c.max);
    EXPECT_EQ(ActiveCells(), c.cells) << what;
    EXPECT_EQ(panel()->PageCount(), c.pages) << what;
    EXPECT_EQ(Active("UI_ProgressPanel.prevBtn"), c.pages > 1) << what;
    EXPECT_EQ(panel()->rowHeads[0]->text, c.firstRow) << what;
    const FactGridPage* p = panel()->ShownPage();
    ASSERT_NE(p, nullptr);
    // colTo is inclusive, so the difference is the index of the last column head in use.
    EXPECT_EQ(panel()->colHeads[static_cast<size_t>(p->colTo - p->colFrom)]->text, c.lastCol) << what;
    ASSERT_TRUE(Btn("UI_ProgressPanel.closeBtn")->Press());
  }

  // A range set in the lobby's fields is the grid's next time it opens.
  auto* max = Field("UI_LobbyPanel.inputMax");
  data().SetMin(1);
  data().SetMax(10);
  max->onSubmit.Invoke("14");
  Open();
  // The literals are split because a hex escape takes in all hex digits after it: joined, the 10
  // would become part of the escape before it.
  EXPECT_EQ(TextOf("UI_ProgressPanel.pageTxt"), "1\xE2\x80\x93" "10 \xC3\x97 1\xE2\x80\x93" "10   (1/3)");
  EXPECT_FALSE(Pressable("UI_ProgressPanel.prevBtn"));
  ASSERT_TRUE(Btn("UI_ProgressPanel.nextBtn")->Press());
  EXPECT_EQ(TextOf("UI_ProgressPanel.pageTxt"), "1\xE2\x80\x93" "10 \xC3\x97 11\xE2\x80\x93" "13   (2/3)");
  // Ten rows by the three columns 11 to 13; the last page has 3 x 3 = 9 cells.
  EXPECT_EQ(ActiveCells(), 30);
  Key(Key::Right);
  EXPECT_EQ(TextOf("UI_ProgressPanel.pageTxt"), "11\xE2\x80\x93" "13 \xC3\x97 11\xE2\x80\x93" "13   (3/3)");
  EXPECT_EQ(ActiveCells(), 9);
  EXPECT_FALSE(Pressable("UI_ProgressPanel.nextBtn"));
  Key(Key::Left);
  Key(Key::Left);
  EXPECT_EQ(panel()->Page(), 0);
}

// The cells are smaller than a finger on a phone, and every press area grows to one: a tap on a
// cell's middle must still reach that cell, not a neighbour's grown area.
TEST_F(ProgressPanelTest, ATapOnTheMiddleOfACellReachesThatCellOnTheDensestPage) {
  scene.engine.GetInput().SetMinimumHitSize({kit::kFingerSize, kit::kFingerSize});
  data().SetMin(1);
  data().SetMax(13);
  Open();
  int reached = 0;
  for (const Handle<FactCell>& cell : panel()->cells) {
    Button* b = cell->btn.Get();
    if (!b || !b->GetNode()->ActiveInHierarchy()) continue;
    const Canvas* canvas = b->GetNode()->GetComponentInParent<Canvas>();
    const Vec2 centre = canvas->CanvasToScreen(FrameOf(*b->GetNode()).CanvasRect().Center());
    EXPECT_EQ(scene.engine.GetInput().TargetAt(centre), b) << b->GetNode()->Name();
    ++reached;
  }
  // Inactive cells are skipped above, so without this count the loop could pass having checked
  // nothing.
  EXPECT_EQ(reached, 144);
}

TEST_F(ProgressPanelTest, EachCellShowsItsStateByMarkAndColourAndATapTellsTheFact) {
  for (int i = 0; i < 3; ++i) AnswerTask(3, 7, PracticeOutcome::Right, 1.5);
  AnswerTask(2, 5, PracticeOutcome::Wrong, 1);
  AnswerTask(4, 4, PracticeOutcome::Right, 4);
  Open();
  const int side = UI_ProgressPanel::kMaxSide;
  // The starting range begins at 1, so operand a sits in row a - 1 and operand b in column b - 1.
  auto cell = [&](int a, int b) { return panel()->cells[static_cast<size_t>((a - 1) * side + (b - 1))].Get(); };
  struct Case {
    int a, b;
    const std::string* mark;
    size_t state;
  };
  // Each Case keeps only a pointer to its mark, so the empty string needs a name that outlives the
  // loop.
  const std::string none;
  for (const Case& c : {Case{3, 7, &panels::kStarMarkSprite, 3}, Case{7, 3, &panels::kStarMarkSprite, 3},
                        Case{2, 5, &panels::kHalfMarkSprite, 2}, Case{4, 4, &panels::kDotMarkSprite, 1},
                        Case{1, 1, &none, 0}}) {
    FactCell* f = cell(c.a, c.b);
    EXPECT_EQ(f->markImg->GetNode()->ActiveSelf(), !c.mark->empty()) << c.a << "x" << c.b;
    if (!c.mark->empty()) {
      EXPECT_EQ(f->markImg->sprite, *c.mark) << c.a << "x" << c.b;
    }
    EXPECT_EQ(f->img->color, panel()->stateColors[c.state]) << c.a << "x" << c.b;
  }
  // Of the values 1 to 9 there are 9 * 10 / 2 = 45 facts when order is ignored, and only 3 x 7 is
  // mastered. Four right answers out of five give the 80%.
  EXPECT_EQ(TextOf("UI_ProgressPanel.masteredTxt"), "1/45");
  EXPECT_EQ(TextOf("UI_ProgressPanel.accuracyTxt"), "80%");
  EXPECT_EQ(TextOf("UI_ProgressPanel.medianTxt"), "1.5 s");
  EXPECT_EQ(TextOf("UI_ProgressPanel.todayTxt"), "5");
  EXPECT_EQ(TextOf("UI_ProgressPanel.streakTxt"), "1");
  EXPECT_EQ(TextOf("UI_ProgressPanel.practiseTxts[0]"), "2 \xC3\x97 5");
  EXPECT_EQ(TextOf("UI_ProgressPanel.practiseTxts[1]"), "4 \xC3\x97 4");
  // Only 2 x 5 and 4 x 4 were asked without being mastered, so the third line stays hidden.
  EXPECT_FALSE(Active("UI_ProgressPanel.practiseTxts[2]"));

  // Row 6 and column 2 from zero. The text keeps the order of the tapped cell, while the counts
  // are those recorded for 3 x 7.
  ASSERT_TRUE(Btn(Cell(6 * side + 2))->Press());  // 7 x 3
  EXPECT_EQ(TextOf("UI_ProgressPanel.detailTxt"),
            "7 \xC3\x97 3 = 21:  mastered, asked 3, right 3, wrong 0, too late 0\nbest 1.50 s, median 1.50 s");
  ASSERT_TRUE(Btn(Cell(0))->Press());
  EXPECT_EQ(TextOf("UI_ProgressPanel.detailTxt"), "1 \xC3\x97 1 = 1:  not asked yet");
}

TEST_F(ProgressPanelTest, ANewPlayerSeesAnEmptyGridAndWhereTheFactsWillCome) {
  Open();
  EXPECT_EQ(TextOf("UI_ProgressPanel.masteredTxt"), "0/45");
  // With no answers there is no share to work out, so a dash stands in place of a percentage.
  EXPECT_EQ(TextOf("UI_ProgressPanel.accuracyTxt"), "\xE2\x80\x93");
  EXPECT_TRUE(Active("UI_ProgressPanel.practiseEmptyTxt"));
  EXPECT_FALSE(Active("UI_ProgressPanel.practiseTxts[0]"));
}

TEST_F(ProgressPanelTest, TheExportHandsOverTheRecordAsCsvAndSaysWhereItWent) {
  AnswerTask(3, 7, PracticeOutcome::Right, 1.25);
  Open();
  ASSERT_TRUE(Btn("UI_ProgressPanel.exportBtn")->Press());
  // The cast is to a reference, so an exporter of another type throws and fails the test at this
  // point.
  auto& exported = dynamic_cast<MemoryExport&>(scene.engine.Exporter());
  EXPECT_EQ(exported.LastName(), "practice.csv");
  // Compared with PracticeCsv of the same record, so this checks what is handed over, not the CSV
  // format itself.
  EXPECT_EQ(exported.LastContent(), PracticeCsv(so().Practice()));
  EXPECT_EQ(TextOf("UI_ProgressPanel.exportTxt"), "Saved to memory");
}

}  // namespace
}  // namespace td::testing
