#pragma once
// The panels as the game builds them, on a canvas of the test's own (the game's canvas comes
// from another builder), with stand-ins for the HUD elements the tutorial lifts, and a recorder
// of everything the panels publish.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "TestFrame.h"
#include "core/GameManager.h"
#include "data/DataTestSupport.h"
#include "platform/core/ControlRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "scene/SceneParts.h"
#include "services/FirebaseManager.h"
#include "ui/UICtrl.h"

namespace td::testing {

// Hears the channels the panels publish into, in the order they came.
class PanelRecorder : public Component {
 public:
  std::vector<std::string> events;

  PanelRecorder() {
    Listen(GameManager::GoToBattleAction, &PanelRecorder::GoToBattle);
    Listen(GameManager::RetreatAction, &PanelRecorder::Retreat);
    Listen(GameManager::SetPauseAction, &PanelRecorder::SetPause);
    Listen(GameManager::ResultConfirmedAction, &PanelRecorder::ResultConfirmed);
    Listen(GameManager::SelectionDoneAction, &PanelRecorder::SelectionDone);
    Listen(GameManager::WorldLoadedAction, &PanelRecorder::WorldLoaded);
    Listen(FirebaseManager::TutorCompletedAction, &PanelRecorder::TutorCompleted);
    Listen(UICtrl::ShowUIPanelAction, &PanelRecorder::ShowPanel);
  }

  size_t Count(const std::string& event) const {
    size_t n = 0;
    for (const std::string& e : events) n += e == event;
    return n;
  }
  void Clear() { events.clear(); }

 private:
  void GoToBattle() { events.push_back("GoToBattle"); }
  void Retreat() { events.push_back("Retreat"); }
  void SetPause(bool set) { events.push_back(set ? "Pause" : "Resume"); }
  void ResultConfirmed() { events.push_back("ResultConfirmed"); }
  void SelectionDone() { events.push_back("SelectionDone"); }
  void WorldLoaded() { events.push_back("WorldLoaded"); }
  void TutorCompleted() { events.push_back("TutorCompleted"); }
  void ShowPanel(UIPanelType panel) { events.push_back("Show" + std::string(EnumName(panel))); }
};


// Frames of 1/60 s for that many seconds of game time.
inline int FramesFor(double seconds) { return static_cast<int>(std::lround(seconds * 60)); }

struct PanelsScene {
  DataWorld world;
  Engine& engine = world.engine;
  SceneParts parts;
  Node* canvas = nullptr;
  Node* hud = nullptr;
  PanelRecorder* recorder = nullptr;

  // withHud: stand-ins for the HUD elements the tutorial lifts, under one HUD container.
  // firstFrame false leaves the scene started but before its first frame.
  explicit PanelsScene(bool withHud = true, const std::function<void(nlohmann::ordered_json&)>& patch = {},
                       bool firstFrame = true)
      : world(patch) {
    world.Loaded();
    parts.engine = &engine;
    parts.dataSO = world.dataSO.get();
    parts.game = engine.Root()->AddChild("Game");
    recorder = parts.game->AddComponent<PanelRecorder>();
    canvas = parts.game->AddChild("Canvas");
    canvas->AddComponent<Canvas>();
    parts.canvas = canvas;
    parts.uiCtrl = canvas->AddComponent<UICtrl>();
    if (withHud) MakeHud();
    BuildPanels(parts);
    engine.StartScene();
    if (firstFrame) Frames(1);
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.RunFrame(kFrame);
  }
  void Seconds(double s) { Frames(FramesFor(s)); }

  template <class T>
  T* Panel() const {
    return canvas->GetComponentInChildren<T>();
  }
  template <class T>
  T* Control(const std::string& name) const {
    T* c = dynamic_cast<T*>(engine.Controls().Find(name));
    EXPECT_NE(c, nullptr) << "no control " << name;
    return c;
  }

 private:
  // A battle panel's container with the lifted elements among other children, as a HUD has them.
  void MakeHud() {
    Node* panel = canvas->AddChild("UI_BattlePanel");
    panel->AddComponent<RectTransform>()->StretchToParent();
    hud = panel->AddChild("Container");
    hud->AddComponent<RectTransform>()->StretchToParent();
    auto rect = [this](const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size) {
      Node* n = hud->AddChild(name);
      auto* rt = n->AddComponent<RectTransform>();
      rt->SetAnchors(anchor, anchor);
      rt->SetSizeDelta(size);
      rt->SetAnchoredPosition(pos);
      return n;
    };
    Node* top = rect("TopBar", {0.5f, 1}, {0, -120}, {1080, 240});
    parts.hudPlHpBar = top->AddChild("PlHpBar");
    parts.hudPlHpBar->AddComponent<RectTransform>()->SetAnchoredPosition({-270, 20});
    top->AddChild("Gap");
    parts.hudEnHpBar = top->AddChild("EnHpBar");
    parts.hudEnHpBar->AddComponent<RectTransform>()->SetAnchoredPosition({270, 20});
    parts.hudRoundTimer = top->AddChild("RoundTimer");
    parts.hudRoundTimer->AddComponent<RectTransform>();
    parts.hudPlHitSlider = rect("PlHitSlider", {0, 0.5f}, {40, 0}, {40, 900});
    parts.hudEnHitSlider = rect("EnHitSlider", {1, 0.5f}, {-40, 0}, {40, 900});
    rect("Coins", {0, 1}, {100, -40}, {160, 60});
    parts.hudTaskTxt = rect("TaskTxt", {0.5f, 0}, {0, 620}, {900, 160});
    parts.hudAnswerBtns = rect("AnswerBtns", {0.5f, 0}, {0, 300}, {1000, 460});
  }
};

}  // namespace td::testing
