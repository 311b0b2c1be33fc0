/*
 * Turns raw pointer, key and character events into calls on UI controls, the focused input field
 * and key bindings. Events wait in a queue until Process delivers them in order as one batch, once
 * per engine frame and before the components' updates. A press is hit-tested against the
 * registered canvases from front to back, and the control it lands on is remembered, so later
 * moves and the release refer back to it. Controls, canvases and the focused field are held
 * through handles, so one that is destroyed between events reads as null.
 */
#include "platform/core/Input.h"

#include <algorithm>

#include "platform/core/Node.h"
#include "platform/core/StableSortShort.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFrame.h"

namespace td {

namespace {
// Root-to-node sibling indices: comparing two gives their hierarchy (pre-)order.
std::vector<int> PathOf(const Node* node) {
  std::vector<int> path;
  // The topmost node has no parent and adds no index. The climb collects the deepest index first,
  // hence the reverse. The second child of the root's first child gives {0, 1}, which sorts after
  // its parent {0} and before {1}.
  for (; node && node->Parent(); node = node->Parent()) path.push_back(node->SiblingIndex());
  std::reverse(path.begin(), path.end());
  return path;
}

Selectable* EnabledSelectableOn(const Node& node) {
  // A disabled control counts as absent, so its node is then judged by its picture or text alone.
  for (size_t i = 0; i < node.ComponentCount(); ++i)
    if (auto* s = dynamic_cast<Selectable*>(node.ComponentAt(i)); s && s->Enabled()) return s;
  return nullptr;
}

// The rectangle widened about its centre to at least the given size.
UiRect Grown(UiRect r, Vec2 atLeast) {
  const Vec2 c = r.Center();
  // Each side grows on its own: a 20 by 100 rectangle with a minimum of 44 by 44 becomes 44 by
  // 100.
  const float halfW = std::max(r.Width(), atLeast.x) * 0.5f, halfH = std::max(r.Height(), atLeast.y) * 0.5f;
  return {c.x - halfW, c.y - halfH, c.x + halfW, c.y + halfH};
}

bool StopsPresses(const Node& node) {
  if (const auto* image = node.GetComponent<Image>(); image && image->Enabled() && image->raycastTarget) return true;
  if (const auto* text = node.GetComponent<Text>(); text && text->Enabled() && text->raycastTarget) return true;
  return false;
}

// The control a picture belongs to: the nearest one above it on the same canvas.
Selectable* OwnerOf(const Node& node, const Node& canvasNode) {
  // The search includes the canvas's own node before it stops there.
  for (const Node* n = node.Parent(); n; n = n->Parent()) {
    if (Selectable* s = EnabledSelectableOn(*n)) return s;
    if (n == &canvasNode) break;
  }
  return nullptr;
}
}  // namespace

Input::Input() : screenSize_(kReferenceCanvasSize) {}
Input::~Input() = default;

void Input::Queue(Event e) {
  // A pointer that moves several times between frames only needs to be where it ended up.
  if (e.type == EventType::Move && !queue_.empty() && queue_.back().type == EventType::Move) {
    // Only neighbouring moves merge, so a move never crosses a press or release: Down, Move, Move,
    // Up becomes Down, Move, Up. This comes before the size check, so a full queue ending in a
    // move still takes the latest position.
    queue_.back() = e;
    return;
  }
  // When the queue is full the newest event is dropped and those already waiting stay.
  if (queue_.size() >= kMaxQueued) return;
  queue_.push_back(e);
}

void Input::PointerDown(Vec2 screen) { Queue({EventType::Down, screen, Key::Digit0, 0}); }
void Input::PointerMove(Vec2 screen) { Queue({EventType::Move, screen, Key::Digit0, 0}); }
void Input::PointerUp(Vec2 screen) { Queue({EventType::Up, screen, Key::Digit0, 0}); }
void Input::KeyDown(Key key) { Queue({EventType::KeyDown, {}, key, 0}); }
void Input::TypeChar(char32_t c) { Queue({EventType::Char, {}, Key::Digit0, c}); }

void Input::Process() {
  if (queue_.empty()) return;
  // What the handlers queue waits for the next frame.
  batch_.clear();
  // Handlers may call Queue while the batch runs; looping over queue_ itself would let that push
  // invalidate the loop.
  std::swap(queue_, batch_);
  for (const Event& e : batch_) Deliver(e);
  batch_.clear();
}

void Input::Deliver(const Event& e) {
  switch (e.type) {
    case EventType::Down: {
      // A second press without a release between them cancels the first, since Up clicks only a
      // control whose flag is still set.
      if (Selectable* old = held_.Get()) old->held_ = false;
      Hit hit = HitTest(e.position);
      // A key of the game's own keyboard types into the field; anything else takes the focus away.
      const bool keepsField = hit.target && hit.target->keepsFieldFocus;
      if (InputField* field = focused_.Get(); field && static_cast<Selectable*>(field) != hit.target && !keepsField)
        field->Leave();
      held_ = Handle<Selectable>(hit.target);
      // Leaving the field may have run game code that changed what is under the pointer.
      if (Selectable* target = held_.Get(); target && target->IsPressable()) {
        target->held_ = true;
        target->OnPointerDown(CanvasPointFor(*target, e.position));
      }
      break;
    }
    case EventType::Move:
      // Drags go to the control the press began on, even when the pointer has left it.
      if (Selectable* target = held_.Get(); target && target->held_ && target->IsPressable())
        target->OnPointerDrag(CanvasPointFor(*target, e.position));
      break;
    case EventType::Up: {
      Selectable* target = held_.Get();
      // Cleared before the click runs, so the press is already over for whatever the handler does.
      held_ = nullptr;
      if (!target || !target->held_) break;
      target->held_ = false;
      // A press counts where it ends on the control it began on; sliding off cancels it.
      if (HitTest(e.position).target == target && target->IsPressable()) target->OnPointerClick();
      break;
    }
    case EventType::KeyDown:
      DeliverKey(e.key);
      break;
    case EventType::Char:
      if (InputField* field = focused_.Get(); field && field->IsPressable()) field->TypeChar(e.character);
      break;
  }
}

void Input::DeliverKey(Key key) {
  // A pressable focused field takes every key, even those it ignores, so no binding fires while
  // the player types. A field that can no longer be pressed loses the focus, and the key goes on
  // to the bindings.
  if (InputField* field = focused_.Get()) {
    if (field->IsPressable()) {
      switch (key) {
        case Key::Backspace: field->Backspace(); break;
        case Key::Delete: field->Delete(); break;
        case Key::Enter: field->SubmitKey(); break;
        case Key::Escape: field->EscapeKey(); break;
        case Key::Left: field->MoveCaret(-1); break;
        case Key::Right: field->MoveCaret(1); break;
        case Key::Home: field->CaretHome(); break;
        case Key::End: field->CaretEnd(); break;
        default: break;  // typing keys arrive as characters
      }
      return;
    }
    field->Leave();
  }
  // Actions are copied out first because one may bind or unbind keys and so change bindings_
  // mid-loop. An action unbound by an earlier one for the same key press therefore still runs this
  // time.
  std::vector<Function<void()>> due;
  for (const Binding& b : bindings_)
    if (b.key == key) due.push_back(b.action);
  for (auto& action : due) action();
}

Input::BindingId Input::Bind(Key key, Function<void()> action) {
  // Calling an empty Function aborts, so an empty action is refused here and uses up no id.
  if (!action) return 0;
  bindings_.push_back({nextBinding_, key, std::move(action)});
  return nextBinding_++;
}

void Input::Unbind(BindingId id) {
  std::erase_if(bindings_, [id](const Binding& b) { return b.id == id; });
}

void Input::Unbind(Key key) {
  std::erase_if(bindings_, [key](const Binding& b) { return b.key == key; });
}

void Input::AddCanvas(Canvas* canvas) {
  if (!canvas) return;
  // Handles of destroyed canvases are swept out here, and adding a canvas twice keeps one entry.
  std::erase_if(canvases_, [](const Handle<Canvas>& h) { return !h; });
  for (auto& h : canvases_)
    if (h.Get() == canvas) return;
  canvases_.emplace_back(canvas);
}

void Input::RemoveCanvas(Canvas* canvas) {
  std::erase_if(canvases_, [canvas](const Handle<Canvas>& h) { return !h || h.Get() == canvas; });
}

void Input::SetFocusedField(InputField* field) { focused_ = Handle<InputField>(field); }

void Input::ClearFocusedField(InputField* field) {
  // A field can give up only its own focus: if another has taken over, a late call from the first
  // changes nothing.
  if (focused_.Get() == field) focused_ = nullptr;
}

std::vector<Canvas*> Input::Canvases() const {
  struct Entry {
    Canvas* canvas;
    std::vector<int> path;
  };
  std::vector<Entry> entries;
  for (auto& h : canvases_)
    if (Canvas* c = h.Get(); c && c->GetNode()) entries.push_back({c, PathOf(c->GetNode())});
  // Sorted back to front: a lower sortOrder comes first, and equal ones follow the hierarchy.
  // Paths {2} and {0, 1} at order 0 and {0} at order 1 come out as {0, 1}, {2}, {0}.
  StableSortShort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
    if (a.canvas->sortOrder != b.canvas->sortOrder) return a.canvas->sortOrder < b.canvas->sortOrder;
    return a.path < b.path;
  });
  std::vector<Canvas*> out;
  for (auto& e : entries) out.push_back(e.canvas);
  return out;
}

