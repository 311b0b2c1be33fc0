#include "app/common/Driver.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "platform/Application.h"
#include "platform/Component.h"
#include "platform/ControlRegistry.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/WallClock.h"
#include "platform/ui/Button.h"
#include "platform/ui/ControlState.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Toggle.h"

namespace td {

using nlohmann::json;

namespace {
constexpr double kMaxTickSeconds = 86400;
constexpr long long kMaxFrames = static_cast<long long>(kMaxTickSeconds * 60);
constexpr size_t kEchoLimit = 120;

json Fail(std::string reason) { return {{"ok", false}, {"error", std::move(reason)}}; }

// A piece of the command, shortened and made printable for the reply.
std::string Echo(std::string_view s) {
  std::string out;
  for (char c : s.substr(0, kEchoLimit)) out += (static_cast<unsigned char>(c) < 0x20) ? '?' : c;
  if (s.size() > kEchoLimit) out += "...";
  return out;
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n')) s.remove_suffix(1);
  return s;
}

// Splits off the first word; the rest keeps its inner spaces.
std::string_view NextWord(std::string_view& rest) {
  rest = Trim(rest);
  size_t end = rest.find_first_of(" \t");
  std::string_view word = rest.substr(0, end);
  rest = end == std::string_view::npos ? std::string_view{} : Trim(rest.substr(end));
  return word;
}

bool ParseNumber(std::string_view s, double& out) {
  // Decimal only: strtod would also take hexadecimal, "inf" and "nan".
  if (s.empty() || s.size() > 64 || s.find_first_not_of("0123456789.eE+-") != std::string_view::npos) return false;
  std::string copy(s);
  char* end = nullptr;
  out = std::strtod(copy.c_str(), &end);
  return end == copy.c_str() + copy.size() && std::isfinite(out);
}

bool ParseCount(std::string_view s, long long& out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return !s.empty() && ec == std::errc() && p == s.data() + s.size();
}
}  // namespace

std::string DumpReply(const json& reply) { return reply.dump(-1, ' ', false, json::error_handler_t::replace); }

std::string Driver::Handle(std::string_view line) { return DumpReply(Execute(line)); }

json Driver::Execute(std::string_view line) {
  if (line.size() > kMaxLineBytes) return Fail("line too long: at most " + std::to_string(kMaxLineBytes) + " bytes");
  std::string_view rest = line;
  std::string_view cmd = NextWord(rest);
  if (cmd.empty()) return Fail("empty command");

  if (cmd == "tick") {
    double seconds;
    if (!ParseNumber(rest, seconds) || seconds < 0 || seconds > kMaxTickSeconds)
      return Fail("tick needs seconds from 0 to 86400, not \"" + Echo(rest) + "\"");
    return RunFrames(std::llround(seconds / kFrameSeconds));
  }
  if (cmd == "frames") {
    long long n;
    if (!ParseCount(rest, n) || n < 0 || n > kMaxFrames)
      return Fail("frames needs a whole number from 0 to " + std::to_string(kMaxFrames) + ", not \"" + Echo(rest) + "\"");
    return RunFrames(n);
  }
  if (cmd == "click") {
    if (rest.empty()) return Fail("click needs a control name");
    return Click(std::string(rest));
  }
  if (cmd == "submit") {
    std::string name(NextWord(rest));
    if (name.empty()) return Fail("submit needs a control name and a text");
    return Submit(name, std::string(rest));
  }
  if (cmd == "toggle") {
    std::string name(NextWord(rest));
    std::string value(NextWord(rest));
    if (name.empty() || (value != "on" && value != "off") || !rest.empty())
      return Fail("toggle needs a control name and on or off");
    return Toggle(name, value);
  }
  if (cmd == "state") {
    if (!rest.empty()) return Fail("state takes no arguments");
    return State();
  }
  if (cmd == "pause" || cmd == "resume") {
    if (!rest.empty()) return Fail(std::string(cmd) + " takes no arguments");
    engine_.NotifyPause(cmd == "pause");
    return {{"ok", true}, {"paused", engine_.App().Paused()}};
  }
  if (cmd == "clock") {
    double hours;
    if (!ParseNumber(rest, hours) || std::fabs(hours) > 1e6)
      return Fail("clock needs hours (a number, may be fractional or negative), not \"" + Echo(rest) + "\"");
    engine_.Wall().Advance(hours);
    return {{"ok", true}, {"fileTime", engine_.Wall().UtcNow().ToFileTimeUtc()}};
  }
  if (cmd == "log") {
    std::string_view typeName = NextWord(rest);
    LogType type;
    if (!ParseLogType(typeName, type))
      return Fail("log needs a type (Error, Assert, Warning, Log, Exception), not \"" + Echo(typeName) + "\"");
    engine_.Log().Write(type, std::string(rest));
    return {{"ok", true}};
  }
  if (cmd == "quit") {
    if (!rest.empty()) return Fail("quit takes no arguments");
    engine_.NotifyQuit();
    quit_ = true;
    return {{"ok", true}};
  }
  return Fail("unknown command: " + Echo(cmd));
}

json Driver::RunFrames(long long frames) {
  for (long long i = 0; i < frames; ++i) engine_.RunFrame(kFrameSeconds);
  return {{"ok", true}, {"frames", frames}, {"t", engine_.Clock().time}};
}

namespace {
// Why a player could not use this control now, or empty when they could.
std::string Unusable(const Selectable& control, const std::string& name) {
  if (!control.GetNode()->ActiveInHierarchy()) return "hidden: " + Echo(name);
  if (!control.IsPressable()) return "not pressable: " + Echo(name);
  return {};
}

// A press anywhere else takes the keyboard from a field being edited, as it would for a player.
void LeaveFocusedField(Engine& engine, const Selectable& pressed) {
  InputField* field = engine.GetInput().FocusedField();
  if (field && field != &pressed) field->Leave();
}
}  // namespace

json Driver::Click(const std::string& name) {
  Component* c = engine_.Controls().Find(name);
  if (!c) return Fail("no such control: " + Echo(name));
  auto* button = dynamic_cast<Button*>(c);
  if (!button) return Fail("not a button: " + Echo(name));
  if (std::string why = Unusable(*button, name); !why.empty()) return Fail(why);
  LeaveFocusedField(engine_, *button);
  if (!button->Press()) return Fail("not pressable: " + Echo(name));
  return {{"ok", true}};
}

json Driver::Submit(const std::string& name, const std::string& text) {
  Component* c = engine_.Controls().Find(name);
  if (!c) return Fail("no such control: " + Echo(name));
  auto* field = dynamic_cast<InputField*>(c);
  if (!field) return Fail("not an input field: " + Echo(name));
  if (std::string why = Unusable(*field, name); !why.empty()) return Fail(why);
  // As a player: focus, type each character (the field drops what it does not take), Enter.
  td::Handle<InputField> alive(field);
  if (!field->Focus()) return Fail("not pressable: " + Echo(name));
  field->TypeText(text);
  field->SubmitKey();
  if (!alive) return {{"ok", true}, {"text", nullptr}};
  return {{"ok", true}, {"text", alive->GetText()}};
}

json Driver::Toggle(const std::string& name, const std::string& value) {
  Component* c = engine_.Controls().Find(name);
  if (!c) return Fail("no such control: " + Echo(name));
  auto* toggle = dynamic_cast<td::Toggle*>(c);
  if (!toggle) return Fail("not a toggle: " + Echo(name));
  if (std::string why = Unusable(*toggle, name); !why.empty()) return Fail(why);
  td::Handle<td::Toggle> alive(toggle);
  // A player presses it only when it shows the other value.
  if (toggle->IsOn() != (value == "on")) {
    LeaveFocusedField(engine_, *toggle);
    if (!alive || !alive->Press()) return Fail("not pressable: " + Echo(name));
  }
  if (!alive) return {{"ok", true}, {"isOn", nullptr}};
  return {{"ok", true}, {"isOn", alive->IsOn()}};
}

json Driver::State() const {
  json controls = DescribeControls(engine_.Controls());
  json s = {{"ok", true},
            {"t", engine_.Clock().time},
            {"timeScale", engine_.Clock().timeScale},
            {"panels", json::object()},
            {"controls", controls},
            {"data", nullptr},
            {"battle", json::object()},
            {"level", nullptr},
            {"fighters", json::object()},
            {"camera", json::object()},
            {"analytics", json::array()},
            {"reviewRequests", 0}};
  for (auto& [name, report] : sections_) s[name] = report();
  return s;
}

json Driver::Section(const std::string& name) const {
  auto it = sections_.find(name);
  return it == sections_.end() ? json() : it->second();
}

}  // namespace td
