/*
 * Goes from the world to its shown level, then to the IMovers component on the level's node, and
 * lists the nodes that component supplies. A missing link on the way gives an empty array, not
 * null.
 */
#include "app/common/TrafficReport.h"

#include <vector>

#include "platform/core/Node.h"
#include "world/IMovers.h"
#include "world/Level.h"
#include "world/World.h"

namespace td {

nlohmann::json TrafficReport(const World* world) {
  nlohmann::json out = nlohmann::json::array();
  const Level* level = world ? world->ShownLevel() : nullptr;
  const IMovers* movers = level ? level->GetNode()->GetComponent<IMovers>() : nullptr;
  if (!movers) return out;
  std::vector<const Node*> nodes;
  movers->Movers(nodes);
  for (const Node* n : nodes) {
    const Vec3 p = n->Position();
    out.push_back({{"name", n->Name()}, {"shown", n->ActiveInHierarchy()}, {"pos", {p.x, p.y, p.z}}});
  }
  return out;
}

}  // namespace td
