#include "app/common/CommandLine.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace td {

namespace {
bool ParseUint(const std::string& s, uint64_t& out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size() && !s.empty();
}
bool ParseSeconds(const std::string& s, double& out) {
  char* end = nullptr;
  out = std::strtod(s.c_str(), &end);
  return !s.empty() && end == s.c_str() + s.size() && std::isfinite(out) && out >= 0 && out <= 3600;
}
bool ParseSize(const std::string& s, int& w, int& h) {
  auto x = s.find('x');
  if (x == std::string::npos) return false;
  uint64_t a, b;
  if (!ParseUint(s.substr(0, x), a) || !ParseUint(s.substr(x + 1), b)) return false;
  if (a < 64 || b < 64 || a > 8192 || b > 8192) return false;
  w = static_cast<int>(a);
  h = static_cast<int>(b);
  return true;
}
}  // namespace

const char* UsageText() {
  return "usage: timesduel [--headless] [--seed N] [--data-dir DIR] [--config FILE]\n"
         "                 [--screenshot FILE --after SECONDS] [--size WxH] [--gallery]\n"
         "                 [--profile-frames N]\n"
         "  --gallery           show every primitive and control instead of the game\n"
         "  --profile-frames N  draw N frames as fast as possible, print their times as JSON, exit\n";
}

std::optional<Options> ParseCommandLine(const std::vector<std::string>& args, std::string& error) {
  Options o;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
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
      o.help = true;
    } else if (a == "--seed") {
      if (!value(v)) return std::nullopt;
      if (!ParseUint(v, o.seed)) {
        error = "timesduel: --seed needs a whole number from 0 up, not \"" + v + "\"";
        return std::nullopt;
      }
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
    } else {
      error = "timesduel: unknown option " + a + " (try --help)";
      return std::nullopt;
    }
  }
  return o;
}

std::string DefaultDataDir() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/timesduel";
  if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/timesduel";
  return "timesduel-data";
}

}  // namespace td
