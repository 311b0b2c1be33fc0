#pragma once
// A game manager on the built-in tuning values among the stand-ins of FlowDoubles.h: the stand
// points and message effects it is wired to, a recorder before everything else, and a clock
// stepped in frames of 1/60 s.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "TestFrame.h"
#include "core/FlowDoubles.h"
#include "core/GameManager.h"
#include "data/CSVReader.h"
#include "data/DataSO.h"
#include "data/TuningFile.h"
#include "platform/core/Engine.h"
#include "platform/storage/KeyValueStore.h"
#include "platform/core/Node.h"
#include "platform/graphics/ParticleSystem.h"
#include "platform/time/WallClock.h"

namespace td::flowtest {

struct FlowOptions {
  uint64_t seed = 7;
  bool tutorialDone = true;  // a save whose tutorial battle is behind it
  bool start = true;         // start the scene at once
  std::function<void(Data&)> save;  // changes to that save
  std::function<void(nlohmann::ordered_json&)> tuning;  // changes to the built-in tuning values
};

inline std::string TuningText(const std::function<void(nlohmann::ordered_json&)>& patch) {
  nlohmann::ordered_json doc = nlohmann::ordered_json::parse(TuningFile::BuiltInText().value_or("{}"), nullptr, false);
  if (patch) patch(doc);
  return doc.dump();
}

class FlowWorld {
 public:
  explicit FlowWorld(const FlowOptions& o = {}) {
    CSVReader::EnNames.clear();  // the data's loading appends to it, once per run in the game
    engine.Wall().Fix(DateTime::FromUnixSeconds(1'700'000'000));
    so = std::make_unique<DataSO>(engine);
    std::string error;
    std::vector<std::string> warnings;
    EXPECT_TRUE(TuningFile::Apply(TuningText(o.tuning), *so, error, warnings)) << error;
    if (o.tutorialDone || o.save) {
      // The save document of an earlier run, written by the rules themselves.
      DataSO earlier(engine);
      EXPECT_TRUE(TuningFile::Apply(TuningText(o.tuning), earlier, error, warnings)) << error;
      earlier.LoadData();
      earlier.Data().SetIsTutorialDone(o.tutorialDone);
      if (o.save) o.save(earlier.Data());
      earlier.SaveData();
      CSVReader::EnNames.clear();
    }
    engine.Rng().Seed(o.seed);

    game = engine.Root()->AddChild("Game");
    recorder = game->AddChild("Recorder")->AddComponent<Recorder>();
    world = game->AddChild("World")->AddComponent<FakeWorld>();
    fighters = game->AddChild("Fighters")->AddComponent<FakeFighters>();
    fighters->so = so.get();
    hud = game->AddChild("Hud")->AddComponent<FakeHud>();
    hud->so = so.get();
    panels = game->AddChild("Panels")->AddComponent<FakePanels>();
    panels->so = so.get();

    lobbyPt = game->AddChild("LobbyPt");
    plBattlePt = game->AddChild("PlBattlePt");
    plKoPt = game->AddChild("PlKoPt");
    enBattlePt = game->AddChild("EnBattlePt");
    enKoPt = game->AddChild("EnKoPt");
    Node* effects = game->AddChild("Effects");
    auto effect = [effects](const std::string& name) {
      ParticleSettings quiet;
      quiet.maxParticles = 0;
      quiet.rateOverTime = 0;
      return effects->AddChild(name)->AddComponent<ParticleSystem>(quiet);
    };
    plBlock = effect("PlBlock");
    enBlock = effect("EnBlock");
    yellow = {effect("Yellow0"), effect("Yellow1")};
    red = {effect("Red0"), effect("Red1")};
    sparks = effect("Sparks");
    rounds = {effect("Round1"), effect("Round2"), effect("Round3")};
    fight = effect("Fight");
    ko = effect("KO");
    timeout = effect("Timeout");

    gm = game->AddChild("GameManager")->AddComponent<GameManager>();
    gm->dataSO = so.get();
    gm->lobbyPt = lobbyPt;
    gm->pl_battle_Pt = plBattlePt;
    gm->pl_battle_KO_Pt = plKoPt;
    gm->en_battle_Pt = enBattlePt;
    gm->en_battle_KO_Pt = enKoPt;
    gm->pl_block_ps = plBlock;
    gm->en_block_ps = enBlock;
    gm->yellow_ps = {yellow[0], yellow[1]};
    gm->red_ps = {red[0], red[1]};
    gm->fatalitySparksPs = sparks;
    gm->round_ps = {rounds[0], rounds[1], rounds[2]};
    gm->fight_ps = fight;
    gm->ko_ps = ko;
    gm->timeout_ps = timeout;
    if (o.start) engine.StartScene();
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.RunFrame(kFrame);
  }
  void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }
  double Now() const { return engine.Clock().time; }
  // Steps frames until done() holds, for at most limit seconds of game time; false on the limit.
  bool RunUntil(const std::function<bool()>& done, double limit_s = 600) {
    const int frames = static_cast<int>(limit_s * 60);
    for (int i = 0; i < frames; ++i) {
      if (done()) return true;
      engine.RunFrame(kFrame);
    }
    return done();
  }
  // Until the nth (from 0) event whose name begins so.
  bool RunUntilEvent(const std::string& prefix, double limit_s = 600, size_t nth = 0) {
    return RunUntil([&] { return recorder->CountPrefix(prefix) > nth; }, limit_s);
  }
  DataSO& So() { return *so; }
  Data& Save() { return so->Data(); }
  std::string SavedText() { return engine.Store().GetString(so->SaveSlotID()); }

  // Declared first: it outlives the scene, whose components point at it.
  std::unique_ptr<DataSO> so;
  Engine engine;
  Node* game = nullptr;
  Recorder* recorder = nullptr;
  FakeWorld* world = nullptr;
  FakeFighters* fighters = nullptr;
  FakeHud* hud = nullptr;
  FakePanels* panels = nullptr;
  GameManager* gm = nullptr;
  Node *lobbyPt = nullptr, *plBattlePt = nullptr, *plKoPt = nullptr, *enBattlePt = nullptr, *enKoPt = nullptr;
  ParticleSystem *plBlock = nullptr, *enBlock = nullptr, *sparks = nullptr, *fight = nullptr, *ko = nullptr,
                 *timeout = nullptr;
  std::vector<ParticleSystem*> yellow, red, rounds;
};

}  // namespace td::flowtest
