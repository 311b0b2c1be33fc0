#pragma once
// The real staging (camera, stand points, both fighters with every model, clips and effects) on
// a fresh save, driven headless at 60 frames a second, with a record of what the fighters tell
// the rest of the game.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "TestFrame.h"
#include "core/GameManager.h"
#include "data/DataSO.h"
#include "data/DataTestSupport.h"
#include "fighters/Fighter.h"
#include "fighters/MeshCtrl.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "scene/SceneParts.h"
#include "ui/battle/UI_BattlePanel.h"

namespace td::testing {

// Everything the fighters publish towards the game flow and the HUD, in order.
struct Heard {
  struct Hurt {
    bool isPlayer;
    AttackType attackType;
    int dmg;
    bool lastHit;
    bool isFatality;
  };
  std::vector<Hurt> hurts;
  std::vector<BattleMsgType> messages;
  std::vector<std::pair<bool, int>> outgoing;  // damage numbers: side, amount
  std::vector<bool> ready;
  std::vector<bool> tryToBlock;
  std::vector<double> turnDoneAt;  // game time of each TurnDoneAction
  int sparks = 0;
  const Engine* engine = nullptr;

  explicit Heard(const Engine& e) : engine(&e) {
    GameManager::TurnDoneAction.Subscribe(this, &Heard::OnTurnDone);
    GameManager::ShowBattleMsgAction.Subscribe(this, &Heard::OnMessage);
    GameManager::ShowFatalitySparksAction.Subscribe(this, &Heard::OnSparks);
    GameManager::FighterReadyAction.Subscribe(this, &Heard::OnReady);
    UI_BattlePanel::ShowOutgoingTxtAction.Subscribe(this, &Heard::OnOutgoing);
    Fighter::HurtAction.Subscribe(this, &Heard::OnHurt);
    Fighter::TryToBlockAction.Subscribe(this, &Heard::OnTryToBlock);
  }
  ~Heard() {
    GameManager::TurnDoneAction.Unsubscribe(this, &Heard::OnTurnDone);
    GameManager::ShowBattleMsgAction.Unsubscribe(this, &Heard::OnMessage);
    GameManager::ShowFatalitySparksAction.Unsubscribe(this, &Heard::OnSparks);
    GameManager::FighterReadyAction.Unsubscribe(this, &Heard::OnReady);
    UI_BattlePanel::ShowOutgoingTxtAction.Unsubscribe(this, &Heard::OnOutgoing);
    Fighter::HurtAction.Unsubscribe(this, &Heard::OnHurt);
    Fighter::TryToBlockAction.Unsubscribe(this, &Heard::OnTryToBlock);
  }
  Heard(const Heard&) = delete;
  Heard& operator=(const Heard&) = delete;

  void OnTurnDone() { turnDoneAt.push_back(engine->Clock().time); }
  void OnMessage(BattleMsgType t) { messages.push_back(t); }
  void OnSparks() { ++sparks; }
  void OnReady(bool isPlayer) { ready.push_back(isPlayer); }
  void OnOutgoing(bool isPlayer, int dmg) { outgoing.emplace_back(isPlayer, dmg); }
  void OnHurt(bool isPlayer, AttackType a, int dmg, bool lastHit, bool fatality) {
    hurts.push_back({isPlayer, a, dmg, lastHit, fatality});
  }
  void OnTryToBlock(bool isPlayer) { tryToBlock.push_back(isPlayer); }
};

class StagingTest : public ::testing::Test {
 protected:
  StagingTest() {
    world.Loaded();
    parts.engine = &engine();
    parts.dataSO = &so();
    parts.game = engine().Root()->AddChild("Game");
    BuildStaging(parts);
    engine().StartScene();
    pl = parts.playerFighter;
    en = parts.enemyFighter;
  }

  Engine& engine() { return world.engine; }
  DataSO& so() { return world.so(); }
  double Now() { return engine().Clock().time; }

  void Run(double seconds) {
    const long frames = std::lround(seconds / kFrame);
    for (long i = 0; i < frames; ++i) engine().RunFrame(kFrame);
  }
  // Frames until the condition holds; the seconds it took, or -1 past the limit.
  double RunUntil(const std::function<bool()>& done, double limit = 10) {
    const double start = Now();
    for (long i = 0; i < std::lround(limit / kFrame); ++i) {
      if (done()) return Now() - start;
      engine().RunFrame(kFrame);
    }
    return done() ? Now() - start : -1;
  }

  // As the game flow does it: the first lobby arrival, then a battle against that skin.
  void EnterLobby() {
    Fighter::InitAction(true, parts.lobbyPt, parts.plBattlePt, parts.plBattleKoPt);
    Fighter::InitAction(false, nullptr, parts.enBattlePt, parts.enBattleKoPt);
    Fighter::GoToLobbyAction();
    engine().RunFrame(kFrame);
  }
  void EnterBattle(SkinType enemySkin = SkinType::Knight, int enMaxHp = 100, int enDmg = 10) {
    EnterLobby();
    so().SetEnemySkinType(enemySkin);
    so().SetEnMaxHp(enMaxHp);
    so().SetEnDmg(enDmg);
    so().SetRoundCount(0);
    so().SetPlWinCount(0);
    so().SetEnWinCount(0);
    Fighter::GoToBattleAction();
    engine().RunFrame(kFrame);
  }
  // Both fighters set up and ready, as at every round start.
  void SetUpRound() {
    const size_t before = heard.ready.size();
    Fighter::BattleSetAction();
    ASSERT_GE(RunUntil([&] { return heard.ready.size() >= before + 2; }), 0) << "the fighters never reported ready";
  }
  // One strike to its end: the seconds from the attack to TurnDoneAction, or -1.
  double Strike(bool isPlayer, AnswerType answer, bool isFatality = false) {
    if (isPlayer)
      so().SetPlayerAnswerType(answer);
    else
      so().SetEnemyAnswerType(answer);
    const size_t before = heard.turnDoneAt.size();
    const double start = Now();
    Fighter::AttackAction(isPlayer, answer, isFatality);
    if (RunUntil([&] { return heard.turnDoneAt.size() > before; }, 15) < 0) return -1;
    return heard.turnDoneAt[before] - start;
  }
  std::vector<Heard::Hurt> HurtsOn(bool isPlayer) const {
    std::vector<Heard::Hurt> out;
    for (const Heard::Hurt& h : heard.hurts)
      if (h.isPlayer == isPlayer) out.push_back(h);
    return out;
  }
  int Count(BattleMsgType t) const { return static_cast<int>(std::count(heard.messages.begin(), heard.messages.end(), t)); }
  // Spawned hit effects alive now, by template name.
  int LiveEffects(const std::string& name) const {
    int n = 0;
    for (size_t i = 0; i < world.engine.Root()->ChildCount(); ++i)
      if (world.engine.Root()->Child(i)->Name() == name) ++n;
    return n;
  }
  Node* Holder(Fighter* f) const { return f->meshHolder.Get(); }
  std::string State(Fighter* f) const { return f->Anim() ? f->Anim()->CurrentStateName() : std::string(); }

  DataWorld world;
  Heard heard{world.engine};
  SceneParts parts;
  Fighter* pl = nullptr;
  Fighter* en = nullptr;
};

}  // namespace td::testing
