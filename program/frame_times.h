// The time each frame of a window took, kept for --frame-times.
//
// A frame is one pass of the window's loop that drew: the game steps it ran
// (the update), drawing the last of them, and presenting the picture. It is
// late when the three together take longer than a 60 Hz display waits for
// the next picture. Waiting for the next step is not counted: that time is
// the frame's to spare.
#pragma once

#include <string>
#include <vector>

namespace voltaris {

class FrameTimes {
 public:
  /// One frame's parts, in seconds.
  void add(double update, double draw, double present);
  std::size_t count() const { return update_.size(); }
  /// Frames whose parts took longer than 1/60 s together.
  std::size_t lateCount() const;
  /// The `voltaris:` lines printed at the end of the run: the frames, how
  /// many were late and the longest, then the 50th and 99th percentile of
  /// each part in milliseconds.
  std::string summary() const;

  /// The value below which `share` (0 to 1) of `values` lie (nearest rank).
  static double percentile(std::vector<double> values, double share);

 private:
  std::vector<double> update_, draw_, present_;
};

}  // namespace voltaris
