#pragma once
// The driver's `traffic` section: each moving object of the shown level, whether it is shown and
// where it is.
#include <nlohmann/json.hpp>

namespace td {

class World;

// An array of {"name", "shown", "pos"}; empty while no level with traffic is shown.
nlohmann::json TrafficReport(const World* world);

}  // namespace td
