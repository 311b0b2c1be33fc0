// The tutorial pages. Each page dims the screen, lifts the real HUD elements it talks about above
// the dimming, and explains one idea on a card with its confirm button.
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "data/DataSO.h"
#include "platform/core/ControlRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "platform/core/StableSortShort.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFrame.h"
#include "scene/panels/PanelsBuild.h"
#include "scene/UiKit.h"
#include "scene/SceneParts.h"
#include "platform/graphics/PicturePainter.h"
#include "platform/graphics/PictureRegistry.h"
#include "scene/hud/BattleHudLook.h"
#include "ui/battle/AnswerBtnLook.h"
#include "ui/lobby/TutorPanel.h"
#include "ui/lobby/TutorPointer.h"
#include "ui/lobby/UI_TutorPanel.h"

namespace td::panels {

using namespace kit;

namespace {

// The legend's chip for a Fail, darker than the task's own grey so that it reads on the card.
constexpr Color kFail = Color::Hex(0x8A909C);

// A height on the canvas as the HUD pins its bands: a place in the bottom band keeps its distance
// from the canvas's bottom edge, one in the top band from the top edge, whatever the screen's shape.
struct Pin {
  float edge;    // 0 the bottom edge, 1 the top
  float offset;  // canvas pixels above that edge
  Pin operator+(float dy) const { return {edge, offset + dy}; }
  Pin operator-(float dy) const { return {edge, offset - dy}; }
};
Pin InHudBottom(float y) { return {0, y - hud::kBottomStripTaken}; }
Pin InHudTop(float y) { return {1, y - kReferenceCanvasSize.y + hud::kTopStripTaken}; }

constexpr float kPointerSide = 110;
constexpr float kCardClearance = 24;

struct PageText {
  std::string title;
  std::string body;
  // The card is centred between these, clear of what the page lifts and of its pointers.
  Pin floor;
  Pin ceiling;
  float cardH;
};

// A column like the hit slider, banded by the configured widths, each band with its word.
void GradeLegend(Node* card, const DataSO& dataSO) {
  const std::array<int, 5> widths = dataSO.BandWidths_pct();  // Block first
  int total = 0;
  for (int w : widths) total += std::max(w, 0);
  constexpr float kHeight = 360;
  Node* column = Rect(card, "Legend", {{1, 0.5f}, {-110, 70}, {64, kHeight}});
  float top = kHeight;
  // Top of the slider first, as the player sees it.
  for (size_t i = 0; i < kGrades.size(); ++i) {
    const GradeLook& grade = kGrades[kGrades.size() - 1 - i];
    const int width = std::max(widths[widths.size() - 1 - i], 0);
    const float h = total > 0 ? kHeight * width / total : kHeight / 5;
    Node* band = Rect(column, std::string("Band_") + grade.word, {{0.5f, 0}, {0, top - h / 2}, {64, std::max(h - 4, 2.0f)}});
    Paint(band, grade.color, 8);
    Label(column, std::string("Word_") + grade.word, grade.word, kSmall, {{0.5f, 0}, {-110, top - h / 2}, {150, 50}},
          grade.color, TextAlignment::MiddleRight);
    top -= h;
  }
  Paint(Rect(card, "FailChip", {{1, 0.5f}, {-110, -160}, {64, 40}}), kFail, 8);
  Label(card, "FailWord", "Fail", kSmall, {{1, 0.5f}, {-220, -160}, {150, 50}}, kFail, TextAlignment::MiddleRight);
}

// The arrows that point at what a page talks about: white with an orange edge, one picture for
// each direction they point in.
enum class Points { Down, Left, Up };
constexpr const char* kPointerPictures[] = {"ui/tutorPointer_down", "ui/tutorPointer_left", "ui/tutorPointer_up"};

Picture ArrowPicture(Points where) {
  constexpr int kSide = 128;
  Picture pic = Picture::Blank(kSide, kSide);
  PicturePainter p(pic);
  // Drawn pointing down, then turned by mapping each point.
  auto map = [where](Vec2 v) {
    switch (where) {
      case Points::Down: return v;
      case Points::Up: return Vec2{v.x, kSide - v.y};
      case Points::Left: return Vec2{kSide - v.y, v.x};
    }
    return v;
  };
  auto arrow = [&](float grow, Color c) {
    const Vec2 shape[] = {map({44 - grow, 8 - grow}),   map({84 + grow, 8 - grow}),   map({84 + grow, 62}),
                          map({114 + grow, 62 - grow}), map({64, 122 + grow}),        map({14 - grow, 62 - grow}),
                          map({44 - grow, 62})};
    p.FillPolygon(shape, c);
  };
  arrow(5, kOrange);
  arrow(0, Color::White());
  return pic;
}

void RegisterPointerPictures() {
  PictureRegistry& registry = PictureRegistry::Shared();
  for (Points where : {Points::Down, Points::Left, Points::Up}) {
    const char* name = kPointerPictures[static_cast<int>(where)];
    if (!registry.Has(name)) registry.SetPainter(name, [where] { return ArrowPicture(where); });
  }
}

// An arrow centred at x from the left and at the height pinned, nudging toward what it points at.
void Pointer(Node* page, const std::string& name, Points where, float x, Pin y) {
  Image* arrow = Icon(page, name, kPointerPictures[static_cast<int>(where)], {{0, y.edge}, {x, y.offset}, {kPointerSide, kPointerSide}});
  auto* pointer = arrow->GetNode()->AddComponent<TutorPointer>();
  pointer->toward = where == Points::Down ? Vec2{0, -1} : where == Points::Up ? Vec2{0, 1} : Vec2{-1, 0};
}

// Where the HUD's hit slider has the top of its lowest band.
float BlockBandMiddle(const DataSO* dataSO) {
  const float share = dataSO ? std::clamp(dataSO->BandWidths_pct()[0] / 100.0f, 0.0f, 1.0f) : 0.2f;
  return hud::kHitSliderBottom + (hud::kHitSliderTop - hud::kHitSliderBottom) * share * 0.5f;
}

// The part of the page between two pinned heights, as wide as the page.
Node* CardRoom(Node* page, Pin floor, Pin ceiling) {
  Node* room = Stretch(page, "CardRoom");
  auto* rt = room->GetComponent<RectTransform>();
  rt->SetAnchors({0, floor.edge}, {1, ceiling.edge});
  rt->SetOffsetMin({0, floor.offset + kCardClearance});
  rt->SetOffsetMax({0, ceiling.offset - kCardClearance});
  return room;
}

// Same parent, increasing sibling index: the order in which actors that share a parent must be
// listed to come back in their former order.
std::vector<Handle<Node>> InSiblingOrder(std::vector<Node*> actors) {
  std::vector<Handle<Node>> out;
  actors.erase(std::remove(actors.begin(), actors.end(), nullptr), actors.end());
  StableSortShort(actors.begin(), actors.end(), [](Node* a, Node* b) { return a->SiblingIndex() < b->SiblingIndex(); });
  for (Node* a : actors) out.emplace_back(a);
  return out;
}

}  // namespace

void BuildTutorialPanel(SceneParts& parts, Node* host) {
  Node* root = Stretch(host, "UI_TutorPanel");
  auto* panel = root->AddComponent<UI_TutorPanel>();
  Node* container = Stretch(root, "Container");
  container->SetActive(false);
  panel->dataSO = parts.dataSO;
  panel->container = container;

  // Where the pointers stand, from the HUD's own places.
  const float gridTop = hud::kAnswerGridBottom + 2 * hud::kAnswerBtnSize.y + hud::kAnswerGap;
  // Before the first task the buttons rest folded: the arrow points at the top row's bar.
  const float foldedTop = hud::kAnswerGridBottom + hud::kAnswerBtnSize.y + hud::kAnswerGap +
                          AnswerBtnLook::kFoldedShare * hud::kAnswerBtnSize.y - AnswerBtnLook::kSink;
  const float sliderPointerX = hud::kHitSliderX_l + 95;
  const Pin answersPointer = InHudBottom(foldedTop + 70), sliderPointer = InHudBottom(gridTop + 250);
  // The grades' card is wide enough for the legend beside its text: the slider's top pointer lies
  // over its edge, towards the slider, which stays clear.
  const Pin sliderTopPointer = InHudBottom(hud::kHitSliderTop - 60);
  const Pin blockBandPointer = InHudBottom(BlockBandMiddle(parts.dataSO));
  const Pin clockPointer = InHudTop(hud::kClockCentre.y - hud::kClockSize.y / 2 - 80);
  const float half = kPointerSide / 2;
  // The top row's hit-point bars end at their lose marks; the task sits above the answers.
  const Pin underHpBars = InHudTop(hud::kLoseMarkY - hud::kLoseMarkSize / 2);
  const Pin overTask = InHudBottom(hud::kTaskCentre.y + hud::kTaskSize.y / 2);

  const std::array<PageText, 4> pages{{
      {"HIT SLIDER",
       "Every turn brings a task. Tap the right answer while your hit slider runs down: the sooner you answer, "
       "the harder you hit.",
       sliderPointer + half, underHpBars, 660},
      {"GRADES",
       "Where your slider stands when you answer grades your strike. X1 is one blow, X2 a combo of two, X3 of "
       "three, X5 of five. A wrong answer, or none in time, is a Fail.",
       overTask, underHpBars, 760},
      {"BLOCKING",
       "A right answer in the lowest band is a Block: you strike no blow, but you block the first blow of your "
       "opponent's attack. Otherwise the higher slider strikes first.",
       overTask, underHpBars, 660},
      {"ROUNDS",
       "Knock your opponent out, or have more hit points when the round clock runs out. Win two rounds to win the "
       "battle.",
       overTask, clockPointer - half, 660},
  }};
  const std::array<std::vector<Node*>, 4> lifted{{
      {parts.hudTaskTxt, parts.hudAnswerBtns, parts.hudPlHitSlider},
      {parts.hudPlHitSlider, parts.hudEnHitSlider},
      {parts.hudPlHitSlider, parts.hudEnHitSlider, parts.hudPlHpBar, parts.hudEnHpBar},
      {parts.hudPlHpBar, parts.hudEnHpBar, parts.hudRoundTimer},
  }};

  RegisterPointerPictures();
  ControlRegistry& controls = parts.engine->Controls();
  for (size_t i = 0; i < pages.size(); ++i) {
    Node* page = Stretch(container, "Page_" + std::to_string(i));
    auto* tutor = page->AddComponent<TutorPanel>();
    Paint(Stretch(page, "Dim"), Color{0, 0, 0, 0.65f});
    Node* content = Stretch(page, "Content");
    // The lifted elements are there to be looked at: presses on them stop here.
    Paint(Stretch(page, "Shield"), kClear);

    Node* card = Rect(CardRoom(page, pages[i].floor, pages[i].ceiling), "Card", {{0.5f, 0.5f}, {0, 0}, {860, pages[i].cardH}});
    Paint(card, kCard, kCorner);
    Label(card, "Title", pages[i].title, kTitle, {{0.5f, 1}, {0, -80}, {800, 100}}, kGold);
    const bool legend = i == 1;
    // Under the title, from the top down, whatever its length; beside the legend, clear of the
    // pointer that reaches over the card's edge.
    const At body = legend ? At{{0, 1}, {310, -360}, {480, 420}} : At{{0, 1}, {430, -300}, {780, 300}};
    Label(card, "Body", pages[i].body, kLabel - 8, body, kWhite, TextAlignment::UpperLeft);
    if (legend && parts.dataSO) GradeLegend(card, *parts.dataSO);
    Button* btn = MakeButton(card, "Btn", i + 1 < pages.size() ? "GOT IT" : "FIGHT!", {{0.5f, 0}, {0, 100}, {420, 150}},
                             kOrange);

    // Show rather than tell: point at the buttons to tap and at the slider, at the Block band,
    // and at the round clock.
    if (i == 0) {
      Pointer(page, "PointAtAnswers", Points::Down, 540 - (hud::kAnswerBtnSize.x + hud::kAnswerGap) / 2, answersPointer);
      Pointer(page, "PointAtSlider", Points::Left, sliderPointerX, sliderPointer);
    } else if (i == 1) {
      Pointer(page, "PointAtSliderTop", Points::Left, sliderPointerX, sliderTopPointer);
    } else if (i == 2) {
      Pointer(page, "PointAtBlockBand", Points::Left, sliderPointerX, blockBandPointer);
    } else if (i == 3) {
      Pointer(page, "PointAtClock", Points::Up, hud::kClockCentre.x, clockPointer);
    }

    tutor->btn = btn;
    tutor->content = content;
    tutor->actors = InSiblingOrder(lifted[i]);
    panel->panels.emplace_back(page);
    controls.Register(TD_KEYED_CONTROL(TutorPanel, std::to_string(i), btn), btn);
  }
}

}  // namespace td::panels
