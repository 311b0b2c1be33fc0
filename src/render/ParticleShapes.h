#pragma once
// The shapes particles are drawn with, side by side in one alpha texture: a soft dot, a star and
// a spark's streak, each in a square cell (so u runs 0..1/3, 1/3..2/3, 2/3..1).
#include <cstdint>
#include <vector>

namespace td {

struct ParticleShapes {
  static constexpr int kCell = 64;
  static constexpr int kWidth = kCell * 3, kHeight = kCell;
  // One byte of coverage a texel, rows from the top.
  static std::vector<uint8_t> Build();
};

}  // namespace td
