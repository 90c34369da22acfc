// Turns wall-clock time into whole 1/60 s game steps.
//
// Game time moves only in whole frames. After a stall (a slow frame, a
// dragged window) the loop catches up with several steps, at most `maxSteps`
// at once; time beyond that is dropped, so the game slows down rather than
// running a burst of frames the player never sees.
#pragma once

namespace voltaris {

class FramePacer {
 public:
  explicit FramePacer(double stepSeconds = 1.0 / 60.0, int maxSteps = 5)
      : step_(stepSeconds), maxSteps_(maxSteps) {}

  /// Adds `elapsedSeconds` of wall time; returns how many steps to run now.
  int advance(double elapsedSeconds);
  /// Seconds until the next step is due (0 when one is due now).
  double untilNext() const { return owed_ >= step_ ? 0 : step_ - owed_; }

 private:
  double step_;
  int maxSteps_;
  double owed_ = 0;
};

}  // namespace voltaris
