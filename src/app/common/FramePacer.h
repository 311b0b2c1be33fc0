#pragma once
// Keeps a window's loop from starting frames closer together than the display's refresh where
// the swap does not wait for it (a virtual display, vsync off). Each frame's wait is reckoned from
// that frame's own start, and a frame that ends within a hair of its period (its swap waited for
// the display) waits no more, so the loop never drifts out of step with a display that paces it.
// Waits end a little late (the system's timer slack); the pacer learns by how much and wakes that
// much earlier, so that a loop that sleeps keeps its full rate.
namespace td {

class FramePacer {
 public:
  // Waits shorter than this are left out.
  static constexpr double kLeastWaitSeconds = 0.001;

  explicit FramePacer(double periodSeconds) : period_(periodSeconds) {}

  double Period() const { return period_; }
  // When to wake after a frame that started at frameStart, when it is now (seconds on a steady
  // clock): now itself when there is nothing to wait for.
  double WakeTime(double frameStart, double now) const;
  // After a wait for wake that ended at woke.
  void Woke(double wake, double woke);
  double Lateness() const { return lateness_; }

 private:
  double period_;
  double lateness_ = 0;
};

}  // namespace td
