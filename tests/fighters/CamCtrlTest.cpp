// The camera's jump and one-second travel between points of view.
#include <gtest/gtest.h>

#include "fighters/CamCtrl.h"
#include "fighters/FighterTestSupport.h"
#include "fighters/Pov.h"
#include "platform/graphics/Camera.h"
#include "platform/core/Log.h"

namespace td::testing {
namespace {

// Helpers that compare the camera's node with the points of view held by CamCtrl.
class CamCtrlTest : public StagingTest {
 protected:
  Node* Cam() { return parts.camera->GetNode(); }
  // Returns the node of the first match, or null if the type is absent. Zoom and ExpectAtPoint
  // dereference the result, so they may only be used for types still in the list.
  Node* Point(PovType t) {
    for (const Handle<Pov>& p : parts.camCtrl->povs)
      if (p->PovType == t) return p->GetNode();
    return nullptr;
  }
  int Zoom(PovType t) { return Point(t)->GetComponent<Pov>()->Zoom; }
  void ExpectAtPoint(PovType t, float eps = 1e-3f) {
    const Vec3 p = Cam()->Position(), q = Point(t)->Position();
    EXPECT_NEAR(Distance(p, q), 0, eps) << EnumName(t);
    const Vec3 f = Cam()->Forward(), g = Point(t)->Forward();
    // A dot product of 1 means both look the same way; roll about that axis is not compared.
    EXPECT_NEAR(Dot(f, g), 1, eps) << EnumName(t);
    // The field of view gets ten times the tolerance, 0.01 by default.
    EXPECT_NEAR(parts.camera->GetFieldOfView(), Zoom(t), eps * 10) << EnumName(t);
  }
};

TEST_F(CamCtrlTest, EveryPointOfViewIsThereWithItsOwnZoom) {
  ASSERT_EQ(parts.camCtrl->povs.size(), 5u);
  for (int i = 0; i < EnumCount<PovType>(); ++i) {
    const PovType t = static_cast<PovType>(i);
    ASSERT_NE(Point(t), nullptr) << EnumName(t);
    EXPECT_GT(Zoom(t), 20);
    EXPECT_LT(Zoom(t), 90);
  }
  // The game starts framed as at the lobby.
  ExpectAtPoint(PovType::Center);
}

TEST_F(CamCtrlTest, LookAtTravelsForOneSecondAndSetToJumpsEvenMidMove) {
  const Vec3 from = Cam()->Position();
  CamCtrl::LookAtPointAction(PovType::Winner_r);
  EXPECT_EQ(parts.camCtrl->CurrentPov()->PovType, PovType::Winner_r);
  EXPECT_EQ(parts.camCtrl->PovTr(), Point(PovType::Winner_r));
  Run(0.5);
  const Vec3 mid = Cam()->Position(), to = Point(PovType::Winner_r)->Position();
  EXPECT_GT(Distance(mid, from), 0.1f);
  EXPECT_GT(Distance(mid, to), 0.1f);
  const float fov = parts.camera->GetFieldOfView();
  // The field of view must be strictly between the two zooms, which relies on Winner_r being
  // zoomed in closer than Center.
  EXPECT_LT(fov, Zoom(PovType::Center));
  EXPECT_GT(fov, Zoom(PovType::Winner_r));
  // Brings the total to 1.02 seconds, just past the end of the travel.
  Run(0.52);
  ExpectAtPoint(PovType::Winner_r);

  // A new move starts from where the running one stands; a jump cuts it at once.
  CamCtrl::LookAtPointAction(PovType::Fatality_l);
  Run(0.3);
  CamCtrl::SetToPointAction(PovType::Center);
  ExpectAtPoint(PovType::Center);
  // Longer than the 0.7 seconds the cut move had left, so any remainder would show.
  Run(1);
  ExpectAtPoint(PovType::Center);  // nothing of the cut move goes on
}

TEST_F(CamCtrlTest, APointOfViewThatIsNotThereMovesNothing) {
  std::vector<std::string> warnings;
  engine().Log().Subscribe([&](const std::string& m, const std::string&, LogType t) {
    if (t == LogType::Warning) warnings.push_back(m);
  });
  // Relies on the list's order, with Winner_l at index 3.
  parts.camCtrl->povs.erase(parts.camCtrl->povs.begin() + 3);  // Winner_l
  const Vec3 before = Cam()->Position();
  CamCtrl::SetToPointAction(PovType::Winner_l);
  CamCtrl::LookAtPointAction(PovType::Winner_l);
  // A full travel time, so a move wrongly started would have shifted the camera.
  Run(1);
  EXPECT_NEAR(Distance(Cam()->Position(), before), 0, 1e-5f);
  // One warning from the jump and one from the travel.
  EXPECT_EQ(warnings.size(), 2u);
}

}  // namespace
}  // namespace td::testing
