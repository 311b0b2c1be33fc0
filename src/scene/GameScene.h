#pragma once
// Builds the authored scene: every node, component and reference the game starts with.
namespace td {
class Engine;
class Node;

// Returns the node under which the game lives.
Node* BuildGameScene(Engine& engine);
}  // namespace td
