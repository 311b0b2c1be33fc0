/*
 * Builds UI nodes in layers: Rect, Stretch and Span create a node with its rectangle, Paint and
 * Write put an image or text on an existing node, and the controls combine these. Since Paint and
 * Write each add a component, call them on a node that has its rectangle and not yet that
 * component. Parents must not be null.
 */
#include "scene/UiKit.h"

#include "platform/core/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"

namespace td::kit {

Node* Rect(Node* parent, const char* name, const At& at) {
  Node* n = parent->AddChild(name);
  auto* rt = n->AddComponent<RectTransform>();
  // With both anchors on one point the size delta is the size itself. Anchor (1, 1), position
  // (-120, -120) and size 150 leave 45 pixels to the parent's top and right edges.
  rt->SetAnchors(at.anchor, at.anchor);
  rt->SetPivot(at.pivot);
  rt->SetSizeDelta(at.size);
  rt->SetAnchoredPosition(at.pos);
  return n;
}

Node* Stretch(Node* parent, const char* name) {
  Node* n = parent->AddChild(name);
  n->AddComponent<RectTransform>()->StretchToParent();
  return n;
}

Node* Span(Node* parent, const char* name, Vec2 min, Vec2 max, float inset) {
  Node* n = parent->AddChild(name);
  auto* rt = n->AddComponent<RectTransform>();
  rt->SetAnchors(min, max);
  // With the anchors apart, the size delta is added to the span between them. Half of a parent 400
  // wide with an inset of 10 gives 200 - 20 = 180.
  rt->SetSizeDelta({-2 * inset, -2 * inset});
  rt->SetAnchoredPosition({0, 0});
  return n;
}

Image* Paint(Node* node, Color color, float cornerRadius, const char* sprite) {
  auto* img = node->AddComponent<Image>();
  img->color = color;
  img->cornerRadius = cornerRadius;
  img->sprite = sprite;
  return img;
}

Image* Plate(Node* node, Color color, float cornerRadius, const char* sprite) {
  Image* img = Paint(node, color, cornerRadius, sprite);
  img->raycastTarget = false;
  return img;
}

Image* Icon(Node* parent, const char* name, const char* sprite, const At& at) {
  return Plate(Rect(parent, name, at), kWhite, 0, sprite);
}

Text* Write(Node* node, const char* text, float fontSize, Color color, TextAlignment alignment, Edge edge) {
  auto* t = node->AddComponent<Text>();
  t->text = text;
  t->fontSize = fontSize;
  t->color = color;
  t->alignment = alignment;
  t->outline = edge.on;
  t->outlineColor = edge.color;
  return t;
}

Text* Label(Node* parent, const char* name, const char* text, float fontSize, const At& at, Color color,
            TextAlignment alignment) {
  return Write(Rect(parent, name, at), text, fontSize, color, alignment);
}

Button* MakeButton(Node* parent, const char* name, const char* caption, const At& at, Color color,
                   float fontSize) {
  Node* n = Rect(parent, name, at);
  Paint(n, color, kCorner);
  auto* b = n->AddComponent<Button>();
  // The caption gets a node of its own, stretched over the button, so it stays centred at whatever
  // size the button has.
  Write(Stretch(n, "Caption"), caption, fontSize);
  return b;
}

Toggle* MakeSwitch(Node* parent, const char* name, const At& at) {
  Node* n = Rect(parent, name, at);
  Paint(n, kGrey, at.size.y / 2);
  auto* toggle = n->AddComponent<Toggle>();
  // Leaves 8 pixels around the knob: a height of 80 gives a knob of 64, its centre 40 from the
  // track's end.
  const float knob = at.size.y - 16;
  Paint(Rect(n, "OffKnob", {{0, 0.5f}, {8 + knob / 2, 0}, {knob, knob}}), kSilver, knob / 2);
  // The on state is a whole second track with its own knob, laid over the grey one. As the
  // toggle's graphic it covers the off knob when shown, so it must be added after it.
  Node* on = Stretch(n, "On");
  Paint(on, kTeal, at.size.y / 2);
  Node* dot = Rect(on, "Knob", {{1, 0.5f}, {-8 - knob / 2, 0}, {knob, knob}});
  Paint(dot, kWhite, knob / 2);
  toggle->SetGraphic(on);
  return toggle;
}

Slider* MakeBar(Node* parent, const char* name, const At& at, Color back, Color fill) {
  Node* n = Rect(parent, name, at);
  Paint(n, back, at.size.y / 2);
  auto* slider = n->AddComponent<Slider>();
  slider->interactable = false;
  Node* f = Stretch(n, "Fill");
  Paint(f, fill, at.size.y / 2);
  // The slider drives this rectangle, so it is set before the first value, which starts the bar
  // empty.
  slider->SetFillRect(f->GetComponent<RectTransform>());
  slider->SetValue(0);
  return slider;
}

Slider* DisplayBar(Node* node, SliderDirection direction, Color back, Color fill, float cornerRadius) {
  // A fully transparent back adds no image at all, leaving the node itself unpainted.
  if (back.a > 0) Plate(node, back, cornerRadius);
  Node* f = Span(node, "Fill", {0, 0}, {1, 1});
  Plate(f, fill, cornerRadius);
  auto* slider = node->AddComponent<Slider>();
  slider->SetDirection(direction);
  slider->SetFillRect(f->GetComponent<RectTransform>());
  // Disabled as the last step, once direction and fill are set.
  slider->SetEnabled(false);
  return slider;
}

}  // namespace td::kit
