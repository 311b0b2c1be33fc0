#pragma once
// The options of the timesduel program, shared by the desktop and headless front ends.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/Enums.h"

namespace td {

struct Options {
  bool headless = false;
  uint64_t seed = 0;
  bool seedGiven = false;
  std::string dataDir;
  std::string configFile;
  std::string screenshotFile;
  double screenshotAfter = 0;
  int width = 540;
  int height = 960;
  bool gallery = false;      // the gallery scene in place of the game
  int profileFrames = 0;     // draw this many frames flat out, print their times, exit
  bool help = false;
  // --bot ACCURACY:REACTION_S: a bot plays, right with that chance, after that many seconds.
  bool botGiven = false;
  double botAccuracy = 1;
  double botReaction_s = 0;
  // --level NAME: every battle on that level (a debug aid for looking at one level).
  std::optional<LevelType> level;
  // --sound: the headless driver sounds too (windows always try the sound device).
  bool sound = false;
  // The front end opens the sound device itself, once its first frame is out.
  bool soundLater = false;
};

// On a bad option returns nothing and sets error to one line naming it.
std::optional<Options> ParseCommandLine(const std::vector<std::string>& args, std::string& error);
const char* UsageText();
// $XDG_DATA_HOME/timesduel, else ~/.local/share/timesduel, else ./timesduel-data.
std::string DefaultDataDir();

}  // namespace td
