#pragma once
// The authored canvas and battle HUD on the built-in tuning, loaded as on a first start, with the
// HUD shown and its first frame run (so its damage-number pools exist).
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "TestFrame.h"
#include "core/GameManager.h"
#include "data/DataSO.h"
#include "data/DataTestSupport.h"
#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "scene/SceneParts.h"
#include "ui/UICtrl.h"
#include "ui/battle/AnswerBtn.h"
#include "ui/battle/UI_BattlePanel.h"

namespace td::hudtest {

// Counts publications of a channel without arguments for as long as it lives.
class ChannelCount {
 public:
  explicit ChannelCount(Channel<>& channel) : channel_(channel) { channel_.Subscribe(this, &ChannelCount::Hit); }
  ~ChannelCount() { channel_.Unsubscribe(this, &ChannelCount::Hit); }
  ChannelCount(const ChannelCount&) = delete;
  ChannelCount& operator=(const ChannelCount&) = delete;
  int Count() const { return count_; }
  // Game time of the last publication, or -1.
  double LastTime() const { return last_; }
  void SetClock(const GameClock* clock) { clock_ = clock; }

 private:
  void Hit() {
    ++count_;
    if (clock_) last_ = clock_->time;
  }
  Channel<>& channel_;
  const GameClock* clock_ = nullptr;
  int count_ = 0;
  double last_ = -1;
};

struct HudScene {
  testing::DataWorld world;
  SceneParts parts;
  UI_BattlePanel* panel = nullptr;

  explicit HudScene(const std::function<void(nlohmann::ordered_json&)>& patch = {}, uint64_t seed = 1)
      : world(patch, seed) {
    world.Loaded();
    parts.engine = &world.engine;
    parts.dataSO = world.dataSO.get();
    parts.game = world.engine.Root()->AddChild("Game");
    BuildCanvas(parts);
    BuildBattleHud(parts);
    panel = parts.battlePanel;
    world.engine.StartScene();
    Frames(1);
    panel->Show();
    Frames(1);  // the buttons' own first frame
  }

  Engine& engine() { return world.engine; }
  DataSO& so() { return *world.dataSO; }
  double Now() { return world.engine.Clock().time; }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.engine.RunFrame(kFrame);
  }
  // Frames until the game clock has moved on by at least this much.
  void Seconds(double s) {
    const double until = Now() + s - 1e-9;
    while (Now() < until) world.engine.RunFrame(kFrame);
  }
  // Frames until the game clock reads at least this.
  void RunTo(double time) {
    while (Now() < time - 1e-9) world.engine.RunFrame(kFrame);
  }
  // Frames until done() holds; false after limit seconds of game time.
  bool RunUntil(const std::function<bool()>& done, double limit = 60) {
    const double until = Now() + limit;
    while (!done()) {
      if (Now() > until) return false;
      world.engine.RunFrame(kFrame);
    }
    return true;
  }

  AnswerBtn& Btn(int i) { return *panel->btns[static_cast<size_t>(i)].Get(); }
  td::Button& ButtonOf(int i) { return *Btn(i).btn.Get(); }
  std::string TaskText() { return panel->taskTxt->text; }
  Color TaskColor() { return panel->taskTxt->color; }
  float PlHit() { return panel->plHitSlider->Value(); }
  float EnHit() { return panel->enHitSlider->Value(); }
  bool AnyButtonPressable() {
    for (int i = 0; i < 4; ++i)
      if (ButtonOf(i).IsPressable()) return true;
    return false;
  }
  std::string Picture(int i) { return Btn(i).img->sprite; }

  // A player's task opened at once: set, then run until its buttons can be pressed.
  void OpenPlayerTask(bool fatality = false) {
    so().CreateTask();
    UI_BattlePanel::SetTaskUIAction.Publish(true, fatality);
    ASSERT_TRUE(RunUntil([this] { return panel->AnswerOpen(); }, 5)) << "the task never opened";
  }
};

}  // namespace td::hudtest
