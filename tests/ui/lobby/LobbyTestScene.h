#pragma once
// The panels scene with the lobby's controls at hand, and a stand-in for the player's fighter
// that records every skin it is told to wear.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PanelsTestScene.h"
#include "data/DataSO.h"
#include "fighters/Fighter.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "ui/lobby/UI_LobbyPanel.h"

namespace td::testing {

class SkinRecorder : public Component {
 public:
  std::vector<std::string> skins;  // "player Knight_obsc"
  SkinRecorder() { Listen(Fighter::SetSkinAction, &SkinRecorder::SetSkin); }

 private:
  void SetSkin(bool isPlayer, SkinType skin) {
    skins.push_back(std::string(isPlayer ? "player " : "enemy ") + std::string(EnumName(skin)));
  }
};

class LobbyTest : public ::testing::Test {
 protected:
  LobbyTest() {
    skins = scene.parts.game->AddChild("Skins")->AddComponent<SkinRecorder>();
    scene.Frames(1);
    EnterLobby();
  }

  // What the game flow does on every arrival in the lobby.
  void EnterLobby() {
    UI_LobbyPanel::InitUIAction.Publish();
    lobby()->Show();
    scene.Frames(1);
  }

  UI_LobbyPanel* lobby() { return scene.Panel<UI_LobbyPanel>(); }
  Data& data() { return scene.world.data(); }
  DataSO& so() { return scene.world.so(); }
  Button* Btn(const std::string& name) { return scene.Control<Button>(name); }
  InputField* Field(const std::string& name) { return scene.Control<InputField>(name); }
  std::string TextOf(const std::string& name) {
    auto* t = scene.Control<Text>(name);
    return t ? t->text : "";
  }
  bool Active(const std::string& name) {
    Component* c = scene.engine.Controls().Find(name);
    return c && c->GetNode()->ActiveInHierarchy();
  }
  bool Pressable(const std::string& name) {
    auto* s = dynamic_cast<Selectable*>(scene.engine.Controls().Find(name));
    return s && s->IsPressable();
  }

  PanelsScene scene;
  SkinRecorder* skins = nullptr;
};

}  // namespace td::testing
