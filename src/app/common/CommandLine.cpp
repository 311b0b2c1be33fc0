/*
 * Turns the program's arguments into an Options value, or into an error text about the first
 * problem met. ParseCommandLine walks the list from left to right and passes numbers, sizes and
 * bot settings to small parsers that accept a text only if the whole of it fits. The first problem
 * ends the walk and the options read so far are dropped; an option given twice keeps its later
 * value. Without --data-dir the folder stays empty here, and DefaultDataDir works out the usual
 * one separately.
 */
#include "app/common/CommandLine.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace td {

namespace {
// The end check refuses trailing text: "12x" parses as 12 but stops at the x. from_chars also
// takes no leading space or sign, and reports a number too large for 64 bits.
bool ParseUint(const std::string& s, uint64_t& out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size() && !s.empty();
}
bool ParseSeconds(const std::string& s, double& out) {
  char* end = nullptr;
  out = std::strtod(s.c_str(), &end);
  // strtod accepts "inf" and "nan" and turns 1e999 into infinity, which isfinite refuses. By then
  // out is already written, so a caller must not use it after a false.
  return !s.empty() && end == s.c_str() + s.size() && std::isfinite(out) && out >= 0 && out <= 3600;
}
// A value as an error line can show it: control characters would break the line.
std::string Printable(const std::string& s) {
  std::string out;
  // Without the cast, a UTF-8 byte above 0x7F is negative where char is signed, and would turn
  // into '?' as well.
  for (char c : s) out += (static_cast<unsigned char>(c) < 0x20) ? '?' : c;
  return out;
}
bool ParseNumber(const std::string& s, double& out) {
  char* end = nullptr;
  out = std::strtod(s.c_str(), &end);
  return !s.empty() && end == s.c_str() + s.size() && std::isfinite(out);
}
// ACCURACY:REACTION_S, the chance of a right answer from 0 to 1 and the seconds before each press.
bool ParseBot(const std::string& s, double& accuracy, double& reaction) {
  // "0.8:1.5" splits at index 3 into 0.8 and 1.5. A second colon stays in the right half, where
  // ParseNumber refuses it.
  const auto colon = s.find(':');
  if (colon == std::string::npos) return false;
  if (!ParseNumber(s.substr(0, colon), accuracy) || !ParseNumber(s.substr(colon + 1), reaction)) return false;
  return accuracy >= 0 && accuracy <= 1 && reaction >= 0 && reaction <= 3600;
}
bool ParseSize(const std::string& s, int& w, int& h) {
  auto x = s.find('x');
  if (x == std::string::npos) return false;
  uint64_t a, b;
  if (!ParseUint(s.substr(0, x), a) || !ParseUint(s.substr(x + 1), b)) return false;
  // Checked while still 64 bits wide: 4294967360 is 2^32 + 64, and cast to int first it could pass
  // as 64. Both sides must pass before w or h is set.
  if (a < 64 || b < 64 || a > 8192 || b > 8192) return false;
  w = static_cast<int>(a);
  h = static_cast<int>(b);
  return true;
}
}  // namespace

// The option list is written by hand, apart from the parser's chain of names, so a new option has
// to be added in both places.
const char* UsageText() {
  return "usage: timesduel [--headless] [--seed N] [--data-dir DIR] [--config FILE]\n"
         "                 [--screenshot FILE --after SECONDS] [--size WxH] [--gallery]\n"
         "                 [--profile-frames N] [--bot ACCURACY:REACTION_S] [--level NAME] [--sound]\n"
         "  --gallery           show every primitive and control instead of the game\n"
         "  --profile-frames N  draw N frames as fast as possible, print their times as JSON, exit\n"
         "  --bot A:R           a bot answers right with probability A after R seconds\n"
         "  --level NAME        fight every battle on that level (Street, Airport, ... Mars)\n"
         "  --sound             with --headless, play sound on the sound device (ALSOFT_DRIVERS=wave records it)\n";
}

