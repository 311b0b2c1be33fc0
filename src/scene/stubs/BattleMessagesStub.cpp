// Stands in until the BattleMessages builder exists; the file that implements it deletes this one.
#include "scene/SceneParts.h"

namespace td {
void BuildBattleMessages(SceneParts&) {}
}  // namespace td
