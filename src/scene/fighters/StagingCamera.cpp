// The camera and its five points of view: the centre that frames the lobby and the fight, and a
// close one on each side for the finishing move and for the winner.
#include "fighters/CamCtrl.h"
#include "fighters/Pov.h"
#include "platform/graphics/Camera.h"
#include "platform/core/Node.h"
#include "scene/SceneParts.h"
#include "scene/fighters/StagingLayout.h"

namespace td {

namespace {

struct PovSpot {
  PovType type;
  const char* name;
  Vec3 eye, target;
  int zoom;
};

// The fighters stand at x -0.55 and 0.55 facing each other; the camera looks along +z.
constexpr PovSpot kSpots[] = {
    {PovType::Center, "Pov_Center", {0, 1.5f, -6.0f}, {0, 0.95f, 0}, 58},
    {PovType::Fatality_l, "Pov_Fatality_l", {-0.35f, 0.75f, -2.7f}, {-0.3f, 1.1f, 0}, 50},
    {PovType::Fatality_r, "Pov_Fatality_r", {0.35f, 0.75f, -2.7f}, {0.3f, 1.1f, 0}, 50},
    {PovType::Winner_l, "Pov_Winner_l", {-1.0f, 1.45f, -2.9f}, {-0.55f, 1.1f, 0}, 45},
    {PovType::Winner_r, "Pov_Winner_r", {1.0f, 1.45f, -2.9f}, {0.55f, 1.1f, 0}, 45},
};

}  // namespace

void BuildStagingCamera(SceneParts& parts, Node* staging) {
  Node* camNode = staging->AddChild("MainCamera");
  Camera* camera = camNode->AddComponent<Camera>();
  camera->SetClipPlanes(0.1f, 300);

  Node* ctrlNode = staging->AddChild("CamCtrl");
  CamCtrl* camCtrl = ctrlNode->AddComponent<CamCtrl>();
  camCtrl->mainCam = camera;
  Node* points = ctrlNode->AddChild("PointsOfView");
  for (const PovSpot& spot : kSpots) {
    Node* n = points->AddChild(spot.name);
    n->SetPositionAndRotation(spot.eye, Quat::LookRotation(spot.target - spot.eye));
    camCtrl->povs.emplace_back(n->AddComponent<Pov>(spot.type, spot.zoom));
  }
  // Framed as at the lobby arrival before anyone asks.
  const PovSpot& centre = kSpots[0];
  camNode->SetPositionAndRotation(centre.eye, Quat::LookRotation(centre.target - centre.eye));
  camera->SetFieldOfView(static_cast<float>(centre.zoom));

  parts.camera = camera;
  parts.camCtrl = camCtrl;
}

}  // namespace td
