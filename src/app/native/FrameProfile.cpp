/*
 * Gathers frame times in seconds and reports them as one JSON line in milliseconds. A build time
 * waits in pendingBuild_ until AddFrame files it with that frame's whole and work times, or
 * DiscardBuild drops it for an unmeasured frame. Report summarises sorted copies, so the stored
 * order still gives each slow frame its place in the run.
 */
#include "app/native/FrameProfile.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "render/gl/GlRenderer.h"

namespace td {

namespace {
nlohmann::json Summary(std::vector<double> v) {
  if (v.empty()) return nullptr;
  std::sort(v.begin(), v.end());
  // Nearest rank: q scales the last index and + 0.5 rounds it. Ten values at q = 0.9 give 8.1 +
  // 0.5, so index 8, the second largest.
  auto at = [&](double q) { return v[std::min(v.size() - 1, static_cast<size_t>(q * (v.size() - 1) + 0.5))] * 1000; };
  return {{"median", at(0.5)}, {"p90", at(0.9)}, {"p99", at(0.99)}, {"max", v.back() * 1000}};
}

// The frames slowest by `by` (the whole frame, or the game thread's work), each with its place in
// the run and both times, so that a hitch can be traced to its moment.
nlohmann::json Slowest(const std::vector<double>& by, const std::vector<double>& frames, const std::vector<double>& work) {
  constexpr size_t kShown = 5;
  std::vector<size_t> order(by.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  const size_t n = std::min(kShown, order.size());
  std::partial_sort(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(n), order.end(),
                    [&](size_t a, size_t b) { return by[a] > by[b]; });
  nlohmann::json out = nlohmann::json::array();
  for (size_t k = 0; k < n; ++k) out.push_back({{"frame", order[k]}, {"ms", frames[order[k]] * 1000}, {"workMs", work[order[k]] * 1000}});
  return out;
}
}  // namespace

void FrameProfile::AddFrame(double seconds, double workSeconds, int width, int height, const GlFrameStats& stats) {
  frames_.push_back(seconds);
  work_.push_back(workSeconds);
  // A negative value means no build was timed for this frame, so builds_ may be shorter than
  // frames_.
  if (pendingBuild_ >= 0) builds_.push_back(pendingBuild_);
  pendingBuild_ = -1;
  width_ = width;
  height_ = height;
  drawCalls_ = stats.drawCalls;
  triangles_ = stats.triangles;
}

std::string FrameProfile::Report() const {
  nlohmann::json r = {{"frames", frames_.size()}, {"width", width_},          {"height", height_},
                      {"drawCalls", drawCalls_},  {"triangles", triangles_}, {"frameMs", Summary(frames_)},
                      {"workMs", Summary(work_)},  {"buildMs", Summary(builds_)},
                      {"slowest", Slowest(frames_, frames_, work_)},
                      {"slowestWork", Slowest(work_, frames_, work_)}};
  return r.dump();
}

}  // namespace td
