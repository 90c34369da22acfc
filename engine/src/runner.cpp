// The headless frame runner; see runner.h.
#include "engine/runner.h"

#include "engine/director.h"

namespace engine {

// Plays scripted input into the director without a window. Touches, drags and keys all become
// callbacks queued by frame number through at(), and the run loop delivers a frame's callbacks
// just before stepping the director. Frames are matched exactly against the director's own count,
// so a call must be queued before its frame comes up.
HeadlessRunner& HeadlessRunner::touchDown(uint64_t frame, Vec2 location) {
  return at(frame, [location] { Director::instance().events().touchBegan(location); });
}

HeadlessRunner& HeadlessRunner::touchMove(uint64_t frame, Vec2 location) {
  return at(frame, [location] { Director::instance().events().touchMoved(location); });
}

HeadlessRunner& HeadlessRunner::touchUp(uint64_t frame, Vec2 location) {
  return at(frame, [location] { Director::instance().events().touchEnded(location); });
}

// Takes steps + 2 frames. From (0, 0) to (100, 0) at frame 10 with 4 steps: down at 10, moves to x
// = 25, 50, 75, 100 at 11 to 14, up at 15.
HeadlessRunner& HeadlessRunner::drag(uint64_t frame, Vec2 from, Vec2 to, int steps) {
  if (steps < 1) steps = 1;
  touchDown(frame, from);
  for (int i = 1; i <= steps; ++i)
    touchMove(frame + uint64_t(i), from + (to - from) * (float(i) / float(steps)));
  return touchUp(frame + uint64_t(steps) + 1, to);
}

HeadlessRunner& HeadlessRunner::key(uint64_t frame, int keyCode) {
  return at(frame, [keyCode] {
    Director::instance().events().keyPressed(keyCode);
    Director::instance().events().keyReleased(keyCode);
  });
}

HeadlessRunner& HeadlessRunner::at(uint64_t frame, std::function<void()> call) {
  events_.emplace(frame, std::move(call));
  return *this;
}

void HeadlessRunner::deliver(uint64_t frame) {
  auto range = events_.equal_range(frame);
  std::vector<std::function<void()>> calls;
  // Calls are moved out and erased before any runs, so a callback may queue more events without
  // disturbing this loop.
  for (auto it = range.first; it != range.second; ++it) calls.push_back(std::move(it->second));
  events_.erase(range.first, range.second);
  for (auto& call : calls) call();
}

void HeadlessRunner::run(uint64_t frames) {
  runUntil([] { return false; }, frames);
}

// The condition is tested after each step, so at least one frame runs before it can succeed. False
// means the limit was reached or the director is ending.
bool HeadlessRunner::runUntil(const std::function<bool()>& done, uint64_t limit) {
  auto& director = Director::instance();
  for (uint64_t i = 0; i < limit; ++i) {
    if (director.isEnding()) return false;
    deliver(director.frameCount() + 1);
    director.step();
    if (done()) return true;
  }
  return false;
}

}  // namespace engine
