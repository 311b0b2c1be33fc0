#pragma once
#include "app/common/CommandLine.h"

namespace td {
class Engine;
// Gives the engine its key-value store: one file in --data-dir, or in the default data folder.
void UseNativeStore(Engine& engine, const Options& options);
}  // namespace td
