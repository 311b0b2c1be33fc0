#pragma once
// Reading the tuning file given with --config: only a plain file of a tuning file's size is read,
// so that a folder, a device or a named pipe given by mistake is named instead of hanging the start
// or filling the memory.
#include <string>

namespace td {

// Far beyond any tuning file, which is a few kilobytes.
inline constexpr long kMaxConfigFileBytes = 1 << 20;

// The whole file in text, or false with problem saying what the path is instead ("is a folder,
// not a file") or why it cannot be read.
bool ReadConfigFile(const std::string& path, std::string& text, std::string& problem);

}  // namespace td
