#pragma once
// Where the staging stands: the stand points, and the builders of its parts.
#include "platform/core/Math.h"

namespace td {

class Node;
struct SceneParts;

namespace layout {
// The fighters face each other across the centre; their guard turns them to the camera.
inline constexpr float kBattleX = 0.55f;
inline constexpr float kKnockOutX = 0.75f;
inline constexpr float kPlayerYaw = 90, kEnemyYaw = 270;
inline constexpr float kLobbyYaw = 180;  // facing the camera
}  // namespace layout

void BuildStagingCamera(SceneParts& parts, Node* staging);

}  // namespace td
