#pragma once
// The driver protocol: one command line in, one JSON line out. The headless front end reads
// standard input with it; the web page exposes it to scripts.
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace td {

class Engine;

class Driver {
 public:
  static constexpr double kFrameSeconds = 1.0 / 60.0;
  static constexpr size_t kMaxLineBytes = 64 * 1024;

  explicit Driver(Engine& engine) : engine_(engine) {}

  // A snapshot section that the game adds to `state` (for instance "data", "battle").
  void SetSection(std::string name, std::function<nlohmann::json()> report) { sections_[std::move(name)] = std::move(report); }

  // Runs one command and returns its reply, already serialised (valid UTF-8 whatever came in).
  std::string Handle(std::string_view line);
  nlohmann::json Execute(std::string_view line);
  bool QuitRequested() const { return quit_; }
  // The app quits as on `quit`: true when storage then holds everything the game has.
  bool Quit();
  // What the process exits with once the session is over: 1 when the quit's save failed.
  int ExitCode() const { return quit_ && !quitSaved_ ? 1 : 0; }
  // Asked between frames; true stops a running tick or frames command.
  void SetInterrupt(std::function<bool()> interrupted) { interrupted_ = std::move(interrupted); }

  nlohmann::json State() const;
  // One section of `state` alone (null when there is none): cheap enough to poll every frame.
  nlohmann::json Section(const std::string& name) const;

 private:
  nlohmann::json RunFrames(long long frames);
  nlohmann::json Click(const std::string& name);
  nlohmann::json Submit(const std::string& name, const std::string& text);
  nlohmann::json Toggle(const std::string& name, const std::string& value);

  Engine& engine_;
  std::map<std::string, std::function<nlohmann::json()>> sections_;
  std::function<bool()> interrupted_;
  bool quit_ = false;
  bool quitSaved_ = true;
};

// Serialises a reply; bytes that are not UTF-8 are replaced rather than thrown over.
std::string DumpReply(const nlohmann::json& reply);

}  // namespace td