std::optional<Options> ParseCommandLine(const std::vector<std::string>& args, std::string& error) {
  Options o;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Takes the next argument as it stands, even one that starts with dashes. Moving i on keeps
    // the loop from reading the value as an option: with --seed at 0 the value is at 1, and the
    // loop goes on at 2.
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) {
        error = "timesduel: option " + a + " needs a value";
        return false;
      }
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--help" || a == "-h") {
      // Parsing goes on after this, so a bad option later in the list still gives an error instead
      // of the help.
      o.help = true;
    } else if (a == "--seed") {
      if (!value(v)) return std::nullopt;
      if (!ParseUint(v, o.seed)) {
        error = "timesduel: --seed needs a whole number from 0 up, not \"" + v + "\"";
        return std::nullopt;
      }
      // Tells an explicit --seed 0 from the default seed, which is 0 too.
      o.seedGiven = true;
    } else if (a == "--data-dir") {
      if (!value(o.dataDir)) return std::nullopt;
      if (o.dataDir.empty()) {
        error = "timesduel: --data-dir needs a folder";
        return std::nullopt;
      }
    } else if (a == "--config") {
      if (!value(o.configFile)) return std::nullopt;
    } else if (a == "--screenshot") {
      if (!value(o.screenshotFile)) return std::nullopt;
    } else if (a == "--after") {
      if (!value(v)) return std::nullopt;
      if (!ParseSeconds(v, o.screenshotAfter)) {
        error = "timesduel: --after needs seconds from 0 to 3600, not \"" + v + "\"";
        return std::nullopt;
      }
    } else if (a == "--sound") {
      o.sound = true;
    } else if (a == "--gallery") {
      o.gallery = true;
    } else if (a == "--profile-frames") {
      uint64_t frames = 0;
      if (!value(v)) return std::nullopt;
      if (!ParseUint(v, frames) || frames < 1 || frames > 100000) {
        error = "timesduel: --profile-frames needs a number of frames from 1 to 100000, not \"" + v + "\"";
        return std::nullopt;
      }
      o.profileFrames = static_cast<int>(frames);
    } else if (a == "--size") {
      if (!value(v)) return std::nullopt;
      if (!ParseSize(v, o.width, o.height)) {
        error = "timesduel: --size needs WxH with each side from 64 to 8192, not \"" + v + "\"";
        return std::nullopt;
      }
    } else if (a == "--bot") {
      if (!value(v)) return std::nullopt;
      if (!ParseBot(v, o.botAccuracy, o.botReaction_s)) {
        error = "timesduel: --bot needs ACCURACY:REACTION_S, an accuracy from 0 to 1 and a reaction from 0 to 3600 "
                "seconds (for instance 0.8:1.5), not \"" + Printable(v) + "\"";
        return std::nullopt;
      }
      o.botGiven = true;
    } else if (a == "--level") {
      if (!value(v)) return std::nullopt;
      o.level = EnumFromName<LevelType>(v);
      // Lobby is a valid LevelType name but no battle level, so it is refused like an unknown one.
      // The names in the message are a fixed text and must follow the enum by hand.
      if (!o.level || *o.level == LevelType::Lobby) {
        error = "timesduel: --level needs a battle level: Street, Airport, Dungeon, Farm, Military, Pier, Cave, "
                "Roof, Station or Mars, not \"" + Printable(v) + "\"";
        return std::nullopt;
      }
    } else {
      error = "timesduel: unknown option " + a + " (try --help)";
      return std::nullopt;
    }
  }
  return o;
}

std::string DefaultDataDir() {
  // A variable that is set but empty counts as unset; otherwise the folder would become /timesduel
  // at the root. With only HOME=/home/me the result is /home/me/.local/share/timesduel.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/timesduel";
  if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/timesduel";
  return "timesduel-data";
}

}  // namespace td
