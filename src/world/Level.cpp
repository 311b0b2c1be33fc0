/*
 * Passes the switch on to the IEnvironment component on the level's node.
 */
#include "world/Level.h"

#include "platform/core/Node.h"
#include "world/IEnvironment.h"

namespace td {

void Level::SetEnvironment(bool _set) {
  if (IEnvironment* environment = GetNode()->GetComponent<IEnvironment>()) environment->Set(_set);
}

}  // namespace td
