// Frame timing for --frame-times; see frame_times.h.
#include "frame_times.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace voltaris {
namespace {
// Collects the seconds each frame spent in its three parts and turns them into a text report. The
// parts sit in parallel vectors, where one index is one frame, so add() must grow all three
// together; the late count and the longest frame rely on that.
constexpr double kFrameBudget = 1.0 / 60.0;

std::string milliseconds(double seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f ms", seconds * 1000);
  return text;
}
}  // namespace

void FrameTimes::add(double update, double draw, double present) {
  update_.push_back(update);
  draw_.push_back(draw);
  present_.push_back(present);
}

std::size_t FrameTimes::lateCount() const {
  std::size_t late = 0;
  // The comparison adds 1 or 0; a frame exactly on the budget is not late.
  for (std::size_t i = 0; i < update_.size(); ++i) late += update_[i] + draw_[i] + present_[i] > kFrameBudget;
  return late;
}

// Takes a copy because nth_element reorders it. For five values and a share of 0.5, the rank is
// ceil(2.5) = 3, so index 2; a share of 0 is raised to rank 1, the smallest value.
double FrameTimes::percentile(std::vector<double> values, double share) {
  if (values.empty()) return 0;
  const double rank = std::ceil(std::clamp(share, 0.0, 1.0) * double(values.size()));
  const std::size_t index = std::size_t(std::max(rank, 1.0)) - 1;
  std::nth_element(values.begin(), values.begin() + std::ptrdiff_t(index), values.end());
  return values[index];
}

std::string FrameTimes::summary() const {
  double longest = 0;
  for (std::size_t i = 0; i < update_.size(); ++i)
    longest = std::max(longest, update_[i] + draw_[i] + present_[i]);
  std::string text = "voltaris: frame times: " + std::to_string(count()) + " frames, " +
                     std::to_string(lateCount()) + " over " + milliseconds(kFrameBudget) + " (longest " +
                     milliseconds(longest) + ")\n";
  const struct {
    const char* name;
    const std::vector<double>& values;
  } parts[] = {{"update", update_}, {"draw", draw_}, {"present", present_}};
  for (const auto& part : parts) {
    text += std::string("voltaris: ") + part.name + ": 50th percentile " +
            milliseconds(percentile(part.values, 0.5)) + ", 99th " +
            milliseconds(percentile(part.values, 0.99)) + "\n";
  }
  return text;
}

}  // namespace voltaris
