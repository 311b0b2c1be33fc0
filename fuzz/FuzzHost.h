#pragma once
// One headless game per fuzzing process, built on first use and kept: building the scene costs
// far more than one input, and what a long session piles up is part of what is being tested.
#include <memory>
#include <string>

#include "app/common/Host.h"

namespace td::fuzz {

class FuzzHost {
 public:
  // The game on a store in memory that holds saveDocument (none: a first start), run to its
  // lobby when the document has the tutorial done. The log is silent.
  static Host& Get(const std::string& saveDocument = {});

  // A save of a player well into the game, taken from a long bot session.
  static const std::string& WellPlayedSave();

  // Calls abort with the reason on standard error: what the fuzzer reports as a crash.
  [[noreturn]] static void Broken(const std::string& why);
};

}  // namespace td::fuzz
