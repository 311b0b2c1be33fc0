#pragma once
// Covers the screen while the game switches between lobby and battle: "loading" and a row of up
// to three dots that grows every 0.3 s.
#include <string>

#include "data/Enums.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/time/Routine.h"
#include "ui/IInterfacePanel.h"

namespace td {

class Node;
class Text;

class UI_LoadingPanel : public Component, public IInterfacePanel {
 public:
  // Set by the scene.
  td::UIPanelType uiPanelType = td::UIPanelType::Loading;
  Handle<Node> container;
  Handle<Text> loadingTxt;

  td::UIPanelType UIPanelType() const override { return uiPanelType; }
  void Show() override;
  void Hide() override;

  void OnEnable() override;
  void OnDisable() override;

  int DotCount() const { return i; }

 private:
  Routine LoadingTxtRoutine();

  std::string s = "loading";
  int i = 0;
  RoutineHandle loadingTxtRoutine;
  WaitForSeconds wf_0p3_s{0.3};
};

}  // namespace td
