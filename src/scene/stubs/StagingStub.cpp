// Stands in until the Staging builder exists; the file that implements it deletes this one.
#include "scene/SceneParts.h"

namespace td {
void BuildStaging(SceneParts&) {}
}  // namespace td
