#pragma once
// Builds the authored scene: every node, component and reference the game starts with.
namespace td {
class Engine;
class Node;
class DataSO;

// Returns the node under which the game lives. Every component that needs the game's data is
// wired to dataSO, which outlives the scene.
Node* BuildGameScene(Engine& engine, DataSO& dataSO);
}  // namespace td
