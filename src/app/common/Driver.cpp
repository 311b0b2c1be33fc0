/*
 * Turns one command line into one JSON reply. Handle sends `state` to the ordered snapshot and
 * other lines to Execute, which picks a command by its first word and checks the arguments before
 * it acts. Frame commands step the engine by a fixed 1/60 second. Presses go through the engine's
 * Input at a screen point, and a named control is first hit-tested there, so a script meets the
 * obstacles a player would. Snapshot sections are callbacks kept in sections_ and run when a
 * snapshot asks for them. Failures come back as ok false with an error text.
 */
#include "app/common/Driver.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Application.h"
#include "platform/core/Component.h"
#include "platform/core/ControlRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/storage/KeyValueStore.h"
#include "platform/core/Log.h"
#include "platform/time/WallClock.h"
#include "platform/ui/Button.h"
#include "platform/ui/ControlState.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiFrame.h"
#include "platform/ui/Utf8.h"
#include "platform/core/Node.h"
#include "platform/ui/Canvas.h"

namespace td {

using nlohmann::json;
using nlohmann::ordered_json;

namespace {
constexpr double kMaxTickSeconds = 86400;
// The same span as the limit in seconds: 86400 s at 60 frames a second is 5184000 frames, so
// `tick` and `frames` share one ceiling.
constexpr long long kMaxFrames = static_cast<long long>(kMaxTickSeconds * 60);
constexpr size_t kEchoLimit = 120;

json Fail(std::string reason) { return {{"ok", false}, {"error", std::move(reason)}}; }

// A piece of the command, shortened and made printable for the reply.
std::string Echo(std::string_view s) {
  std::string out;
  // The cast matters where char is signed: bytes of 0x80 and above would be negative and every
  // UTF-8 letter would turn into '?'. The cut counts bytes and can split a character; DumpReply
  // replaces the broken end.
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
  // "submit Name 3  4" gives "submit" and leaves "Name 3  4". With nothing left the word is empty,
  // which is how callers notice a missing argument.
  rest = Trim(rest);
  size_t end = rest.find_first_of(" \t");
  std::string_view word = rest.substr(0, end);
  rest = end == std::string_view::npos ? std::string_view{} : Trim(rest.substr(end));
  return word;
}

bool ParseNumber(std::string_view s, double& out) {
  // Decimal only: strtod would also take hexadecimal, "inf" and "nan".
  if (s.empty() || s.size() > 64 || s.find_first_not_of("0123456789.eE+-") != std::string_view::npos) return false;
  // strtod needs a terminating zero, which a view into the middle of a line does not have.
  std::string copy(s);
  char* end = nullptr;
  out = std::strtod(copy.c_str(), &end);
  // The whole text must be consumed, so "1-2" and "1e" fail although their characters are allowed;
  // "1e999" overflows to infinity and fails the finite check.
  return end == copy.c_str() + copy.size() && std::isfinite(out);
}

bool ParseCount(std::string_view s, long long& out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  // Overflow sets ec and "12x" stops before the end, so both are refused. A minus sign is accepted
  // here; the range is the caller's to check.
  return !s.empty() && ec == std::errc() && p == s.data() + s.size();
}
}  // namespace

// An indent of -1 puts the whole reply on one line, and line breaks inside strings are escaped, so
// one reply stays one line.
std::string DumpReply(const json& reply) { return reply.dump(-1, ' ', false, json::error_handler_t::replace); }
std::string DumpReply(const ordered_json& reply) {
  return reply.dump(-1, ' ', false, ordered_json::error_handler_t::replace);
}

std::string Driver::Handle(std::string_view line) {
  // `state` keeps each section in its own order (the save document in the store's), which the
  // sorted reply of Execute would lose.
  std::string_view rest = line;
  // NextWord has moved rest past the command, leaving just the section name. A line that is too
  // long skips this test and gets its error from Execute.
  if (line.size() <= kMaxLineBytes && NextWord(rest) == "state") return DumpReply(StateReply(rest));
  return DumpReply(Execute(line));
}

json Driver::Execute(std::string_view line) {
  if (line.size() > kMaxLineBytes) return Fail("line too long: at most " + std::to_string(kMaxLineBytes) + " bytes");
  std::string_view rest = line;
  std::string_view cmd = NextWord(rest);
  if (cmd.empty()) return Fail("empty command");

  if (cmd == "tick") {
    double seconds;
    // The order of the tests matters: seconds has no value until ParseNumber has succeeded.
    if (!ParseNumber(rest, seconds) || seconds < 0 || seconds > kMaxTickSeconds)
      return Fail("tick needs seconds from 0 to 86400, not \"" + Echo(rest) + "\"");
    // Rounded to the nearest whole frame: 0.01 s is 0.6 of a frame and runs one, 0.008 s is 0.48
    // and runs none.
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
    // The name is all the rest of the line, so it may contain spaces; `submit` and `toggle` take
    // one word as the name because more arguments follow it.
    return Click(std::string(rest));
  }
  if (cmd == "tap") return Tap(rest);
  if (cmd == "key") return SendKey(rest);
  if (cmd == "submit") {
    std::string name(NextWord(rest));
    if (name.empty()) return Fail("submit needs a control name and a text");
    // The text keeps its inner spaces and may be empty, in which case the field is cleared and
    // submitted with nothing typed.
    return Submit(name, std::string(rest));
  }
  if (cmd == "toggle") {
    std::string name(NextWord(rest));
    std::string value(NextWord(rest));
    if (name.empty() || (value != "on" && value != "off") || !rest.empty())
      return Fail("toggle needs a control name and on or off");
    return Toggle(name, value);
  }
  // Callers of Execute get the keys sorted, because json does not keep insertion order; Handle
  // answers `state` before it comes here.
  if (cmd == "state") return json(StateReply(rest));
  if (cmd == "pause" || cmd == "resume") {
    if (!rest.empty()) return Fail(std::string(cmd) + " takes no arguments");
    engine_.NotifyPause(cmd == "pause");
    json reply = {{"ok", true}, {"paused", engine_.App().Paused()}};
    // Read after the notification, so that it tells how the pause left the store.
    if (cmd == "pause") reply["saved"] = !engine_.Store().HasUnsavedChanges();
    return reply;
  }
  if (cmd == "clock") {
    double hours;
    if (!ParseNumber(rest, hours) || std::fabs(hours) > 1e6)
      return Fail("clock needs hours (a number, may be fractional or negative), not \"" + Echo(rest) + "\"");
    // Moves the wall clock alone: no frame runs and the engine's frame time stays where it was.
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
    return {{"ok", true}, {"saved", Quit()}};
  }
  return Fail("unknown command: " + Echo(cmd));
}

bool Driver::Quit() {
  // The notification must come before the store is asked, or changes written in answer to it would
  // still count as unsaved. The result is kept for ExitCode; the flag ends nothing by itself, the
  // front end reads it through QuitRequested.
  engine_.NotifyQuit();
  quit_ = true;
  quitSaved_ = !engine_.Store().HasUnsavedChanges();
  return quitSaved_;
}

json Driver::RunFrames(long long frames) {
  // The interrupt is asked before each frame, so an interrupted reply's i is exactly the number of
  // frames completed.
  for (long long i = 0; i < frames; ++i) {
    // A long tick must not keep a termination waiting.
    if (interrupted_ && interrupted_()) return {{"ok", false}, {"error", "interrupted"}, {"frames", i}, {"t", engine_.Clock().time}};
    engine_.RunFrame(kFrameSeconds);
  }
  return {{"ok", true}, {"frames", frames}, {"t", engine_.Clock().time}};
}

namespace {
// Why a player could not use this control now, or empty when they could.
std::string Unusable(const Selectable& control, const std::string& name) {
  // Tested first, so that a hidden control is reported as hidden even when it is not pressable
  // either.
  if (!control.GetNode()->ActiveInHierarchy()) return "hidden: " + Echo(name);
  if (!control.IsPressable()) return "not pressable: " + Echo(name);
  return {};
}

// A whole press at one screen point, delivered at once through the pointer's way in; a touch
// tells the game that it runs on a touch screen, a click that it does not.
void PressAt(Input& input, Vec2 screen, bool touch) {
  input.SetTouchScreen(touch);
  input.PointerDown(screen);
  input.PointerUp(screen);
  input.Process();
}

struct NamedKey {
  std::string_view name;
  td::Key key;
};
constexpr NamedKey kKeys[] = {
    {"Enter", Key::Enter}, {"Escape", Key::Escape}, {"Backspace", Key::Backspace}, {"Delete", Key::Delete},
    {"Left", Key::Left},   {"Right", Key::Right},   {"Home", Key::Home},           {"End", Key::End},
};

// The key a window reports along with a typed character, if it has one.
std::optional<td::Key> KeyOfChar(char32_t c) {
  // Relies on Digit0 to Digit9 being consecutive in Key: '7' becomes Digit0 + 7.
  if (c >= '0' && c <= '9') return static_cast<td::Key>(static_cast<int>(Key::Digit0) + static_cast<int>(c - '0'));
  if (c == '-') return Key::Minus;
  return std::nullopt;
}

// Sections every snapshot has, in this order, with what they read while the game reports none.
const std::vector<std::pair<std::string, ordered_json>>& DefaultSections() {
  static const std::vector<std::pair<std::string, ordered_json>> sections = {
      {"panels", ordered_json::object()}, {"controls", ordered_json::object()}, {"data", nullptr},
      {"battle", ordered_json::object()}, {"level", nullptr},                   {"fighters", ordered_json::object()},
      {"camera", ordered_json::object()}, {"analytics", ordered_json::array()}, {"reviewRequests", 0}};
  return sections;
}
}  // namespace

json Driver::Click(const std::string& name) {
  Component* c = engine_.Controls().Find(name);
  if (!c) return Fail("no such control: " + Echo(name));
  // The registry holds components of any kind, so a name can exist and still not be something to
  // press; the two cases get different errors.
  auto* control = dynamic_cast<Selectable*>(c);
  if (!control) return Fail("not a control a player presses: " + Echo(name));
  Vec2 at;
  // `at` may be used only after an empty answer: for a hidden or unpressable control it is never
  // set.
  if (std::string why = Unreachable(*control, name, at); !why.empty()) return Fail(why);
  PressAt(engine_.GetInput(), at, false);
  return {{"ok", true}};
}

std::string Driver::Unreachable(const Selectable& control, const std::string& name, Vec2& at) const {
  if (std::string why = Unusable(control, name); !why.empty()) return why;
  const Input& input = engine_.GetInput();
  at = input.CentreOf(control);
  const Input::PointerHit hit = input.HitAt(at);
  if (!hit.node) return "out of reach: " + Echo(name);
  // Compared by control rather than by node, so it does not matter which node of the control lies
  // under its centre.
  if (hit.control != &control) return "covered by " + NameOfHit(hit.node, hit.control);
  return {};
}

json Driver::Tap(std::string_view rest) {
  double x, y;
  // The two initialisers run from left to right, so the first word is x and the second y.
  const std::string_view xs = NextWord(rest), ys = NextWord(rest);
  Input& input = engine_.GetInput();
  // The points are the game canvas's, as its rects are, whatever shape the screen gives it.
  const std::vector<Canvas*> canvases = input.Canvases();
  const Canvas* canvas = canvases.empty() ? nullptr : canvases.front();
  // Without a canvas the reference size sets both the accepted range and the mapping to the
  // screen.
  const Vec2 size = canvas ? canvas->Size() : kReferenceCanvasSize;
  if (!ParseNumber(xs, x) || !ParseNumber(ys, y) || !rest.empty() || x < 0 || x > size.x || y < 0 || y > size.y)
    return Fail("tap needs a point on the canvas, x from 0 to " + std::to_string(std::lround(size.x)) + " and y from 0 to " +
                std::to_string(std::lround(size.y)) +
                " (from the top left, as the rects)");
  // The command counts y down from the top, the canvas counts it up from the bottom: on a canvas
  // 1000 high, y 100 becomes 900.
  const Vec2 canvasPoint{float(x), size.y - float(y)};
  const Vec2 at = canvas ? canvas->CanvasToScreen(canvasPoint) : Canvas::MapCanvasToScreen(canvasPoint, input.ScreenSize(), size);
  const Input::PointerHit hit = input.HitAt(at);
  // Named before the press, which may hide or destroy what it lands on. A tap on nothing is no
  // failure: it is still delivered, and hit is null.
  const json what = hit.node ? json(NameOfHit(hit.node, hit.control)) : json(nullptr);
  PressAt(input, at, true);
  return {{"ok", true}, {"hit", what}};
}

json Driver::SendKey(std::string_view name) {
  Input& input = engine_.GetInput();
  for (const NamedKey& k : kKeys)
    if (k.name == name) {
      input.KeyDown(k.key);
      input.Process();
      return {{"ok", true}};
    }
  // Digit1 names the key by its place; a window reports the character it types along with it.
  if (name.size() == 6 && name.substr(0, 5) == "Digit" && name[5] >= '0' && name[5] <= '9') name = name.substr(5);
  // "Digit7" has become "7" by now, so both spellings take the same path: the Digit7 key goes
  // down, then the character 7 is typed.
  const std::vector<char32_t> chars = DecodeUtf8(name);
  // 0xFFFD is Unicode's replacement character, so bytes that decode to it are refused rather than
  // typed.
  if (chars.size() != 1 || chars[0] < 0x20 || chars[0] == 0xFFFD)
    return Fail("key needs Enter, Escape, Backspace, Delete, Left, Right, Home, End, Digit0 to Digit9 or one character, not \"" +
                Echo(name) + "\"");
  // A character without a key of its own, such as a letter, is only typed.
  if (std::optional<td::Key> k = KeyOfChar(chars[0])) input.KeyDown(*k);
  input.TypeChar(chars[0]);
  input.Process();
  return {{"ok", true}};
}

json Driver::Submit(const std::string& name, const std::string& text) {
  Component* c = engine_.Controls().Find(name);
  if (!c) return Fail("no such control: " + Echo(name));
  auto* field = dynamic_cast<InputField*>(c);
  if (!field) return Fail("not an input field: " + Echo(name));
  Vec2 at;
  if (std::string why = Unreachable(*field, name, at); !why.empty()) return Fail(why);
  // As a player: a press focuses the field and selects what it shows, Backspace clears it, the
  // typing goes in (the field drops what it does not take), Enter submits.
  td::Handle<InputField> alive(field);
  // This and each later step can run game code that destroys the field, which is why the handle is
  // tested again before every use.
  PressAt(engine_.GetInput(), at, false);
  if (!alive || !alive->IsFocused()) return Fail("not pressable: " + Echo(name));
  alive->Backspace();
  if (alive) alive->TypeText(text);
  if (alive) alive->SubmitKey();
  if (!alive) return {{"ok", true}, {"text", nullptr}};
  // What the field holds after submitting, which can differ from the text sent; null above means
  // that the field is gone.
  return {{"ok", true}, {"text", alive->GetText()}};
}

json Driver::Toggle(const std::string& name, const std::string& value) {
  Component* c = engine_.Controls().Find(name);
  if (!c) return Fail("no such control: " + Echo(name));
  // Qualified because inside this class plain Toggle names the member function.
  auto* toggle = dynamic_cast<td::Toggle*>(c);
  if (!toggle) return Fail("not a toggle: " + Echo(name));
  // Checked even when no press turns out to be needed, so a hidden toggle fails although it
  // already shows the wanted value. Whether it is covered is tested only by Click.
  if (std::string why = Unusable(*toggle, name); !why.empty()) return Fail(why);
  td::Handle<td::Toggle> alive(toggle);
  // A player presses it only when it shows the other value.
  if (toggle->IsOn() != (value == "on")) {
    if (json pressed = Click(name); !pressed.value("ok", false)) return pressed;
  }
  if (!alive) return {{"ok", true}, {"isOn", nullptr}};
  // Read back after the press instead of echoing the request, since the game may have set it
  // otherwise.
  return {{"ok", true}, {"isOn", alive->IsOn()}};
}

std::string Driver::NameOfHit(const Node* node, const Component* control) const {
  for (const auto& [name, handle] : engine_.Controls().All()) {
    const Component* c = handle.Get();
    // With a control the match is by that control; without one, any registered component on the
    // hit node lends its name. Handles whose component is gone are passed over.
    if (c && (control ? c == control : c->GetNode() == node)) return name;
  }
  if (control) node = control->GetNode();
  // Its place under its canvas: "UI_LogPanel/Container" for a panel's backdrop.
  std::string path;
  // Climbs from the node and puts each parent's name in front, stopping below the canvas; a hit on
  // the canvas's own node leaves the path empty.
  for (const Node* n = node; n && !n->GetComponent<Canvas>(); n = n->Parent())
    path = path.empty() ? n->Name() : n->Name() + "/" + path;
  return path.empty() ? "the canvas" : path;
}

ordered_json Driver::OrderedSection(const std::string& name) const {
  // These three names are answered before sections_ is searched, so a report registered under one
  // of them is never asked. For other names a registered report wins over the default.
  if (name == "t") return engine_.Clock().time;
  if (name == "timeScale") return engine_.Clock().timeScale;
  if (name == "controls") return ordered_json(DescribeControls(engine_.Controls()));
  if (auto it = sections_.find(name); it != sections_.end()) return it->second();
  for (const auto& [known, empty] : DefaultSections())
    if (known == name) return empty;
  return nullptr;
}

std::vector<std::string> Driver::SectionNames() const {
  std::vector<std::string> names = {"t", "timeScale"};
  for (const auto& entry : DefaultSections()) names.push_back(entry.first);
  // Registered names that are already listed keep their place; the others follow in the map's
  // alphabetical order. With "data" and "practice" registered, "data" stays among the defaults and
  // "practice" comes after "reviewRequests".
  for (const auto& entry : sections_)
    if (std::find(names.begin(), names.end(), entry.first) == names.end()) names.push_back(entry.first);
  return names;
}

ordered_json Driver::OrderedState() const {
  ordered_json s = {{"ok", true}};
  for (const std::string& name : SectionNames()) s[name] = OrderedSection(name);
  return s;
}

ordered_json Driver::StateReply(std::string_view section) const {
  if (section.empty()) return OrderedState();
  const std::string name(section);
  const std::vector<std::string> names = SectionNames();
  // The name is checked against the list because a null section proves nothing: "level" is null
  // too while no report is registered for it.
  if (std::find(names.begin(), names.end(), name) == names.end()) {
    std::string list;
    for (const std::string& n : names) list += (list.empty() ? "" : ", ") + n;
    return ordered_json(Fail("state has no section \"" + Echo(name) + "\"; it has " + list));
  }
  return {{"ok", true}, {name, OrderedSection(name)}};
}

// Does not check the name as StateReply does, so an unknown section and an empty one can both read
// as null.
json Driver::Section(const std::string& name) const { return json(OrderedSection(name)); }

}  // namespace td
