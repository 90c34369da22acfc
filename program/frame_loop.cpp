// The shared pass of the frame loop; see frame_loop.h.
#include "frame_loop.h"

#include <algorithm>

#include "engine/scene.h"

namespace voltaris {

FrameLoop::Pass FrameLoop::pass(double elapsedSeconds) {
  engine::Director& director = engine::Director::instance();
  session_.flush();
  if (frameLimit_ && director.frameCount() >= *frameLimit_) return Pass::Done;
  int steps = pacer_.advance(elapsedSeconds);
  if (!director.isAnimating()) return Pass::Background;
  if (steps == 0) return Pass::Waiting;
  steps = sandbox_.stepsToRun(steps);
  if (frameLimit_) steps = int(std::min<uint64_t>(uint64_t(steps), *frameLimit_ - director.frameCount()));
  if (steps == 0) {
    // Paused: the same frame again, with the outlines as they are now.
    if (engine::Scene* shown = director.runningScene()) renderer_.render(*shown);
    return Pass::Drawn;
  }
  // Only the last of several catch-up steps is drawn; the player sees that one.
  for (int i = 0; i < steps && !director.isEnding(); ++i) {
    session_.beforeStep();
    if (!director.isAnimating()) break;
    director.setRenderer(i + 1 == steps ? &renderer_ : nullptr);
    director.step();
  }
  director.setRenderer(nullptr);
  session_.flush();
  return Pass::Drawn;
}

}  // namespace voltaris
