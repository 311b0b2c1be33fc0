#pragma once
// Frame times of a --profile-frames run: the whole frame (update, draw, and the wait for the
// GPU), the game thread's work in it (all but the wait), and the CPU time spent working out its
// draw calls. The work is what a frame of the game costs whatever the GPU, or a software
// renderer on a loaded machine, takes to draw it.
#include <string>
#include <vector>

namespace td {

struct GlFrameStats;

class FrameProfile {
 public:
  explicit FrameProfile(int frames) : wanted_(frames) {
    frames_.reserve(static_cast<size_t>(frames > 0 ? frames : 0));
    builds_.reserve(frames_.capacity());
    work_.reserve(frames_.capacity());
  }
  bool Done() const { return wanted_ > 0 && static_cast<int>(frames_.size()) >= wanted_; }
  void AddBuild(double seconds) { pendingBuild_ = seconds; }
  void DiscardBuild() { pendingBuild_ = -1; }
  void AddFrame(double seconds, double workSeconds, int width, int height, const GlFrameStats& stats);
  // One JSON line: sizes, draw calls, and median, 90th and 99th percentile and worst times in
  // milliseconds.
  std::string Report() const;

 private:
  int wanted_;
  std::vector<double> frames_, builds_, work_;
  double pendingBuild_ = -1;
  int width_ = 0, height_ = 0, drawCalls_ = 0;
  long long triangles_ = 0;
};

}  // namespace td
