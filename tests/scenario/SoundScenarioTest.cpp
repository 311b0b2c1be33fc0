// A whole battle with the switches on but no sound device: the game plays to the end, asks for
// its sounds at the game's moments, pulses on hits, and each switch off keeps its part quiet.
#include <gtest/gtest.h>

#include "platform/audio/FakeAudioBackend.h"
#include "platform/audio/Audio.h"
#include "platform/services/Haptics.h"
#include "scenario/ScenarioGame.h"

namespace td::scenario {
namespace {

struct Switches {
  bool sfx, bgm, vibro;
};

struct Outcome {
  bool finished = false;
  uint64_t effects = 0;
  uint64_t pulses = 0;
  std::string music;
  bool device = true;
};

Outcome PlayOneBattle(Switches s) {
  Outcome out;
  ScenarioGame game({1, BotSettings{1.0, 0.3}, {}});
  if (!game.host) return out;
  Data& d = game.host->GetDataSO().Data();
  game.Seconds(0.5);  // the save is loaded
  d.SetIsSfxOn(s.sfx);
  d.SetIsBgmOn(s.bgm);
  d.SetIsVibroOn(s.vibro);
  out.finished = game.RunUntil([&] { return game.PanelShown("Result"); }, 400);
  const json sound = game.State()["sound"];
  out.effects = sound.value("effectsStarted", uint64_t{0});
  out.pulses = sound.value("pulses", uint64_t{0});
  out.music = game.host->GetEngine().Sound().MusicOn() ? sound.value("music", std::string()) : std::string();
  out.device = sound.value("device", true);
  return out;
}

TEST(SoundScenario, WithoutADeviceTheBattlePlaysToTheEndAndEachSwitchGatesItsPart) {
  const Outcome on = PlayOneBattle({true, true, true});
  EXPECT_TRUE(on.finished);
  EXPECT_FALSE(on.device) << "the headless driver uses no device unless asked";
  // Bell, fight call, blows, chimes at the least.
  EXPECT_GT(on.effects, 20u);
  EXPECT_GT(on.pulses, 0u);
  EXPECT_EQ(on.music, "music_battle");

  const Outcome quiet = PlayOneBattle({false, false, false});
  EXPECT_TRUE(quiet.finished);
  EXPECT_EQ(quiet.effects, 0u);
  EXPECT_EQ(quiet.pulses, 0u);
  EXPECT_EQ(quiet.music, "");
}

TEST(SoundScenario, AFreshSaveStartsSilent) {
  ScenarioGame game({1, BotSettings{1.0, 0.3}, {}});
  ASSERT_TRUE(game.host);
  game.Seconds(20);
  const Audio& a = game.host->GetEngine().Sound();
  EXPECT_FALSE(a.EffectsOn());
  EXPECT_FALSE(a.MusicOn());
  EXPECT_EQ(a.EffectsStarted(), 0u);
  EXPECT_EQ(game.host->GetEngine().Vibrator().PulseCount(), 0u);
}

TEST(SoundScenario, APausedBattleHoldsItsEffects) {
  ScenarioGame game({1, BotSettings{1.0, 0.3}, {}});
  ASSERT_TRUE(game.host);
  game.Seconds(2.5);
  game.host->GetDataSO().Data().SetIsSfxOn(true);
  ASSERT_TRUE(game.Click("UI_BattlePanel.settingsBtn"));
  game.Frame();
  EXPECT_TRUE(game.host->GetEngine().Sound().EffectsPaused());
  ASSERT_TRUE(game.Click("UI_SettingsPanel.closeBtn"));
  game.Frame();
  EXPECT_FALSE(game.host->GetEngine().Sound().EffectsPaused());
  EXPECT_GE(game.host->GetEngine().Sound().EffectsStarted(), 2u) << "both presses clicked";
}

struct FakeDevice {
  test::FakeAudioBackend* fake = nullptr;
  explicit FakeDevice(Audio& a) {
    auto device = std::make_unique<test::FakeAudioBackend>(Audio::kEffectVoices + 1);
    fake = device.get();
    a.Attach(std::move(device));
  }
};

TEST(SoundScenario, TheFirstFrameWaitsForNoSound) {
  ScenarioGame game({1, BotSettings{1.0, 0.3}, {}});
  ASSERT_TRUE(game.host);
  Audio& a = game.host->GetEngine().Sound();
  FakeDevice device(a);
  const int all = a.ClipsToMake();
  EXPECT_GT(all, 10) << "the scene wrote its sounds down and made none";
  game.Frame();
  EXPECT_EQ(a.ClipsToMake(), all);
  // Each frame makes what fits in a share of wall time, so a slow or loaded machine may need a
  // few frames before the first clip is whole.
  int frames = 1;
  while (a.ClipsToMake() == all && frames < 600) {
    game.Frame();
    ++frames;
  }
  EXPECT_LT(a.ClipsToMake(), all) << "from the second frame on they are made";
}

TEST(SoundScenario, APressBeforeTheSoundsAreMadeStillClicksAndTheRestFollow) {
  ScenarioGame game({1, BotSettings{1.0, 0.3}, {}});
  ASSERT_TRUE(game.host);
  game.Seconds(0.5);  // the save is loaded; without a device nothing is made
  Audio& a = game.host->GetEngine().Sound();
  const int all = a.ClipsToMake();
  FakeDevice device(a);
  game.host->GetDataSO().Data().SetIsSfxOn(true);
  Selectable::PressedAction();
  EXPECT_EQ(device.fake->plays, 1) << "the click is short enough to make when pressed";
  for (int frame = 0; frame < 100000 && a.ClipsToMake() > 0; ++frame) game.Frame();
  EXPECT_EQ(a.ClipsToMake(), 0);
  EXPECT_EQ(device.fake->uploads.size(), static_cast<size_t>(all));
}

}  // namespace
}  // namespace td::scenario
