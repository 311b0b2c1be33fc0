// Stands in until the Panels builder exists; the file that implements it deletes this one.
#include "scene/SceneParts.h"

namespace td {
void BuildPanels(SceneParts&) {}
}  // namespace td
