/*
 * Turns the live game into JSON, one callback per section. Install hands the driver callbacks that
 * lead back into this object, and each reads the game afresh when called, with nothing cached
 * between calls. Battle values come straight from the DataSO, held by reference; scene parts come
 * through handles that are tested before use, so a lost part gives null, false or a missing key.
 * File-local helpers do the conversion from engine types to JSON.
 */
#include "app/common/StateReport.h"

#include <set>
#include <string>

#include "app/common/Driver.h"
#include "app/common/TrafficReport.h"
#include "data/DataSO.h"
#include "data/Enums.h"
#include "fighters/CamCtrl.h"
#include "fighters/Fighter.h"
#include "platform/graphics/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "scene/SceneParts.h"
#include "ui/UICtrl.h"
#include "world/World.h"
#include "ui/IInterfacePanel.h"
#include "fighters/MeshCtrl.h"
#include "fighters/Pov.h"

namespace td {

using nlohmann::json;

namespace {

// A value that EnumName has no name for is written as its number, so the report still shows it
// instead of an empty string.
template <class E>
json Name(E value) {
  std::string_view n = EnumName(value);
  return n.empty() ? json(static_cast<int>(value)) : json(std::string(n));
}

json Triple(Vec3 v) { return json::array({v.x, v.y, v.z}); }

// A panel shows or hides its child container; the container is the child so named, or the
// panel's only child.
bool ContainerShown(const Node* panelNode) {
  if (!panelNode || !panelNode->ActiveInHierarchy()) return false;
  if (const Node* c = panelNode->FindChild("Container")) return c->ActiveInHierarchy();
  return panelNode->ChildCount() == 1 && panelNode->Child(0)->ActiveInHierarchy();
}

// Overwrites the false entries that Panels has prepared. Refs whose panel or owner no longer
// resolves are passed over and do not claim their type, so a later live panel of the same type can
// still be reported.
void AddPanels(const UICtrl* ui, json& out) {
  std::set<std::string> reported;
  for (const auto& ref : ui->InterfacePanels()) {
    const auto* panel = ref.Get();
    const Component* owner = ref.owner.Get();
    if (!panel || !owner) continue;
    const std::string name(EnumName(panel->UIPanelType()));
    // The switcher acts on the first panel of a type; so does the report.
    if (name.empty() || reported.count(name)) continue;
    // The shown state is read from the owner component's node, since the panel itself is reached
    // only as an interface.
    out[name] = ContainerShown(owner->GetNode());
    reported.insert(name);
  }
}

}  // namespace

StateReport::StateReport(Engine& engine, DataSO& dataSO, const SceneParts& parts)
    : engine(engine),
      dataSO(dataSO),
      uiCtrl(parts.uiCtrl),
      world(parts.world),
      playerFighter(parts.playerFighter),
      enemyFighter(parts.enemyFighter),
      camCtrl(parts.camCtrl) {}

// The callbacks capture `this`, so the report must stay alive, and at the same address, for as
// long as the driver may call them.
void StateReport::Install(Driver& driver) const {
  driver.SetSection("panels", [this] { return Panels(); });
  driver.SetSection("battle", [this] { return Battle(); });
  driver.SetSection("level", [this] { return Level(); });
  driver.SetSection("traffic", [this] { return TrafficReport(world.Get()); });
  driver.SetSection("fighters", [this] { return Fighters(); });
  driver.SetSection("camera", [this] { return Camera(); });
}

json StateReport::Panels() const {
  json out = json::object();
  // Each type starts as false, so one without a live panel still has its key. The loop relies on
  // the enumerators running from 0 without gaps.
  for (int i = 0; i < EnumCount<UIPanelType>(); ++i) out[std::string(EnumName(static_cast<UIPanelType>(i)))] = false;
  if (const UICtrl* ui = uiCtrl.Get()) AddPanels(ui, out);
  return out;
}

json StateReport::Battle() const {
  const DataSO& so = dataSO;
  return {{"BattleMode", so.BattleMode()},
          {"RoundCount", so.RoundCount()},
          {"PlWinCount", so.PlWinCount()},
          {"EnWinCount", so.EnWinCount()},
          {"PlCurrHp", so.PlCurrHp()},
          {"EnCurrHp", so.EnCurrHp()},
          {"TaskStr", so.TaskStr()},
          {"RightAnswer", so.RightAnswer()},
          {"RightAnswerId", so.RightAnswerId()},
          {"Answers", so.Answers()},
          {"PlayerAnswerType", Name(so.PlayerAnswerType())},
          {"EnemyAnswerType", Name(so.EnemyAnswerType())},
          {"PlayerAnswer_f", so.PlayerAnswer_f()},
          {"EnemyAnswer_f", so.EnemyAnswer_f()},
          {"EnemySkinType", Name(so.EnemySkinType())},
          {"EnName", so.EnName()},
          {"EnFlagType", Name(so.EnFlagType())},
          {"EnMaxHp", so.EnMaxHp()},
          {"EnDmg", so.EnDmg()},
          {"LevelType", Name(so.LevelType())}};
}

namespace {

json ShownLevel(const World* w) {
  if (auto level = w->ShownLevelType()) return Name(*level);
  return nullptr;
}

// An empty object means there is no fighter; a fighter without a shown mesh still gets its entry,
// with a null skin and shown false.
json DescribeFighter(const Fighter* f) {
  json out = json::object();
  if (!f) return out;
  const MeshCtrl* mesh = f->ShownMesh();
  out["skin"] = mesh ? Name(mesh->SkinType()) : json(nullptr);
  out["shown"] = mesh && mesh->GetNode() && mesh->GetNode()->ActiveInHierarchy();
  const Node* holder = f->meshHolder.Get();
  // The position comes from the mesh holder while that exists, otherwise from the fighter's own
  // node.
  out["pos"] = Triple((holder ? holder : f->GetNode())->Position());
  out["idleId"] = f->CurrIdleId();
  out["knockedOut"] = f->IsKnockedOut();
  out["stunned"] = f->IsStunned();
  return out;
}

json PointOfView(const CamCtrl* c) {
  if (const Pov* pov = c ? c->CurrentPov() : nullptr) return Name(pov->PovType);
  return nullptr;
}

}  // namespace

json StateReport::Level() const { return world ? ShownLevel(world.Get()) : json(nullptr); }

// A fighter whose handle is empty has no key at all here, unlike the level, which reads as null.
json StateReport::Fighters() const {
  json out = json::object();
  if (playerFighter) out["player"] = DescribeFighter(playerFighter.Get());
  if (enemyFighter) out["enemy"] = DescribeFighter(enemyFighter.Get());
  return out;
}

json StateReport::Camera() const {
  json out = json::object();
  // The td:: is needed because inside this class the plain name Camera finds the method. Without a
  // main camera on a node, pos, rot and fov are left out, while pov is still written.
  const td::Camera* cam = td::Camera::Main(engine);
  if (cam && cam->GetNode()) {
    out["pos"] = Triple(cam->GetNode()->Position());
    out["rot"] = Triple(cam->GetNode()->EulerAngles());
    out["fov"] = cam->GetFieldOfView();
  }
  out["pov"] = PointOfView(camCtrl.Get());
  return out;
}

}  // namespace td
