/*
 * Walks through the tutorial: a published start shows the first page, a confirmation moves on
 * after a short wait, and the last one marks the tutorial done, hides the container and sends
 * TutorCompleted and then ShowBattle. While a page is up, the HUD elements it explains are moved
 * into the page's content and later returned to their parent, sibling position and place on
 * screen. The tests therefore record the places before the start and compare them afterwards.
 * Smaller scenes built by hand cover shared parents, a tutorial without pages and a deactivated
 * panel.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "PanelsTestScene.h"
#include "data/DataSO.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiFrame.h"
#include "ui/lobby/TutorPanel.h"
#include "ui/lobby/UI_TutorPanel.h"

namespace td {
namespace {

using testing::FramesFor;
using testing::PanelsScene;

// Where a node is and how it sits among its siblings.
struct Place {
  Node* parent;
  int index;
  // In canvas coordinates, so rectangles stay comparable when the node has changed its parent.
  UiRect rect;
};

Place PlaceOf(Node* n) { return {n->Parent(), n->SiblingIndex(), FrameOf(*n).CanvasRect()}; }

// Allows a hundredth of a unit, because moving a node between parents recalculates its position in
// floats.
void ExpectSameRect(const UiRect& a, const UiRect& b, const std::string& what) {
  EXPECT_NEAR(a.xMin, b.xMin, 1e-2f) << what;
  EXPECT_NEAR(a.yMin, b.yMin, 1e-2f) << what;
  EXPECT_NEAR(a.xMax, b.xMax, 1e-2f) << what;
  EXPECT_NEAR(a.yMax, b.yMax, 1e-2f) << what;
}

class TutorialTest : public ::testing::Test {
 protected:
  UI_TutorPanel* tutorial() { return scene.Panel<UI_TutorPanel>(); }
  // Unpacks the handles into plain node pointers on each call; the order is the order in which the
  // pages run.
  std::vector<Node*> Pages() {
    std::vector<Node*> out;
    for (auto& p : tutorial()->panels) out.push_back(p.Get());
    return out;
  }
  // The index of the one page up, -1 for none, -2 for more than one.
  int PageUp() {
    // The first active page sets the index and another turns it into -2. A third keeps -2, because
    // only -1 is ever replaced by an index.
    int up = -1;
    std::vector<Node*> pages = Pages();
    for (size_t i = 0; i < pages.size(); ++i)
      if (pages[i]->ActiveSelf()) up = up == -1 ? static_cast<int>(i) : -2;
    return up;
  }
  Button* PageBtn(size_t i) { return scene.Control<Button>("TutorPanel[" + std::to_string(i) + "].btn"); }
  bool Shown() { return tutorial()->GetNode()->FindChild("Container")->ActiveSelf(); }
  // The HUD elements whose places are recorded. A page may lift some of them and leave the rest
  // alone.
  std::vector<Node*> HudActors() {
    const SceneParts& p = scene.parts;
    return {p.hudPlHitSlider, p.hudEnHitSlider, p.hudTaskTxt, p.hudAnswerBtns, p.hudPlHpBar, p.hudEnHpBar, p.hudRoundTimer};
  }

  PanelsScene scene;
};

TEST_F(TutorialTest, ExplainsSliderGradesAndBlockingOnPagesThatStartHidden) {
  ASSERT_GE(Pages().size(), 3u);
  EXPECT_EQ(PageUp(), -1);
  EXPECT_FALSE(Shown());
  for (size_t i = 0; i < Pages().size(); ++i) EXPECT_FALSE(Pages()[i]->GetComponent<TutorPanel>()->actors.empty()) << i;
}

TEST_F(TutorialTest, RunsThePagesInOrderEachUntilConfirmedThenHandsTheBattleBack) {
  UI_TutorPanel::StartTutorialAction.Publish();
  EXPECT_TRUE(Shown());
  const size_t n = Pages().size();
  for (size_t i = 0; i < n; ++i) {
    SCOPED_TRACE("page " + std::to_string(i));
    EXPECT_EQ(PageUp(), static_cast<int>(i));
    // Ten times the wait between two checks, so a page that moved on by itself would have done so.
    scene.Seconds(1.0);
    EXPECT_EQ(PageUp(), static_cast<int>(i)) << "a page waits for its confirmation";
    EXPECT_FALSE(scene.world.data().IsTutorialDone());
    ASSERT_TRUE(PageBtn(i)->Press());
    // One wait is enough for the confirmation to be noticed and the next page to come up, which
    // the loop's first check relies on.
    scene.Frames(FramesFor(0.1));
  }
  EXPECT_EQ(PageUp(), -1);
  EXPECT_TRUE(scene.world.data().IsTutorialDone());
  EXPECT_FALSE(Shown());
  EXPECT_EQ(scene.recorder->events, (std::vector<std::string>{"TutorCompleted", "ShowBattle"}));
}

TEST_F(TutorialTest, AConfirmationWithNoPageUpSkipsNothing) {
  UI_TutorPanel::ConfirmAction.Publish();  // before the tutorial starts
  UI_TutorPanel::StartTutorialAction.Publish();
  scene.Seconds(0.5);
  EXPECT_EQ(PageUp(), 0);

  ASSERT_TRUE(PageBtn(0)->Press());
  // Both confirmations arrive before the routine looks again. The half second after them spans
  // several waits, so a remembered second one would have moved on to page 2.
  UI_TutorPanel::ConfirmAction.Publish();  // a double press on the same page
  scene.Seconds(0.5);
  EXPECT_EQ(PageUp(), 1) << "the second press went to no page and is forgotten";
}

TEST_F(TutorialTest, EveryPageStaysUpAtLeastOneWait) {
  UI_TutorPanel::StartTutorialAction.Publish();
  ASSERT_TRUE(PageBtn(0)->Press());  // at once, before the page's first wait has passed
  // A confirmation given in the starting frame still has to wait out the first 0.1 s: one frame
  // less keeps page 0, the next frame brings page 1.
  scene.Frames(FramesFor(0.1) - 1);
  EXPECT_EQ(PageUp(), 0);
  scene.Frames(1);
  EXPECT_EQ(PageUp(), 1);
}

TEST_F(TutorialTest, HiddenPagesCannotBeConfirmed) {
  UI_TutorPanel::StartTutorialAction.Publish();
  // Page 1 exists but is hidden, so its button refuses the press and page 0 must not take it as
  // its own confirmation.
  EXPECT_FALSE(PageBtn(1)->Press());
  scene.Seconds(0.5);
  EXPECT_EQ(PageUp(), 0);
}

TEST_F(TutorialTest, LiftsTheRealHudElementsInPlaceAndPutsThemBackWhereTheyWere) {
  std::vector<Node*> hud = HudActors();
  std::vector<Place> before;
  // Recorded before the start, because starting already lifts the first page's elements.
  for (Node* a : hud) before.push_back(PlaceOf(a));

  UI_TutorPanel::StartTutorialAction.Publish();
  for (size_t i = 0; i < Pages().size(); ++i) {
    SCOPED_TRACE("page " + std::to_string(i));
    auto* page = Pages()[i]->GetComponent<TutorPanel>();
    Node* content = page->content.Get();
    ASSERT_NE(content, nullptr);
    // Lifted: the last children of the page's content, in array order, each where it was on screen.
    const size_t lifted = page->actors.size();
    // Keeps the unsigned subtraction below from wrapping around.
    ASSERT_GE(content->ChildCount(), lifted);
    for (size_t k = 0; k < lifted; ++k) {
      Node* a = page->actors[k].Get();
      EXPECT_EQ(a->Parent(), content);
      // The lifted nodes fill the end of the child list: with 5 children and 2 lifted, they sit at
      // 3 and 4. Later siblings draw on top, so this order matters.
      EXPECT_EQ(a->SiblingIndex(), static_cast<int>(content->ChildCount() - lifted + k));
      EXPECT_TRUE(a->ActiveInHierarchy()) << a->Name() << " shows above the dimming";
      // Only nodes from the HUD list have a recorded place; other actors of a page skip this
      // comparison.
      for (size_t h = 0; h < hud.size(); ++h)
        if (hud[h] == a) ExpectSameRect(FrameOf(*a).CanvasRect(), before[h].rect, a->Name());
    }
    // What this page does not talk about stays in the HUD, where it was.
    for (size_t h = 0; h < hud.size(); ++h) {
      const bool onPage = std::any_of(page->actors.begin(), page->actors.end(),
                                      [&](const Handle<Node>& a) { return a.Get() == hud[h]; });
      if (!onPage) {
        EXPECT_EQ(hud[h]->Parent(), before[h].parent) << hud[h]->Name();
      }
    }
    ASSERT_TRUE(PageBtn(i)->Press());
    scene.Frames(FramesFor(0.1));
  }
  ASSERT_TRUE(scene.world.data().IsTutorialDone());
  // Checked after the whole run, since a node may be lifted by more than one page and an error in
  // returning it would add up.
  for (size_t h = 0; h < hud.size(); ++h) {
    EXPECT_EQ(hud[h]->Parent(), before[h].parent) << hud[h]->Name();
    EXPECT_EQ(hud[h]->SiblingIndex(), before[h].index) << hud[h]->Name();
    ExpectSameRect(FrameOf(*hud[h]).CanvasRect(), before[h].rect, hud[h]->Name());
  }
}

TEST(TutorialWithoutHudTest, PagesWithoutTheirElementsStillRun) {
  // Without the HUD the pages' elements are missing, and the routine has to get past them.
  PanelsScene scene(false);
  auto* tutorial = scene.Panel<UI_TutorPanel>();
  // An empty list would let the loop below pass without testing a page.
  ASSERT_FALSE(tutorial->panels.empty());
  UI_TutorPanel::StartTutorialAction.Publish();
  for (size_t i = 0; i < tutorial->panels.size(); ++i) {
    ASSERT_TRUE(scene.Control<Button>("TutorPanel[" + std::to_string(i) + "].btn")->Press());
    scene.Frames(FramesFor(0.1));
  }
  EXPECT_TRUE(scene.world.data().IsTutorialDone());
}

// Built by hand: a page's actors sharing a parent, and a tutorial with no pages.
struct HandBuilt {
  testing::DataWorld world;
  // Refers to the engine inside world, so world has to stay declared above it: members are built
  // in that order.
  Engine& engine = world.engine;
  Node* root = engine.Root()->AddChild("Root");
  testing::PanelRecorder* recorder = root->AddComponent<testing::PanelRecorder>();

  HandBuilt() { world.Loaded(); }
  // Gives the node a fixed size and an anchored position, so that a move to another parent has a
  // place to preserve.
  Node* Rect(Node* parent, const std::string& name, Vec2 pos) {
    Node* n = parent->AddChild(name);
    auto* rt = n->AddComponent<RectTransform>();
    rt->SetSizeDelta({50, 50});
    rt->SetAnchoredPosition(pos);
    return n;
  }
};

TEST(TutorPanelTest, ActorsSharingAParentReturnInTheirFormerOrder) {
  HandBuilt scene;
  Node* bar = scene.Rect(scene.root, "Bar", {0, 500});
  std::vector<Node*> kids;
  for (int i = 0; i < 5; ++i) kids.push_back(scene.Rect(bar, "Kid" + std::to_string(i), {i * 60.0f, 0}));
  Node* page = scene.Rect(scene.root, "Page", {0, -300});
  // Page and content are offset differently from the bar, so lifting has to change the local
  // positions and returning has to restore them.
  Node* content = scene.Rect(page, "Content", {100, 0});
  // An ordinary child that is not lifted, so the actors are expected from index 1 on.
  scene.Rect(content, "Text", {});
  auto* tutor = page->AddComponent<TutorPanel>();
  tutor->content = content;
  tutor->actors = {kids[1], kids[3]};
  scene.engine.StartScene();

  tutor->SetActors(true);
  EXPECT_EQ(content->ChildCount(), 3u);
  EXPECT_EQ(content->Child(1), kids[1]);
  EXPECT_EQ(content->Child(2), kids[3]);
  // The places are those from before the first move. Read one at a time while lifting, the second
  // would be 2, because Kid1 had already left the bar.
  EXPECT_EQ(tutor->ActorsPlaces(), (std::vector<int>{1, 3}));

  // The order of returning matters: Kid1 to 1 and then Kid3 to 3 restores 0, 1, 2, 3, 4. Kid3
  // first would land behind Kid4, giving 0, 1, 2, 4, 3.
  tutor->SetActors(false);
  ASSERT_EQ(bar->ChildCount(), 5u);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(bar->Child(i), kids[i]) << i;
  EXPECT_EQ(content->ChildCount(), 1u);
  for (int i = 0; i < 5; ++i) EXPECT_NEAR(kids[i]->LocalPosition().x, i * 60.0f, 1e-3f);
}

TEST(TutorPanelTest, ATutorialWithNoPagesEndsAtOnce) {
  HandBuilt scene;
  Node* panelNode = scene.root->AddChild("UI_TutorPanel");
  auto* tutorial = panelNode->AddComponent<UI_TutorPanel>();
  tutorial->dataSO = scene.world.dataSO.get();
  tutorial->container = panelNode->AddChild("Container");
  scene.engine.StartScene();

  // No frame runs between this and the checks, so the whole ending has to happen inside the
  // publish.
  UI_TutorPanel::StartTutorialAction.Publish();
  EXPECT_TRUE(scene.world.data().IsTutorialDone());
  EXPECT_FALSE(tutorial->container->ActiveSelf());
  EXPECT_EQ(scene.recorder->events, (std::vector<std::string>{"TutorCompleted", "ShowBattle"}));
}

TEST(TutorPanelTest, AnInactiveTutorialHearsNothing) {
  HandBuilt scene;
  Node* panelNode = scene.root->AddChild("UI_TutorPanel");
  auto* tutorial = panelNode->AddComponent<UI_TutorPanel>();
  tutorial->dataSO = scene.world.dataSO.get();
  scene.engine.StartScene();
  // Going inactive has to end the subscription; with no pages, a start that was heard would set
  // the done flag immediately.
  panelNode->SetActive(false);
  UI_TutorPanel::StartTutorialAction.Publish();
  EXPECT_FALSE(scene.world.data().IsTutorialDone());
  panelNode->SetActive(true);
  // Switching off and on again would leave a second subscription if one were not removed, and the
  // count below would then be 2.
  panelNode->SetActive(false);
  panelNode->SetActive(true);
  UI_TutorPanel::StartTutorialAction.Publish();
  EXPECT_EQ(scene.recorder->Count("TutorCompleted"), 1u) << "reactivated, it hears the channel once";
}

}  // namespace
}  // namespace td
