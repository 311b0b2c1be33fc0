/*
 * Lends interface elements from elsewhere to a tutorial page, gives them back, and turns a press
 * of the page's button into a published confirmation. SetActors(true) notes where each actor lives
 * and then moves it; SetActors(false) reads those notes by array index, so the actors array must
 * stay unchanged between the two. Calls come in pairs: a second true would note content itself as
 * the former parent.
 */
#include "ui/lobby/TutorPanel.h"

#include "platform/core/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiFrame.h"
#include "ui/lobby/UI_TutorPanel.h"

namespace td {

namespace {
// Re-parents keeping the node's place in the world; for an interface element that is its place on
// the canvas, which anchors in another parent would otherwise shift.
void MoveKeepingPlace(Node* actor, Node* parent) {
  const bool onCanvas = actor->GetComponent<RectTransform>() != nullptr;
  const Vec2 before = onCanvas ? FrameOf(*actor).origin : Vec2{};
  if (!actor->SetParent(parent, true) || !onCanvas) return;
  // The shift is in canvas units but a local position is in the parent's, so a shift of 10 under a
  // scale of 2 moves the actor by 5.
  const Vec2 shift = before - FrameOf(*actor).origin;
  const Vec2 scale = FrameOf(*parent).scale;
  if (scale.x == 0 || scale.y == 0) return;
  Vec3 p = actor->LocalPosition();
  p.x += shift.x / scale.x;
  p.y += shift.y / scale.y;
  actor->SetLocalPosition(p);
}
}  // namespace

void TutorPanel::Awake() {
  if (Button* b = btn.Get()) {
    b->onClick.RemoveAllListeners();
    b->onClick.AddListener(this, &TutorPanel::OnBtnClicked);
  }
}

void TutorPanel::OnBtnClicked() { UI_TutorPanel::ConfirmAction.Publish(); }

void TutorPanel::SetActors(bool set) {
  if (set) {
    actorsParents.clear();
    actorsPlaces.clear();
    // Noted for the whole array before the first move, because taking one actor out changes the
    // sibling index of those after it. A missing actor still gets an entry, which keeps the
    // indexes aligned.
    for (const Handle<Node>& actor : actors) {
      Node* a = actor.Get();
      actorsParents.emplace_back(a ? a->Parent() : nullptr);
      actorsPlaces.push_back(a ? a->SiblingIndex() : 0);
    }
    Node* into = content.Get();
    if (!into) return;
    for (const Handle<Node>& actor : actors)
      if (Node* a = actor.Get()) MoveKeepingPlace(a, into);
    return;
  }
  for (size_t i = 0; i < actors.size() && i < actorsParents.size(); ++i) {
    Node* a = actors[i].Get();
    Node* parent = actorsParents[i].Get();
    if (!a || !parent) continue;
    MoveKeepingPlace(a, parent);
    a->SetSiblingIndex(actorsPlaces[i]);
  }
}

}  // namespace td
