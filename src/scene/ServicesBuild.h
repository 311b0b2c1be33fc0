#pragma once
// The parts of the services builder (scene/Services*.cpp).

namespace td {

class Engine;
class Node;
class UI_LogPanel;

namespace services {

// The error report: a dimmed screen with a card holding the report and its close button.
UI_LogPanel* BuildLogPanel(Engine& engine, Node* host);

}  // namespace services
}  // namespace td
