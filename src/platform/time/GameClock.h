#pragma once
#include <cstdint>

namespace td {

// The frame clock. Game code reads time and deltaTime (scaled); timeScale 0 freezes the game.
struct GameClock {
  double time = 0;
  double deltaTime = 0;
  double unscaledTime = 0;
  double unscaledDeltaTime = 0;
  double timeScale = 1;
  uint64_t frameCount = 0;
};

}  // namespace td
