#pragma once
// How a named control looks from outside, as the driver's `state` and the web page report it:
// {"active", and as they apply "interactable", "text", "value", "isOn", "sprite", "rect"}.
// "rect" is [x, y, width, height] in canvas pixels, x and y of the top-left corner, y down.
#include <nlohmann/json.hpp>

namespace td {

class Component;
class ControlRegistry;

nlohmann::json DescribeControl(const Component& control);
// Every registered control that is still there, by name.
nlohmann::json DescribeControls(const ControlRegistry& registry);

}  // namespace td
