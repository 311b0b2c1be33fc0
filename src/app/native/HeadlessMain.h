#pragma once
#include "app/common/CommandLine.h"

namespace td {
// Reads driver commands from standard input until quit or its end; returns the exit code.
int RunHeadless(const Options& options);
}  // namespace td
