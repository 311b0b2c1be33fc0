// The outside services: their local back ends, the analytics and review components wired to
// them, and the log panel.
#include "platform/core/Engine.h"
#include "platform/services/LocalServices.h"
#include "platform/core/Log.h"
#include "platform/core/Node.h"
#include "scene/SceneParts.h"
#include "scene/services/ServicesBuild.h"
#include "services/FirebaseManager.h"
#include "services/GAManager.h"
#include "services/GoogleReviewManager.h"
#include "ui/UICtrl.h"

namespace td {

void BuildServices(SceneParts& parts) {
  if (!parts.engine || !parts.game) return;
  Node* node = parts.game->AddChild("Services");
  auto* local = node->AddComponent<LocalServices>();
  parts.localServices = local;

  node->AddChild("FirebaseManager")->AddComponent<FirebaseManager>()->services = local;
  auto* ga = node->AddChild("GAManager")->AddComponent<GAManager>();
  ga->services = local;
  ga->dataSO = parts.dataSO;
  node->AddChild("GoogleReviewManager")->AddComponent<GoogleReviewManager>()->services = local;

  // Last under the panel switcher, so a report covers every other panel, loading included.
  Node* host = parts.uiCtrl && parts.uiCtrl->GetNode() ? parts.uiCtrl->GetNode() : parts.canvas;
  if (!host) {
    parts.engine->Log().Warning("BuildServices: there is no canvas; errors will have no log panel");
    return;
  }
  parts.logPanel = services::BuildLogPanel(*parts.engine, parts.dataSO, host);
}

}  // namespace td
