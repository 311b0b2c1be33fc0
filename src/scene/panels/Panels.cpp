// The full-screen panels over the 3D scene, in drawing order under the panel switcher: lobby,
// selection, result, tutorial, progress, settings and, over everything, loading.
#include "data/DataSO.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "scene/panels/PanelsBuild.h"
#include "scene/SceneParts.h"
#include "ui/UICtrl.h"

namespace td {

void BuildPanels(SceneParts& parts) {
  if (!parts.engine) return;
  Engine& engine = *parts.engine;
  if (!parts.canvas) {
    engine.Log().Error("BuildPanels: there is no canvas to put the panels on; no panel was built");
    return;
  }
  if (!parts.dataSO) {
    engine.Log().Error("BuildPanels: there is no DataSO for the panels to read; no panel was built");
    return;
  }
  Node* host = parts.canvas;
  if (parts.uiCtrl && parts.uiCtrl->GetNode())
    host = parts.uiCtrl->GetNode();
  else
    engine.Log().Warning("BuildPanels: no panel switcher; the panels sit on the canvas and nothing will show them");

  panels::DrawPanelPictures(*parts.dataSO);
  panels::BuildLobbyPanel(parts, host);
  panels::BuildSelectionPanel(parts, host);
  panels::BuildResultPanel(parts, host);
  panels::BuildTutorialPanel(parts, host);
  panels::BuildProgressPanel(parts, host);
  panels::BuildSettingsPanel(parts, host);
  panels::BuildLoadingPanel(parts, host);
  panels::BindPanelKeys(engine);
}

}  // namespace td
