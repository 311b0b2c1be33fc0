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
  rest_ = a && ShowsATask(a->Txt()) ? 0.0f : 1.0f;
  Apply();
}

void AnswerBtnLook::Update() {
  AnswerBtn* a = answer.Get();
  if (!a) return;
  const float target = ShowsATask(a->Txt()) ? 0.0f : 1.0f;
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
  if (Image* img = a->img.Get()) img->color = Lerp(theme::kWhite, theme::kAnswerResting, rest_);
  if (Text* txt = a->txt.Get()) txt->color.a = 1 - 0.4f * rest_;
}

}  // namespace td
