/*
 * Builds the HUD's pieces under a parent node and hands back the node or component, so that the
 * caller can go on setting it up. Place and Span make an empty rectangle; Plate and Label add what
 * is drawn to a node that has one. DisplayBar joins them: it spans a fill over the given node,
 * plates it and lets a slider resize it.
 */
#include "scene/hud/BattleHudWidgets.h"

#include "platform/core/Node.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "ui/Theme.h"

namespace td::hud {

Node* Place(Node* parent, const std::string& name, Vec2 centre, Vec2 size) {
  Node* node = parent->AddChild(name);
  auto* rt = node->AddComponent<RectTransform>();
  rt->SetAnchors({0, 0}, {0, 0});
  rt->SetPivot({0.5f, 0.5f});
  rt->SetSizeDelta(size);
  rt->SetAnchoredPosition(centre);
  return node;
}

Node* Span(Node* parent, const std::string& name, Vec2 min, Vec2 max, float inset) {
  Node* node = parent->AddChild(name);
  auto* rt = node->AddComponent<RectTransform>();
  rt->SetAnchors(min, max);
  rt->SetPivot({0.5f, 0.5f});
  // With the anchors apart, the size delta is added to the anchored span: an inset of 4 gives -8,
  // which takes 4 pixels off each side.
  rt->SetSizeDelta({-2 * inset, -2 * inset});
  rt->SetAnchoredPosition({0, 0});
  return node;
}

Image* Plate(Node* node, Color color, float cornerRadius, bool stopsPresses) {
  auto* image = node->AddComponent<Image>();
  image->color = color;
  image->cornerRadius = cornerRadius;
  image->raycastTarget = stopsPresses;
  return image;
}

Text* Label(Node* node, const std::string& text, float fontSize, Color color, TextAlignment alignment, bool outline) {
  auto* label = node->AddComponent<Text>();
  label->text = text;
  label->fontSize = fontSize;
  label->color = color;
  label->alignment = alignment;
  label->outline = outline;
  label->outlineColor = theme::kHudEdge;
  return label;
}

Slider* DisplayBar(Node* node, SliderDirection direction, Color backColor, Color fillColor, float cornerRadius) {
  // The back plate sits on the bar's own node, behind the fill child; an alpha of 0 leaves that
  // node without an image.
  if (backColor.a > 0) Plate(node, backColor, cornerRadius);
  Node* fill = Span(node, "Fill", {0, 0}, {1, 1});
  Plate(fill, fillColor, cornerRadius);
  auto* slider = node->AddComponent<Slider>();
  slider->SetDirection(direction);
  slider->SetFillRect(fill->GetComponent<RectTransform>());
  // A switched-off control is never the target of a press, and it is drawn as it is, not greyed.
  slider->SetEnabled(false);
  return slider;
}

}  // namespace td::hud
