/*
 * Moves an answer button between its upright and folded looks. Each frame the label decides the
 * target, 0 for a task and 1 for rest; rest_ steps towards it, and Apply derives position,
 * colours, anchors and scale from that one number.
 */
#include "ui/battle/AnswerBtnLook.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/Theme.h"
#include "ui/battle/AnswerBtn.h"

namespace td {

void AnswerBtnLook::Start() {
  if (auto* rect = GetNode()->GetComponent<RectTransform>()) home_ = rect->AnchoredPosition();
  AnswerBtn* a = answer.Get();
  // Begins at the matching end, so the first frame does not animate.
  rest_ = a && ShowsATask(a->Txt()) ? 0.0f : 1.0f;
  Apply();
}

void AnswerBtnLook::Update() {
  AnswerBtn* a = answer.Get();
  if (!a) return;
  const float target = ShowsATask(a->Txt()) ? 0.0f : 1.0f;
  // Exact comparison works because the clamp below lands on the target itself.
  if (rest_ == target) return;
  // Up quickly for a task; down gently after one.
  const float step = static_cast<float>(GetEngine().Clock().unscaledDeltaTime) / (target < rest_ ? 0.12f : 0.3f);
  rest_ = target < rest_ ? std::max(target, rest_ - step) : std::min(target, rest_ + step);
  Apply();
}

void AnswerBtnLook::Apply() {
  AnswerBtn* a = answer.Get();
  if (!a) return;
  if (auto* rect = GetNode()->GetComponent<RectTransform>()) rect->SetAnchoredPosition({home_.x, home_.y - kSink * rest_});
  // The face gives way to the bar as the bar folds down, the label riding the bar, smaller.
  const float top = 1 - (1 - kFoldedShare) * rest_;
  if (Image* img = a->img.Get()) img->color = theme::WithAlpha(theme::kWhite, 1 - rest_);
  if (Image* bar = folded.Get()) {
    bar->color = Lerp(theme::kWhite, theme::kAnswerResting, rest_);
    // Without this factor the bar would still show in white at rest_ 0, over the upright button.
    bar->color.a *= rest_;
    if (auto* rect = bar->GetNode()->GetComponent<RectTransform>()) rect->SetAnchorMax({1, top});
  }
  if (Text* txt = a->txt.Get()) {
    txt->color.a = 1 - 0.3f * rest_;
    Node* label = txt->GetNode();
    if (auto* rect = label->GetComponent<RectTransform>()) rect->SetAnchorMax({1, top});
    // The label scales from 1 at rest_ 0 down to 0.6 at rest_ 1.
    const float scale = 1 - (1 - kFoldedLabelScale) * rest_;
    label->SetLocalScale({scale, scale, 1});
  }
}

}  // namespace td
