// Frame pacing; see frame_pacer.h.
#include "frame_pacer.h"

namespace voltaris {

int FramePacer::advance(double elapsedSeconds) {
  if (elapsedSeconds > 0) owed_ += elapsedSeconds;
  // A display refresh is never exactly 1/60 s: within a tenth of a frame
  // counts as due, so a 60 Hz display steps once per refresh, not 0 then 2.
  int steps = int((owed_ + step_ * 0.1) / step_);
  if (steps > maxSteps_) {
    owed_ = 0;
    return maxSteps_;
  }
  owed_ -= steps * step_;
  return steps;
}

}  // namespace voltaris
