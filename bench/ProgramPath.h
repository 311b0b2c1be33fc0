#pragma once
// The game program the whole-process benchmarks run: TD_TIMESDUEL when set (to measure another
// build with the same benchmark), else the one built beside them.
#include <cstdlib>
#include <filesystem>

namespace bench {

inline std::filesystem::path ProgramPath() {
  if (const char* p = std::getenv("TD_TIMESDUEL"); p && *p) return p;
  return std::filesystem::read_symlink("/proc/self/exe").parent_path() / ".." / "src" / "app" / "native" / "timesduel";
}

}  // namespace bench
