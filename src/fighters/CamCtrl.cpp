/*
 * Two channels drive the camera, and both reactions go through Choose first: it finds the point of
 * view, keeps it and its node in pov and povTr, and kills the camera's running tweens. Only when
 * it returns true do the reactions read those fields, either to jump there or to start tweens of
 * position, rotation and field of view.
 */
#include "fighters/CamCtrl.h"

#include "fighters/Pov.h"
#include "platform/graphics/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Node.h"
#include "platform/tween/Tween.h"

namespace td {

CamCtrl::CamCtrl() {
  Listen(SetToPointAction, &CamCtrl::SetToPointReaction);
  Listen(LookAtPointAction, &CamCtrl::LookAtPointReaction);
}

bool CamCtrl::Choose(PovType povType) {
  Pov* found = nullptr;
  for (const Handle<Pov>& p : povs) {
    if (p && p->PovType == povType) {
      found = p.Get();
      break;
    }
  }
  Camera* cam = mainCam.Get();
  // Failing here, before anything is changed, keeps the earlier choice in pov and povTr and lets a
  // running move go on.
  if (!found || !cam) {
    GetEngine().Log().Warning("CamCtrl: no " + std::string(found ? "camera" : "point of view " + std::string(EnumName(povType))));
    return false;
  }
  pov = found;
  povTr = found->GetNode();
  // The field-of-view tween is made on the camera's node too, so this stops all of a move.
  GetEngine().Tweens().Kill(cam->GetNode());
  return true;
}

void CamCtrl::SetToPointReaction(PovType _povType) {
  if (!Choose(_povType)) return;
  Camera* cam = mainCam.Get();
  cam->GetNode()->SetPositionAndRotation(povTr->Position(), povTr->Rotation());
  cam->SetFieldOfView(static_cast<float>(pov->Zoom));
}

void CamCtrl::LookAtPointReaction(PovType _povType) {
  if (!Choose(_povType)) return;
  Camera* cam = mainCam.Get();
  Node* camNode = cam->GetNode();
  TweenSystem& tweens = GetEngine().Tweens();
  tweens.Move(camNode, povTr->Position(), kTravel_s);
  tweens.Rotate(camNode, povTr->EulerAngles(), kTravel_s);
  tweens.TweenFloat(
      camNode, [cam] { return cam->GetFieldOfView(); }, [cam](float v) { cam->SetFieldOfView(v); },
      static_cast<float>(pov->Zoom), kTravel_s);
}

}  // namespace td
