#pragma once
// The parts of the services builder (scene/Services*.cpp).

namespace td {

class DataSO;
class Engine;
class Node;
class UI_LogPanel;

namespace services {

// The error report: a dimmed screen with a card holding the report and its close button.
UI_LogPanel* BuildLogPanel(Engine& engine, DataSO* dataSO, Node* host);

}  // namespace services
}  // namespace td
