// Stands in until the World builder exists; the file that implements it deletes this one.
#include "scene/SceneParts.h"

namespace td {
void BuildWorld(SceneParts&) {}
}  // namespace td
