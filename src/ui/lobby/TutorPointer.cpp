#include "ui/lobby/TutorPointer.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "platform/ui/RectTransform.h"

namespace td {

void TutorPointer::OnEnable() {
  since_ = 0;
  if (auto* rect = GetNode()->GetComponent<RectTransform>(); rect && !homeKnown_) {
    home_ = rect->AnchoredPosition();
    homeKnown_ = true;
  }
}

void TutorPointer::Update() {
  auto* rect = GetNode()->GetComponent<RectTransform>();
  if (!rect) return;
  since_ += GetEngine().Clock().unscaledDeltaTime;
  // A quick push towards the target and a slower ease back, a little over once a second.
  const double phase = std::fmod(since_ * 1.3, 1.0);
  const float push = static_cast<float>(phase < 0.3 ? std::sin(phase / 0.3 * 1.5707963) : std::cos((phase - 0.3) / 0.7 * 1.5707963));
  rect->SetAnchoredPosition(home_ + toward * (reach * push));
}

}  // namespace td
