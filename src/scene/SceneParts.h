#pragma once
// What the scene builders make and hand to each other: the cross references that an editor would
// wire between areas. Each builder fills its own part and reads only what earlier ones made.
// Order (GameScene.cpp): world, staging, canvas, battle HUD, panels, battle messages, services,
// sound, game manager.
#include <vector>

namespace td {

class Engine;
class Node;
class DataSO;
class ParticleSystem;
class Camera;
class World;
class Fighter;
class CamCtrl;
class UICtrl;
class UI_BattlePanel;
class GameManager;
class LocalServices;
class UI_LogPanel;
class SoundManager;

struct SceneParts {
  Engine* engine = nullptr;
  DataSO* dataSO = nullptr;
  Node* game = nullptr;  // everything of the game lives under this node

  // World (scene/World*.cpp): the level scenes under the world's node.
  Node* worldRoot = nullptr;
  World* world = nullptr;

  // Staging (scene/Staging*.cpp, scene/Fighter*.cpp): camera and its points of view, stand
  // points, both fighters with their skin models and hit-effect spawners.
  Camera* camera = nullptr;
  CamCtrl* camCtrl = nullptr;
  Node* lobbyPt = nullptr;
  Node* plBattlePt = nullptr;
  Node* plBattleKoPt = nullptr;
  Node* enBattlePt = nullptr;
  Node* enBattleKoPt = nullptr;
  Fighter* playerFighter = nullptr;
  Fighter* enemyFighter = nullptr;

  // Canvas (scene/panels/PanelsCanvas.cpp): the one UI canvas and the panel switcher.
  Node* canvas = nullptr;
  UICtrl* uiCtrl = nullptr;

  // Battle HUD (scene/BattleHud*.cpp), and the HUD elements the tutorial pages lift as actors.
  UI_BattlePanel* battlePanel = nullptr;
  Node* hudPlHitSlider = nullptr;
  Node* hudEnHitSlider = nullptr;
  Node* hudTaskTxt = nullptr;
  Node* hudAnswerBtns = nullptr;  // the node holding the four answer buttons
  Node* hudPlHpBar = nullptr;
  Node* hudEnHpBar = nullptr;
  Node* hudRoundTimer = nullptr;

  // Battle messages (scene/hud/BattleMessages.cpp): the effects GameManager plays.
  ParticleSystem* plBlockPs = nullptr;
  ParticleSystem* enBlockPs = nullptr;
  std::vector<ParticleSystem*> yellowPs;
  std::vector<ParticleSystem*> redPs;
  ParticleSystem* fatalitySparksPs = nullptr;
  std::vector<ParticleSystem*> roundPs;  // round 1, 2, 3
  ParticleSystem* fightPs = nullptr;
  ParticleSystem* koPs = nullptr;
  ParticleSystem* timeoutPs = nullptr;

  // Game manager (scene/GameManagerScene.cpp): the component that drives the run.
  GameManager* gameManager = nullptr;

  // Services (scene/Services*.cpp): the local service back ends, the analytics and review
  // components that use them, and the log panel over every other panel.
  LocalServices* localServices = nullptr;
  UI_LogPanel* logPanel = nullptr;

  // Sound (scene/sound/SoundScene.cpp): the sounds, the music and the pulses.
  SoundManager* soundManager = nullptr;
};

void BuildWorld(SceneParts& parts);           // scene/World*.cpp
void BuildStaging(SceneParts& parts);         // scene/Staging*.cpp and scene/Fighter*.cpp
void BuildCanvas(SceneParts& parts);          // scene/panels/PanelsCanvas.cpp
void BuildBattleHud(SceneParts& parts);       // scene/BattleHud*.cpp
void BuildHitImpact(SceneParts& parts);       // scene/fighters/StagingImpact.cpp, after the fighters and the HUD
void BuildPanels(SceneParts& parts);          // scene/Panels*.cpp: result, selection, settings,
                                              // tutorial, loading, the bare lobby
void BuildBattleMessages(SceneParts& parts);  // scene/hud/BattleMessages.cpp
void BuildGameManager(SceneParts& parts);     // scene/GameManagerScene.cpp
void BuildServices(SceneParts& parts);        // scene/Services*.cpp
void BuildSound(SceneParts& parts);           // scene/sound/SoundScene.cpp

}  // namespace td
