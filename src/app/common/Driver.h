#pragma once
// The driver protocol: one command line in, one JSON line out. The headless front end reads
// standard input with it; the web page exposes it to scripts.
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Math.h"
#include "platform/core/Function.h"

namespace td {

class Component;
class Engine;
class Node;
class Selectable;

class Driver {
 public:
  static constexpr double kFrameSeconds = 1.0 / 60.0;
  static constexpr size_t kMaxLineBytes = 64 * 1024;

  explicit Driver(Engine& engine) : engine_(engine) {}

  // A snapshot section that the game adds to `state` (for instance "data", "battle"). An ordered
  // report keeps its keys in the order it gives them.
  using SectionReport = Function<nlohmann::ordered_json()>;
  void SetSection(std::string name, SectionReport report) { sections_[std::move(name)] = std::move(report); }

  // Runs one command and returns its reply, already serialised (valid UTF-8 whatever came in).
  std::string Handle(std::string_view line);
  nlohmann::json Execute(std::string_view line);
  bool QuitRequested() const { return quit_; }
  // The app quits as on `quit`: true when storage then holds everything the game has.
  bool Quit();
  // What the process exits with once the session is over: 1 when the quit's save failed.
  int ExitCode() const { return quit_ && !quitSaved_ ? 1 : 0; }
  // Asked between frames; true stops a running tick or frames command.
  void SetInterrupt(Function<bool()> interrupted) { interrupted_ = std::move(interrupted); }

  nlohmann::json State() const { return nlohmann::json(OrderedState()); }
  // One section of `state` alone (null when there is none): cheap enough to poll every frame.
  nlohmann::json Section(const std::string& name) const;

 private:
  nlohmann::json RunFrames(long long frames);
  nlohmann::json Click(const std::string& name);
  nlohmann::json Tap(std::string_view rest);
  nlohmann::json SendKey(std::string_view name);
  nlohmann::json Submit(const std::string& name, const std::string& text);
  nlohmann::json Toggle(const std::string& name, const std::string& value);
  // The reply to `state` or `state SECTION`, each section's keys in the order it reports them.
  nlohmann::ordered_json StateReply(std::string_view section) const;
  nlohmann::ordered_json OrderedState() const;
  nlohmann::ordered_json OrderedSection(const std::string& name) const;
  // Every section's name, in the order the whole snapshot gives them.
  std::vector<std::string> SectionNames() const;
  // Why a press at the control's centre would not reach it now (hidden, not pressable, covered),
  // or empty when it would; `at` is then that centre on the screen.
  std::string Unreachable(const Selectable& control, const std::string& name, Vec2& at) const;
  // The registered name of what a press landed on, or its place in the scene when it has none.
  std::string NameOfHit(const Node* node, const Component* control) const;

  Engine& engine_;
  std::map<std::string, SectionReport> sections_;
  Function<bool()> interrupted_;
  bool quit_ = false;
  bool quitSaved_ = true;
};

// Serialises a reply; bytes that are not UTF-8 are replaced rather than thrown over.
std::string DumpReply(const nlohmann::json& reply);
std::string DumpReply(const nlohmann::ordered_json& reply);

}  // namespace td
