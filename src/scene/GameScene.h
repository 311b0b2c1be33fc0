#pragma once
// Builds the authored scene: every node, component and reference the game starts with.
namespace td {
class Engine;
class Node;
class DataSO;
struct SceneParts;

// Returns the node under which the game lives. Every component that needs the game's data is
// wired to dataSO, which outlives the scene. partsOut, when given, receives what the builders
// made (the panel switcher, the fighters...), for whoever reports on the scene from outside.
Node* BuildGameScene(Engine& engine, DataSO& dataSO, SceneParts* partsOut = nullptr);
}  // namespace td
