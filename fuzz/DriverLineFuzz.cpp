// One driver line of any bytes, on a game that lives through every line before it: each gets one
// reply, valid JSON with "ok", and the game keeps running.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "FuzzHost.h"

namespace {

// Long runs of frames are correct but would slow the fuzzer to a crawl; they are skipped.
bool TooLong(std::string_view line) {
  size_t start = line.find_first_not_of(" \t\r");
  if (start == std::string_view::npos) return false;
  line.remove_prefix(start);
  const bool tick = line.substr(0, 5) == "tick " || line.substr(0, 5) == "tick\t";
  const bool frames = line.substr(0, 7) == "frames " || line.substr(0, 7) == "frames\t";
  if (!tick && !frames) return false;
  const std::string rest(line.substr(tick ? 5 : 7));
  const double value = std::strtod(rest.c_str(), nullptr);
  return tick ? value > 2 : value > 120;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  using td::fuzz::FuzzHost;
  std::string_view line(reinterpret_cast<const char*>(bytes), size);
  line = line.substr(0, line.find('\n'));  // the front end splits its input at newlines
  if (TooLong(line)) return 0;
  td::Driver& driver = FuzzHost::Get(FuzzHost::WellPlayedSave()).GetDriver();
  const std::string reply = driver.Handle(line);
  const nlohmann::json parsed = nlohmann::json::parse(reply, nullptr, false);
  if (parsed.is_discarded()) FuzzHost::Broken("the reply is not JSON: " + reply.substr(0, 200));
  if (!parsed.is_object() || !parsed.contains("ok") || !parsed["ok"].is_boolean())
    FuzzHost::Broken("the reply has no \"ok\": " + reply.substr(0, 200));
  if (reply.find('\n') != std::string::npos) FuzzHost::Broken("the reply is more than one line");
  return 0;
}