Input::Hit Input::HitTest(Vec2 screen) const {
  std::vector<Canvas*> order = Canvases();
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    Canvas* canvas = *it;
    const Node& canvasNode = *canvas->GetNode();
    if (!canvas->IsActiveAndEnabled() || !canvasNode.ActiveInHierarchy()) continue;
    const Vec2 p = canvas->ScreenToCanvas(screen);
    bool found = false;
    Selectable* target = nullptr;
    // Later in drawing order is on top, so the last candidate wins. A control that is not
    // pressable lets the press through to what lies under it; a bare image stops it.
    const Node* taker = nullptr;
    ForEachUiNode(canvasNode, [&](const Node& node, const UiFrame& frame) {
      Selectable* s = EnabledSelectableOn(node);
      // Only controls get the enlarged touch area; pictures and text stop presses just within
      // their own rectangle.
      const UiRect area = s ? Grown(frame.CanvasRect(), minHitSize_) : frame.CanvasRect();
      if (!area.Contains(p)) return;
      if (!s && StopsPresses(node)) {
        // A picture inside a control counts as that control, even where it sticks out past the
        // control's rectangle. If the owner is not pressable nothing is recorded, and an earlier
        // candidate stands.
        s = OwnerOf(node, canvasNode);
        if (!s) {
          found = true;
          // Erases any control found beneath, so a bare panel drawn over a button blocks it.
          target = nullptr;
          taker = &node;
          return;
        }
      }
      if (s && s->IsPressable()) {
        found = true;
        target = s;
        taker = s->GetNode();
      }
    });
    // The first canvas with a hit ends the search, even with a null target: a bare image in front
    // shields the canvases behind it.
    if (found) return {target, target ? canvas : nullptr, taker};
  }
  return {};
}

