// Stands in until the Canvas builder exists; the file that implements it deletes this one.
#include "scene/SceneParts.h"

namespace td {
void BuildCanvas(SceneParts&) {}
}  // namespace td
