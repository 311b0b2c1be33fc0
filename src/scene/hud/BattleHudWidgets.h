#pragma once
// Small builders for the HUD's nodes: rectangles placed in canvas pixels, plates, labels, bars.
#include <string>

#include "platform/core/Math.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace td {
class Node;
class Image;
class RectTransform;
}  // namespace td

namespace td::hud {

// A node whose rectangle has this centre and size, measured from its parent's lower-left corner.
Node* Place(Node* parent, const std::string& name, Vec2 centre, Vec2 size);
// A node spanning the fractions min..max of its parent (0, 0 lower left), inset by inset pixels.
Node* Span(Node* parent, const std::string& name, Vec2 min, Vec2 max, float inset = 0);

// A plain rounded plate. Plates do not stop presses unless asked: the fight shows through them.
Image* Plate(Node* node, Color color, float cornerRadius = 0, bool stopsPresses = false);
// A bold label with a dark outline so that it reads over any level.
Text* Label(Node* node, const std::string& text, float fontSize, Color color = Color::White(),
            TextAlignment alignment = TextAlignment::MiddleCenter, bool outline = true);

// A bar that only shows a value: the player cannot drag it. Its fill spans its whole rectangle
// up to the value, in fillColor, over a plate of backColor (transparent for none).
Slider* DisplayBar(Node* node, SliderDirection direction, Color backColor, Color fillColor, float cornerRadius);

}  // namespace td::hud
