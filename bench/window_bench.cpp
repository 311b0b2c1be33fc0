// The desktop program's use of the processor: the CPU-seconds the real program spends in 10 s of
// wall time (all its threads, Mesa's render threads included) in a window of 540 x 960 under
// Xvfb, whose swap never waits for a display:
//   BM_WindowCpu/Lobby     the lobby, which moves, drawn at 60 frames a second and no faster;
//   BM_WindowCpu/Battle    a battle on the heaviest level, the bot playing;
//   BM_WindowCpu/Settings  the settings panel over that battle, paused: nothing moves, so nothing
//                          is redrawn (goal: 5 % of one core at most, 0.5 CPU-seconds in 10 s).
// Manual time is the CPU-seconds in 10 s; the counter core_percent says it as a share of a core.
// Needs Xvfb, and xdotool for the key that opens the settings.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "GameProgram.h"

namespace {

namespace fs = std::filesystem;

constexpr double kWallSeconds = 10;

enum Scene { kLobby, kBattle, kSettings };

// A child process, ended when this goes.
class Child {
 public:
  // Runs argv with DISPLAY set to display (when not empty), its output thrown away; keepFd stays
  // open in it.
  Child(const std::vector<std::string>& argv, const std::string& display, int keepFd = -1) {
    pid_ = fork();
    if (pid_ != 0) return;
    if (!display.empty()) setenv("DISPLAY", display.c_str(), 1);
    const int null = open("/dev/null", O_RDWR);
    dup2(null, STDIN_FILENO);
    dup2(null, STDOUT_FILENO);
    dup2(null, STDERR_FILENO);
    for (int fd = 3; fd < 256; ++fd)
      if (fd != keepFd) close(fd);
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execvp(args[0], args.data());
    _exit(127);
  }
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;
  ~Child() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }
  pid_t Pid() const { return pid_; }

 private:
  pid_t pid_ = -1;
};

// Xvfb on a display number it picks itself; empty display when it did not start.
struct VirtualDisplay {
  std::string display;
  std::unique_ptr<Child> server;

  VirtualDisplay() {
    int fds[2];
    if (pipe(fds) != 0) return;
    server = std::make_unique<Child>(std::vector<std::string>{"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0",
                                                              "1280x1024x24", "-nolisten", "tcp"},
                                     "", fds[1]);
    close(fds[1]);
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    char c;
    while (poll(&p, 1, 10000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    if (!number.empty()) display = ":" + number;
  }
};

// The program's CPU time so far, in seconds; negative once it is gone.
double CpuSeconds(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const size_t close = stat.rfind(')');
  if (close == std::string::npos) return -1;
  std::istringstream fields(stat.substr(close + 2));
  std::string field;
  long long ticks = 0;
  // After the name: the state is field 3; user and system time are fields 14 and 15.
  for (int i = 3; i <= 15 && fields >> field; ++i)
    if (i >= 14) ticks += std::stoll(field);
  if (field.empty() || stat.find(") Z") != std::string::npos) return -1;
  return double(ticks) / double(sysconf(_SC_CLK_TCK));
}

void Sleep(double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }

void BM_WindowCpu(benchmark::State& state, Scene scene) {
  const fs::path program = bench::ProgramPath();
  if (!fs::exists(program)) {
    state.SkipWithError(("no program at " + program.string()).c_str());
    return;
  }
  if (scene == kSettings && std::system("command -v xdotool >/dev/null 2>&1") != 0) {
    state.SkipWithError("no xdotool to press the key that opens the settings");
    return;
  }
  for (auto _ : state) {
    const fs::path data = bench::FolderPastTheTutorial(program);
    VirtualDisplay x;
    double cpu = -1;
    if (!data.empty() && !x.display.empty()) {
      std::vector<std::string> argv = {program.string(), "--data-dir", data.string(), "--size", "540x960"};
      if (scene != kLobby) argv.insert(argv.end(), {"--bot", "1:1.5", "--level", bench::kHeaviestLevel});
      Child game(argv, x.display);
      Sleep(scene == kLobby ? 4 : 8);  // the bot starts the battle after its reaction time
      if (scene == kSettings) {
        const std::string escape = "DISPLAY=" + x.display +
                                   " xdotool search --sync --name 'Times Duel' windowfocus --sync key Escape >/dev/null 2>&1";
        if (std::system(escape.c_str()) != 0) cpu = -2;
        Sleep(1.5);  // the panel coming in
      }
      const double before = cpu == -2 ? -1 : CpuSeconds(game.Pid());
      Sleep(kWallSeconds);
      const double after = CpuSeconds(game.Pid());
      if (before >= 0 && after >= 0) cpu = after - before;
    }
    if (!data.empty()) fs::remove_all(data);
    if (cpu < 0) {
      state.SkipWithError("the window did not run its scene (Xvfb, xdotool and the program's save)");
      return;
    }
    state.SetIterationTime(cpu);
    state.counters["core_percent"] = cpu / kWallSeconds * 100;
  }
}
BENCHMARK_CAPTURE(BM_WindowCpu, Lobby, kLobby)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_WindowCpu, Battle, kBattle)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_WindowCpu, Settings, kSettings)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
BENCHMARK_MAIN();
