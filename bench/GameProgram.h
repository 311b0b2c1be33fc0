#pragma once
// What the whole-process benchmarks share: the game program they run, TD_TIMESDUEL when set (to
// measure another build with the same benchmark), else the one built beside them; and a data
// folder whose save is past the tutorial battle, so that a window opens on the lobby.
#include <cstdlib>
#include <filesystem>
#include <string>

namespace bench {

// The level whose battles give the renderer the most to draw: 23.7 k triangles a frame, where the
// others show 17 k to 21 k (window profiles of each level's battle at 1080 x 1920).
inline constexpr const char* kHeaviestLevel = "Military";

inline std::filesystem::path ProgramPath() {
  if (const char* p = std::getenv("TD_TIMESDUEL"); p && *p) return p;
  return std::filesystem::read_symlink("/proc/self/exe").parent_path() / ".." / "src" / "app" / "native" / "timesduel";
}

inline std::string Quoted(const std::filesystem::path& p) { return "'" + p.string() + "'"; }

// A new folder under /tmp with the tutorial played in it by the headless driver; empty when that
// failed. The caller removes it.
inline std::filesystem::path FolderPastTheTutorial(const std::filesystem::path& program) {
  char folder[] = "/tmp/td-bench-XXXXXX";
  if (!mkdtemp(folder)) return {};
  const std::string play = "printf 'tick 120\\nquit\\n' | " + Quoted(program) + " --headless --data-dir '" + folder +
                           "' --seed 3 --bot 1:0.2 >/dev/null 2>&1";
  if (std::system(play.c_str()) != 0) {
    std::filesystem::remove_all(folder);
    return {};
  }
  return folder;
}

}  // namespace bench
