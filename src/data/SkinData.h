#pragma once
// A collectable skin: its shown name and the names of its two pictures.
#include <string>

#include "data/Enums.h"

namespace td {

struct SkinData {
  td::SkinType SkinType = td::SkinType::Sniper;
  std::string SkinName;
  std::string Sprite_owned;
  std::string Sprite_locked;
};

}  // namespace td
