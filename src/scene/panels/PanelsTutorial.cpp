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
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scene/panels/PanelsBuild.h"
#include "scene/panels/PanelsKit.h"
#include "scene/SceneParts.h"
#include "platform/graphics/PicturePainter.h"
#include "platform/graphics/PictureRegistry.h"
#include "scene/hud/BattleHudLook.h"
#include "ui/lobby/TutorPanel.h"
#include "ui/lobby/TutorPointer.h"
#include "ui/lobby/UI_TutorPanel.h"

namespace td::panels {

namespace {

struct GradeLook {
  const char* word;
  Color color;
};
// Top of the slider first, as the player sees it.
constexpr std::array<GradeLook, 5> kGradesTopDown{{{"X5", Color::Hex(0xFF3D7F)},
                                                   {"X3", Color::Hex(0xFFD23F)},
                                                   {"X2", Color::Hex(0x3DDC84)},
                                                   {"X1", Color::White()},
                                                   {"Block", Color::Hex(0x6C8EBF)}}};
constexpr Color kFail = Color::Hex(0x8A909C);

struct PageText {
  std::string title;
  std::string body;
  float cardY;  // the card's centre above the screen's middle, clear of what the page lifts
  float cardH;
};

// A column like the hit slider, banded by the configured widths, each band with its word.
void GradeLegend(Node* card, const DataSO& dataSO) {
  const std::array<int, 5> widths = dataSO.BandWidths_pct();  // Block first
  int total = 0;
  for (int w : widths) total += std::max(w, 0);
  constexpr float kHeight = 360;
  Node* column = Rect(card, "Legend", {{1, 0.5f}, {-150, 70}, {64, kHeight}});
  float top = kHeight;
  for (size_t i = 0; i < kGradesTopDown.size(); ++i) {
    const int width = std::max(widths[widths.size() - 1 - i], 0);
    const float h = total > 0 ? kHeight * width / total : kHeight / 5;
    Node* band = Rect(column, std::string("Band_") + kGradesTopDown[i].word,
                      {{0.5f, 0}, {0, top - h / 2}, {64, std::max(h - 4, 2.0f)}});
    Paint(band, kGradesTopDown[i].color, 8);
    Label(column, std::string("Word_") + kGradesTopDown[i].word, kGradesTopDown[i].word, kSmall,
          {{0.5f, 0}, {-110, top - h / 2}, {150, 50}}, kGradesTopDown[i].color, TextAlignment::MiddleRight);
    top -= h;
  }
  Paint(Rect(card, "FailChip", {{1, 0.5f}, {-150, -160}, {64, 40}}), kFail, 8);
  Label(card, "FailWord", "Fail", kSmall, {{1, 0.5f}, {-260, -160}, {150, 50}}, kFail, TextAlignment::MiddleRight);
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
  arrow(5, Color::Hex(0xFF8A1F));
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

// An arrow at canvas position at (from the lower left, as the HUD is placed), nudging toward.
void Pointer(Node* page, const std::string& name, Points where, Vec2 at) {
  Image* arrow = Icon(page, name, kPointerPictures[static_cast<int>(where)], {{0, 0}, at, {110, 110}});
  auto* pointer = arrow->GetNode()->AddComponent<TutorPointer>();
  pointer->toward = where == Points::Down ? Vec2{0, -1} : where == Points::Up ? Vec2{0, 1} : Vec2{-1, 0};
}

// Where the HUD's hit slider has the top of its lowest band.
float BlockBandMiddle(const DataSO* dataSO) {
  const float share = dataSO ? std::clamp(dataSO->BandWidths_pct()[0] / 100.0f, 0.0f, 1.0f) : 0.2f;
  return hud::kHitSliderBottom + (hud::kHitSliderTop - hud::kHitSliderBottom) * share * 0.5f;
}

// Same parent, increasing sibling index: the order in which actors that share a parent must be
// listed to come back in their former order.
std::vector<Handle<Node>> InSiblingOrder(std::vector<Node*> actors) {
  std::vector<Handle<Node>> out;
  actors.erase(std::remove(actors.begin(), actors.end(), nullptr), actors.end());
  std::stable_sort(actors.begin(), actors.end(), [](Node* a, Node* b) { return a->SiblingIndex() < b->SiblingIndex(); });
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

  const std::array<PageText, 4> pages{{
      {"HIT SLIDER",
       "Every turn brings a task. Tap the right answer while your hit slider runs down: the sooner you answer, "
       "the harder you hit.",
       380, 660},
      {"GRADES",
       "Where your slider stands when you answer grades your strike. X1 is one blow, X2 a combo of two, X3 of "
       "three, X5 of five. A wrong answer, or none in time, is a Fail.",
       120, 880},
      {"BLOCKING",
       "A right answer in the lowest band is a Block: you strike no blow, but you block the first blow of your "
       "opponent's attack. Otherwise the higher slider strikes first.",
       60, 660},
      {"ROUNDS",
       "Knock your opponent out, or have more hit points when the round clock runs out. Win two rounds to win the "
       "battle.",
       -60, 660},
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
    const std::string key = "TutorPanel[" + std::to_string(i) + "]";
    Node* page = Stretch(container, "Page_" + std::to_string(i));
    auto* tutor = page->AddComponent<TutorPanel>();
    Paint(Stretch(page, "Dim"), Color{0, 0, 0, 0.65f});
    Node* content = Stretch(page, "Content");
    // The lifted elements are there to be looked at: presses on them stop here.
    Paint(Stretch(page, "Shield"), Color{0, 0, 0, 0});

    Node* card = Rect(page, "Card", {{0.5f, 0.5f}, {0, pages[i].cardY}, {860, pages[i].cardH}});
    Paint(card, kNavy, kCorner);
    Label(card, "Title", pages[i].title, kTitle, {{0.5f, 1}, {0, -80}, {800, 100}}, kGold);
    const bool legend = i == 1;
    // Under the title, from the top down, whatever its length.
    const At body = legend ? At{{0, 1}, {270, -360}, {480, 420}} : At{{0, 1}, {430, -300}, {780, 300}};
    Label(card, "Body", pages[i].body, kLabel - 8, body, kWhite, TextAlignment::UpperLeft);
    if (legend && parts.dataSO) GradeLegend(card, *parts.dataSO);
    Button* btn = MakeButton(card, "Btn", i + 1 < pages.size() ? "GOT IT" : "FIGHT!", {{0.5f, 0}, {0, 100}, {420, 150}},
                             kOrange);

    // Show rather than tell: point at the buttons to tap and at the slider, at the Block band,
    // and at the round clock.
    const float gridTop = hud::kAnswerGridBottom + 2 * hud::kAnswerBtnSize.y + hud::kAnswerGap;
    if (i == 0) {
      Pointer(page, "PointAtAnswers", Points::Down, {540 - (hud::kAnswerBtnSize.x + hud::kAnswerGap) / 2, gridTop + 70});
      Pointer(page, "PointAtSlider", Points::Left, {hud::kHitSliderX_l + 95, gridTop + 250});
    } else if (i == 1) {
      Pointer(page, "PointAtSliderTop", Points::Left, {hud::kHitSliderX_l + 95, hud::kHitSliderTop - 60});
    } else if (i == 2) {
      Pointer(page, "PointAtBlockBand", Points::Left, {hud::kHitSliderX_l + 95, BlockBandMiddle(parts.dataSO)});
    } else if (i == 3) {
      Pointer(page, "PointAtClock", Points::Up, {hud::kClockCentre.x, hud::kClockCentre.y - hud::kClockSize.y / 2 - 80});
    }

    tutor->btn = btn;
    tutor->content = content;
    tutor->actors = InSiblingOrder(lifted[i]);
    panel->panels.emplace_back(page);
    controls.Register(key + ".btn", btn);
  }
}

}  // namespace td::panels
