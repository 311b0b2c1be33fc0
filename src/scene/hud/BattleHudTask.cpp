// The bottom of the battle HUD, where the player answers: the task, the answer buttons and the
// hit sliders whose coloured bands show what an answer now would be worth.
#include <algorithm>
#include <array>
#include <string>

#include "data/DataSO.h"
#include "platform/core/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "scene/hud/BattleHudBuild.h"
#include "scene/hud/BattleHudLook.h"
#include "scene/UiKit.h"
#include "scene/SceneParts.h"
#include "ui/battle/AnswerBtn.h"
#include "ui/battle/AnswerBtnLook.h"
#include "ui/battle/DamageNumberLook.h"
#include "ui/battle/UI_BattlePanel.h"

namespace td::hud {

using namespace kit;

namespace {

// Where each band ends on the slider, from the tuning's widths, the way grading reads them: a band
// ends where the widths so far add up to, and the highest runs to the top.
std::array<float, 5> BandTops(const DataSO* dataSO) {
  std::array<float, 5> tops{0.2f, 0.45f, 0.7f, 0.85f, 1.0f};
  if (!dataSO) return tops;
  const std::array<int, 5> widths = dataSO->BandWidths_pct();
  int sum = 0;
  for (size_t i = 0; i < 4; ++i) {
    sum += widths[i];
    tops[i] = std::clamp(static_cast<float>(sum) / 100.0f, 0.0f, 1.0f);
  }
  tops[4] = 1.0f;
  return tops;
}

Slider* HitSlider(Node* parent, const std::string& name, float x, const std::array<float, 5>& tops) {
  const float height = kHitSliderTop - kHitSliderBottom;
  Node* node = Rect(parent, name, FromLowerLeft({x, kHitSliderBottom + height / 2}, {kHitSliderWidth, height}));
  Plate(node, kDeepNavy, kHitSliderWidth / 2);
  Node* bands = Span(node, "Bands", {0, 0}, {1, 1}, 4);
  float bottom = 0;
  for (size_t i = 0; i < kGrades.size(); ++i) {
    Node* band = Span(bands, std::string("Band_") + kGrades[i].word, {0, bottom}, {1, std::max(bottom, tops[i])});
    Plate(band, kGrades[i].color, 0);
    bottom = std::max(bottom, tops[i]);
  }
  // What is left of the answer time: a thin core line from the foot up to the value.
  Node* fill = Span(node, "Fill", {0, 0}, {1, 1});
  fill->GetComponent<RectTransform>()->SetSizeDelta({-kHitSliderWidth + 8, 0});
  Plate(fill, Color{1, 1, 1, 0.55f}, 4);
  // The marker at the value, wider than the bar so that it reads against every band.
  Node* handle = Span(node, "Handle", {0.5f, 1}, {0.5f, 1});
  handle->GetComponent<RectTransform>()->SetSizeDelta({kHitSliderWidth + 14, 14});
  Plate(handle, kWhite, 7);

  auto* slider = node->AddComponent<Slider>();
  slider->SetDirection(SliderDirection::BottomToTop);
  slider->SetFillRect(fill->GetComponent<RectTransform>());
  slider->SetHandleRect(handle->GetComponent<RectTransform>());
  slider->SetValue(1);
  slider->SetEnabled(false);  // the clock moves it, never a thumb
  return slider;
}

AnswerBtn* AnswerButton(Node* grid, int index) {
  const int column = index % 2, row = index / 2;  // reading order: 1 2 over 3 4
  const Vec2 centre{kAnswerBtnSize.x / 2 + static_cast<float>(column) * (kAnswerBtnSize.x + kAnswerGap),
                    kAnswerBtnSize.y / 2 + static_cast<float>(1 - row) * (kAnswerBtnSize.y + kAnswerGap)};
  Node* node = Rect(grid, "AnswerBtn" + std::to_string(index), FromLowerLeft(centre, kAnswerBtnSize));
  Image* image = Paint(node, kWhite, kCorner, kBtnDefaultPicture);
  // Drawn before the label, so a "?" shows on it between tasks.
  Image* folded = Plate(Span(node, "Folded", {0, 0}, {1, 1}), kAnswerResting, kTileCorner);
  folded->fadesWhenDisabled = false;  // it is only ever seen while the button cannot be pressed
  auto* button = node->AddComponent<Button>();
  Text* label = Write(Span(node, "Txt", {0, 0}, {1, 1}), "", kAnswerFontSize, kNavySolid, TextAlignment::MiddleCenter,
                      {false, kHudInk});
  auto* answer = node->AddComponent<AnswerBtn>();
  answer->btn = button;
  answer->img = image;
  answer->txt = label;
  button->SetEnabled(false);  // pressable only while a task waits for its answer
  auto* look = node->AddComponent<AnswerBtnLook>();
  look->answer = answer;
  look->folded = folded;
  return answer;
}

}  // namespace

void BuildHudTask(SceneParts& parts, UI_BattlePanel& panel, Node* container) {
  const std::array<float, 5> tops = BandTops(parts.dataSO);
  panel.plHitSlider = HitSlider(container, "PlHitSlider", kHitSliderX_l, tops);
  panel.enHitSlider = HitSlider(container, "EnHitSlider", kHitSliderX_r, tops);

  Node* task = Rect(container, "TaskTxt", FromLowerLeft(kTaskCentre, kTaskSize));
  panel.taskTxt = Write(task, "", kTaskFontSize, kTaskDefault, TextAlignment::MiddleCenter, kHudEdge);

  const Vec2 gridSize{2 * kAnswerBtnSize.x + kAnswerGap, 2 * kAnswerBtnSize.y + kAnswerGap};
  Node* grid = Rect(container, "AnswerBtns", FromLowerLeft({540, kAnswerGridBottom + gridSize.y / 2}, gridSize));
  for (int i = 0; i < 4; ++i) panel.btns.emplace_back(AnswerButton(grid, i));
  panel.btn_Default = kBtnDefaultPicture;
  panel.btn_Correct = kBtnCorrectPicture;
  panel.btn_Wrong = kBtnWrongPicture;
  panel.taskTxt_Default_Clr = kTaskDefault;
  panel.taskTxt_Block_Clr = kGradeBlock;
  panel.taskTxt_X1_Clr = kGradeX1;
  panel.taskTxt_X2_Clr = kGradeX2;
  panel.taskTxt_X3_Clr = kGradeX3;
  panel.taskTxt_X5_Clr = kGradeX5;

  // Damage numbers: one template, cloned into two pools on the HUD's first frame.
  // The number's own label carries its flight unseen; the look draws a popping copy of it.
  Node* template_ = Rect(container, "OutgoingTxtTemplate", FromLowerLeft({0, 0}, {320, 110}));
  Write(template_, "0", 80, kWhite, TextAlignment::MiddleCenter, kHudEdge)->SetEnabled(false);
  Text* shown = Write(Span(template_, "Shown", {0, 0}, {1, 1}), "0", 88, kWhite, TextAlignment::MiddleCenter,
                      {true, WithAlpha(kDeepNavy, 1)});
  template_->AddComponent<DamageNumberLook>()->shown = shown;
  template_->SetActive(false);
  panel.outgoingTxtTemplate = template_;
  panel.outgoingTxtHolder_l = Rect(container, "OutgoingTxtHolder_l", FromLowerLeft(kOutgoingHolder_l, {0, 0}));
  panel.outgoingTxtHolder_r = Rect(container, "OutgoingTxtHolder_r", FromLowerLeft(kOutgoingHolder_r, {0, 0}));

  parts.hudPlHitSlider = panel.plHitSlider->GetNode();
  parts.hudEnHitSlider = panel.enHitSlider->GetNode();
  parts.hudTaskTxt = task;
  parts.hudAnswerBtns = grid;
}

}  // namespace td::hud
