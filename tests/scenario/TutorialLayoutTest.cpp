// The tutorial's cards on phones from 9:16 to 9:21: no card covers the hit-point bars, the task or
// what its pointers show, and every pointer stays at what it shows while the HUD keeps to the
// screen's edges. Each shape plays from the start, as the pages lift the HUD where it stands.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Input.h"
#include "platform/ui/UiFrame.h"
#include "scenario/ScenarioGame.h"

namespace td::scenario {
namespace {

struct Shape {
  const char* name;
  float heightPoints;  // 390 points wide
};
const Shape kShapes[] = {{"9:16", 390.0f * 16 / 9}, {"9:19.5", 845}, {"9:21", 390.0f * 21 / 9}};

bool Overlap(const UiRect& a, const UiRect& b) {
  return a.xMin < b.xMax && b.xMin < a.xMax && a.yMin < b.yMax && b.yMin < a.yMax;
}

// How far apart two rectangles lie on each axis (0 where they overlap on it).
Vec2 Gap(const UiRect& a, const UiRect& b) {
  return {std::max({0.0f, a.xMin - b.xMax, b.xMin - a.xMax}), std::max({0.0f, a.yMin - b.yMax, b.yMin - a.yMax})};
}

// Which HUD control each pointer shows.
struct Aim {
  const char* pointer;
  const char* target;
};
const Aim kAims[] = {{"PointAtAnswers", "UI_BattlePanel.btns[0]"},
                     {"PointAtSlider", "UI_BattlePanel.plHitSlider"},
                     {"PointAtSliderTop", "UI_BattlePanel.plHitSlider"},
                     {"PointAtBlockBand", "UI_BattlePanel.plHitSlider"},
                     {"PointAtClock", "UI_BattlePanel.roundTimerTxt"}};
constexpr float kNear = 100;  // canvas pixels between a pointer and what it shows, at most

class TutorialLayoutTest : public ::testing::Test {
 protected:
  UiRect RectOf(const Node& node) { return FrameOf(node).CanvasRect(); }
  UiRect ControlRect(const std::string& name) {
    const Component* c = g->E().Controls().Find(name);
    EXPECT_NE(c, nullptr) << name;
    return c ? RectOf(*c->GetNode()) : UiRect{};
  }
  const Node& Find(const Node& under, const std::string& name) {
    const Node* n = under.FindDescendant(name);
    EXPECT_NE(n, nullptr) << name;
    return n ? *n : under;
  }

  void CheckPage(int page) {
    const Node& tutor = Find(*g->E().Root(), "UI_TutorPanel");
    const Node& pageNode = Find(tutor, "Page_" + std::to_string(page));
    const UiRect card = RectOf(Find(pageNode, "Card"));
    std::vector<std::pair<std::string, UiRect>> clear = {
        {"the player's hit-point bar", RectOf(Find(*g->E().Root(), "PlHpBar"))},
        {"the opponent's hit-point bar", RectOf(Find(*g->E().Root(), "EnHpBar"))},
        {"the task", ControlRect("UI_BattlePanel.taskTxt")},
    };
    int pointers = 0;
    for (const Aim& aim : kAims) {
      const Node* pointer = pageNode.FindDescendant(aim.pointer);
      if (!pointer) continue;
      ++pointers;
      const UiRect arrow = RectOf(*pointer), target = ControlRect(aim.target);
      const Vec2 gap = Gap(arrow, target);
      EXPECT_LE(gap.x, kNear) << aim.pointer << " is away from " << aim.target;
      EXPECT_LE(gap.y, kNear) << aim.pointer << " is away from " << aim.target;
      clear.emplace_back(aim.target, target);
    }
    EXPECT_GE(pointers, 1);
    for (const auto& [what, r] : clear) EXPECT_FALSE(Overlap(card, r)) << "the card covers " << what;
    // And the whole card shows.
    const UiRect whole = RectOf(tutor);
    EXPECT_GE(card.yMin, whole.yMin);
    EXPECT_LE(card.yMax, whole.yMax);
  }

  std::unique_ptr<ScenarioGame> g;
};

TEST_F(TutorialLayoutTest, NoCardCoversTheBarsTheTaskOrWhatItsPointersShowOnAnyPhone) {
  for (const Shape& s : kShapes) {
    g = std::make_unique<ScenarioGame>(GameOptions{.seed = 3});
    g->E().GetInput().SetScreenSize(Vec2{390, s.heightPoints} * 3.0f);
    for (int page = 0; page < 4; ++page) {
      SCOPED_TRACE(std::string(s.name) + ", page " + std::to_string(page));
      const std::string btn = "TutorPanel[" + std::to_string(page) + "].btn";
      ASSERT_TRUE(g->RunUntil([&] { return g->Pressable(btn); }, 60)) << btn;
      CheckPage(page);
      ASSERT_TRUE(g->Click(btn));
    }
  }
}

}  // namespace
}  // namespace td::scenario
