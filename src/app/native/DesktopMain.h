#pragma once
#include "app/common/CommandLine.h"

namespace td {
// Opens the game window and runs it until it closes; returns the exit code.
int RunDesktop(const Options& options);
}  // namespace td