Input::PointerHit Input::HitAt(Vec2 screen) const {
  const Hit hit = HitTest(screen);
  return {hit.target, hit.node};
}

UiRect Input::HitRectOf(const Selectable& control) const {
  // Must grow the rectangle just as HitTest does, or the reported area would differ from the one
  // that reacts.
  return control.GetNode() ? Grown(FrameOf(*control.GetNode()).CanvasRect(), minHitSize_) : UiRect{};
}

Vec2 Input::CentreOf(const Selectable& control) const {
  const Node* node = control.GetNode();
  if (!node) return {};
  const Vec2 centre = FrameOf(*node).CanvasRect().Center();
  if (const Canvas* canvas = node->GetComponentInParent<Canvas>()) return canvas->CanvasToScreen(centre);
  // A control under no canvas is mapped as if on one of the reference size; CanvasPointFor falls
  // back the same way in the other direction.
  return Canvas::MapCanvasToScreen(centre, screenSize_, kReferenceCanvasSize);
}

bool Input::ReachesCentre(const Selectable& control) const { return TargetAt(CentreOf(control)) == &control; }

Vec2 Input::CanvasPointFor(const Selectable& control, Vec2 screen) const {
  if (const Canvas* canvas = control.GetNode()->GetComponentInParent<Canvas>()) return canvas->ScreenToCanvas(screen);
  return Canvas::MapScreenToCanvas(screen, screenSize_, kReferenceCanvasSize);
}

}  // namespace td
