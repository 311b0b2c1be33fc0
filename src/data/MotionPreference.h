#pragma once
// Whether the game keeps its motion down: the player's "Reduce motion" switch, or the system's own
// preference (a browser's prefers-reduced-motion). Effects read it as they start (camera shake,
// pulses, particles, slides); no game timing depends on it.
namespace td {

struct MotionPreference {
  bool reduceSwitch = false;  // the player's, kept in the store
  bool systemReduces = false;  // the front end's, never stored

  bool Reduced() const { return reduceSwitch || systemReduces; }
};

}  // namespace td
