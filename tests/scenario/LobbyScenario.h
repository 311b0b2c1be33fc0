#pragma once
// Getting a whole game to its lobby: a bot plays the tutorial battle and is switched off as soon
// as the lobby's start button can be pressed, so the scenario takes over from there.
#include <gtest/gtest.h>

#include <string>

#include "scenario/ScenarioGame.h"

namespace td::scenario {

inline const BotSettings kTutorialBot{1.0, 0.3};

inline bool ReachLobby(ScenarioGame& g, double limit_s = 300) {
  g.BotOn(true);
  const bool reached = g.RunUntil([&] { return g.PanelShown("Lobby") && g.Pressable("UI_LobbyPanel.startBtn"); }, limit_s);
  g.BotOn(false);
  return reached;
}

inline json Control(ScenarioGame& g, const std::string& name) { return g.State()["controls"][name]; }

// The driver's tap at the centre of a control's rect.
inline std::string TapAt(ScenarioGame& g, const std::string& name) {
  const json r = Control(g, name)["rect"];
  return "tap " + std::to_string(r[0].get<double>() + r[2].get<double>() / 2) + " " +
         std::to_string(r[1].get<double>() + r[3].get<double>() / 2);
}

}  // namespace td::scenario
