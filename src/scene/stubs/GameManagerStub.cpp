// Stands in until the GameManager builder exists; the file that implements it deletes this one.
#include "scene/SceneParts.h"

namespace td {
void BuildGameManager(SceneParts&) {}
}  // namespace td
