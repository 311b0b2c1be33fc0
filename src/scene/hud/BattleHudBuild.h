#pragma once
// The battle HUD is built in two halves that share the panel being wired.
namespace td {
class Node;
class UI_BattlePanel;
struct SceneParts;
}  // namespace td

namespace td::hud {

// Currencies, settings button, both hit-point bars with their numbers, names and lose marks, the
// opponent's flag and the round clock.
void BuildHudTop(SceneParts& parts, UI_BattlePanel& panel, Node* container);
// The task text, the four answer buttons, both hit sliders with their grade bands and the damage
// numbers.
void BuildHudTask(SceneParts& parts, UI_BattlePanel& panel, Node* container);
// The answer button's normal, right and wrong faces, drawn once per process.
void RegisterAnswerButtonPictures();

}  // namespace td::hud
