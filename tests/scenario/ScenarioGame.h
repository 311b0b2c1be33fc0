#pragma once
// A whole game as the headless front end runs it: the real scene on a fresh, in-memory data
// folder, a fixed seed, the driver's commands, and a recorder of the channels around the flow.
// Scenarios press controls by their registered names, as a player or the driver would.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "TestFrame.h"
#include "app/common/Bot.h"
#include "app/common/CommandLine.h"
#include "app/common/Host.h"
#include "core/FlowDoubles.h"
#include "core/GameManager.h"
#include "data/CSVReader.h"
#include "data/DataSO.h"
#include "data/TuningFile.h"
#include "fighters/Fighter.h"
#include "platform/core/ControlRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "ui/UICtrl.h"
#include "ui/battle/UI_BattlePanel.h"
#include "world/World.h"

namespace td::scenario {

using nlohmann::json;
using flowtest::Recorder;

// Far beyond any battle: a stuck one trips it.
inline constexpr double kBattleLimit_s = 20 * 60;

struct GameOptions {
  uint64_t seed = 1;
  std::optional<BotSettings> bot;  // a bot that starts enabled
  std::function<void(nlohmann::ordered_json&)> tuning;  // changes to the built-in values
  Host::StoreFactory store;  // in memory when empty
};

class ScenarioGame {
 public:
  explicit ScenarioGame(const GameOptions& o = {}) {
    CSVReader::EnNames.clear();  // filled once per run: this is a new run
    Options options;
    options.headless = true;
    options.seed = o.seed;
    options.seedGiven = true;
    if (o.bot) {
      options.botGiven = true;
      options.botAccuracy = o.bot->accuracy;
      options.botReaction_s = o.bot->reaction_s;
    }
    std::string error;
    host = Host::Create(options, error, o.store);
    if (!host) {
      ADD_FAILURE() << error;
      return;
    }
    Engine& e = host->GetEngine();
    e.Log().SetEcho({});
    if (o.tuning) {
      auto doc = nlohmann::ordered_json::parse(TuningFile::BuiltInText().value_or("{}"), nullptr, false);
      o.tuning(doc);
      std::vector<std::string> warnings;
      EXPECT_TRUE(TuningFile::Apply(doc.dump(), host->GetDataSO(), error, warnings)) << error;
    }
    // Added once the scene has started: it hears from the first frame on, after the game's own.
    recorder = e.Root()->AddChild("Recorder")->AddComponent<Recorder>();
  }

  // The parts of the scene that are missing; every scenario needs them all.
  std::string Missing() const {
    if (!host) return "the game";
    const Node* root = host->GetEngine().Root();
    std::string missing;
    if (!root->GetComponentInChildren<Fighter>()) missing += " fighters";
    if (!root->GetComponentInChildren<UICtrl>()) missing += " panel-switcher";
    if (!root->GetComponentInChildren<UI_BattlePanel>()) missing += " battle-HUD";
    if (!root->GetComponentInChildren<World>()) missing += " world";
    if (!root->GetComponentInChildren<GameManager>()) missing += " game-manager";
    return missing;
  }

  Engine& E() { return host->GetEngine(); }
  DataSO& So() { return host->GetDataSO(); }
  Data& Save() { return So().Data(); }
  Bot* GetBot() { return host->GetBot(); }
  void BotOn(bool on) {
    if (Bot* b = GetBot()) b->SetEnabled(on);
  }
  double Now() { return E().Clock().time; }

  json Do(const std::string& line) { return host->GetDriver().Execute(line); }
  json State() { return host->GetDriver().State(); }
  json Panels() { return host->GetDriver().Section("panels"); }
  bool PanelShown(const std::string& panel) { return Panels().value(panel, false); }
  json Battle() { return host->GetDriver().Section("battle"); }

  // Presses a button through the driver, as a scenario script would; true when it was pressed.
  bool Click(const std::string& name) {
    json r = Do("click " + name);
    lastClickReply = r;
    return r.value("ok", false);
  }
  bool Pressable(const std::string& name) {
    const auto* s = dynamic_cast<const Selectable*>(E().Controls().Find(name));
    return s && s->IsPressable();
  }
  bool Active(const std::string& name) {
    const Component* c = E().Controls().Find(name);
    return c && c->GetNode() && c->GetNode()->ActiveInHierarchy();
  }
  std::string TextOf(const std::string& name) {
    const auto* t = dynamic_cast<const Text*>(E().Controls().Find(name));
    return t ? t->text : "";
  }
  bool TaskOpen() {
    for (int i = 0; i < Bot::kAnswerButtons; ++i)
      if (!Pressable(Bot::AnswerButtonName(i))) return false;
    return true;
  }

  // Frames of 1/60 s; each frame then runs the check, if there is one.
  void Frame() {
    E().RunFrame(kFrame);
    if (everyFrame) everyFrame();
  }
  void Seconds(double s) {
    for (int i = 0, n = static_cast<int>(s * 60 + 0.5); i < n; ++i) Frame();
  }
  bool RunUntil(const std::function<bool()>& done, double limit_s) {
    for (int i = 0, n = static_cast<int>(limit_s * 60); i < n; ++i) {
      if (done()) return true;
      Frame();
    }
    return done();
  }
  bool RunUntilEvent(const std::string& prefix, double limit_s, size_t nth = 0) {
    return RunUntil([&] { return recorder->CountPrefix(prefix) > nth; }, limit_s);
  }

  std::unique_ptr<Host> host;
  Recorder* recorder = nullptr;
  std::function<void()> everyFrame;
  json lastClickReply;
};

}  // namespace td::scenario
