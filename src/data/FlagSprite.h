#pragma once
// The picture of one opponent flag, by name.
#include <string>

#include "data/Enums.h"

namespace td {

struct FlagSprite {
  td::FlagType FlagType = td::FlagType::Australia;
  std::string Sprite;
};

}  // namespace td
