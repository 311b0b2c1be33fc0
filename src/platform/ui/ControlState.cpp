/*
 * Turns live controls into JSON by testing with dynamic casts what each component is and adding
 * the fields that fit. DescribeControls walks the registry and passes each handle that still
 * resolves to DescribeControl, which reads the component, its node and, for labels, the nodes
 * beneath. RectOf supplies the rectangle last.
 */
#include "platform/ui/ControlState.h"

#include <cmath>

#include "platform/core/ControlRegistry.h"
#include "platform/core/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiFrame.h"

namespace td {

namespace {
// Two decimals are plenty for pixels and keep float noise out of the reply.
double Round2(float v) { return std::isfinite(v) ? std::round(static_cast<double>(v) * 100) / 100 : 0.0; }

nlohmann::json RectOf(const Node& node) {
  const auto* canvas = node.GetComponentInParent<Canvas>();
  // Canvas rectangles count y upward, the reply counts it downward, hence height - yMax below: on
  // a canvas 1000 high, a yMax of 900 is reported as y 100. A node under no canvas is measured
  // against the reference height.
  const float height = canvas ? canvas->Size().y : kReferenceCanvasSize.y;
  UiRect r = FrameOf(node).CanvasRect();
  return nlohmann::json::array({Round2(r.xMin), Round2(height - r.yMax), Round2(r.Width()), Round2(r.Height())});
}
}  // namespace

nlohmann::json DescribeControl(const Component& control) {
  const Node* node = control.GetNode();
  // Without a node there is no visibility or rectangle to read, so the reply ends here.
  if (!node) return {{"active", false}};
  nlohmann::json out = {{"active", node->ActiveInHierarchy()}};
  if (const auto* s = dynamic_cast<const Selectable*>(&control)) out["interactable"] = s->interactable && s->Enabled();

  if (const auto* text = dynamic_cast<const Text*>(&control)) {
    out["text"] = text->text;
  } else if (const auto* field = dynamic_cast<const InputField*>(&control)) {
    out["text"] = field->GetText();
  } else if (dynamic_cast<const Button*>(&control) || dynamic_cast<const Toggle*>(&control)) {
    if (const auto* label = node->GetComponentInChildren<Text>()) out["text"] = label->text;
  }
  if (const auto* slider = dynamic_cast<const Slider*>(&control)) out["value"] = slider->Value();
  if (const auto* toggle = dynamic_cast<const Toggle*>(&control)) out["isOn"] = toggle->IsOn();

  const auto* image = dynamic_cast<const Image*>(&control);
  // Only the control's own node is searched, so a picture on a child node is not reported.
  if (!image && dynamic_cast<const Selectable*>(&control)) image = node->GetComponent<Image>();
  if (image) out["sprite"] = image->sprite;

  out["rect"] = RectOf(*node);
  return out;
}

nlohmann::json DescribeControls(const ControlRegistry& registry) {
  nlohmann::json out = nlohmann::json::object();
  for (auto& [name, handle] : registry.All())
    if (const Component* c = handle.Get()) out[name] = DescribeControl(*c);
  return out;
}

}  // namespace td
