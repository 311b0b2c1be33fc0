#pragma once
// Tests step the game as a 60 Hz display does.
namespace td {
inline constexpr double kFrame = 1.0 / 60;
}  // namespace td
