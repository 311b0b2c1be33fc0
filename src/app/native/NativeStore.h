#pragma once
#include "app/common/CommandLine.h"
#include "app/common/Host.h"

namespace td {
// The key-value store of the native front ends: one file in --data-dir, or in the default folder.
Host::StoreFactory NativeStoreFactory(const Options& options);
}  // namespace td
