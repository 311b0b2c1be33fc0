// Stands in until the BattleHud builder exists; the file that implements it deletes this one.
#include "scene/SceneParts.h"

namespace td {
void BuildBattleHud(SceneParts&) {}
}  // namespace td
