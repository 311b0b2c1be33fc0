/*
 * Animates the drawn copy of a damage number from its age. Enabling the node restarts the age, and
 * each Update copies the label's text, then works out scale, lift and opacity. Siblings are
 * compared by age, so numbers under one parent push each other out without a shared list.
 */
#include "ui/battle/DamageNumberLook.h"

#include <algorithm>
#include <cmath>

#include "platform/core/CloneMap.h"
#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "platform/ui/Text.h"
#include "ui/Theme.h"

namespace td {

namespace {
float EaseOut(float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return 1 - (1 - t) * (1 - t);
}
}  // namespace

// A clone must draw on its own child label, not on the template's.
void DamageNumberLook::RemapReferences(const CloneMap& map) { shown = map.Map(shown.Get()); }

void DamageNumberLook::OnEnable() {
  age_ = 0;
  opacity_ = 0;
  fresh_ = true;
  emphasis = 0;
  colour = theme::kWhite;
  if (Text* t = shown.Get()) t->color.a = 0;
}

int DamageNumberLook::NewerNeighbours() const {
  const Node* parent = GetNode()->Parent();
  if (!parent) return 0;
  int newer = 0;
  for (size_t i = 0; i < parent->ChildCount(); ++i) {
    const Node* sibling = parent->Child(i);
    if (sibling == GetNode() || !sibling->ActiveSelf()) continue;
    // Strictly younger siblings count, so two numbers of equal age do not push each other.
    if (const auto* other = sibling->GetComponent<DamageNumberLook>(); other && other->age_ < age_) ++newer;
  }
  return newer;
}

void DamageNumberLook::Update() {
  Text* t = shown.Get();
  if (!t) return;
  age_ += static_cast<float>(GetEngine().Clock().deltaTime);
  if (const Text* label = GetNode()->GetComponent<Text>()) t->text = label->text;

  // Pop: from small to an overshoot to its size, in a fifth of a second.
  const float size = 1 + 0.35f * emphasis, peak = size * (1.45f + 0.25f * emphasis);
  float scale;
  // With emphasis 1 the size is 1.35 and the peak 1.35 * 1.7 = 2.295; with emphasis 0 they are 1
  // and 1.45.
  if (age_ < 0.07f) scale = Lerp(0.4f, peak, age_ / 0.07f);
  else if (age_ < 0.2f) scale = Lerp(peak, size, EaseOut((age_ - 0.07f) / 0.13f));
  else scale = size;

  // One step up and a quicker fade for every newer number on this side.
  const int newer = NewerNeighbours();
  const float lift = 120 * EaseOut(age_ / 0.6f) + 70.0f * static_cast<float>(newer);
  float fadeFrom = kVisible_s - 0.3f, fadeTo = kVisible_s;
  if (newer >= 2) fadeFrom = fadeTo = 0;
  else if (newer == 1) fadeTo = std::min(fadeTo, 0.55f), fadeFrom = std::min(fadeFrom, 0.3f);
  // When both limits are 0, the first two tests settle the result, so the division is not reached
  // with a zero span.
  opacity_ = age_ <= fadeFrom ? 1.0f : age_ >= fadeTo ? 0.0f : 1 - (age_ - fadeFrom) / (fadeTo - fadeFrom);

  Node* n = t->GetNode();
  n->SetLocalScale({scale, scale, 1});
  n->SetLocalPosition({0, lift, 0});
  t->color = {colour.r, colour.g, colour.b, opacity_};
}

}  // namespace td
