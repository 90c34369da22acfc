// Steps the director headless, with touches and keys given at chosen frames.
//
// Frame numbers are the director's frame count: an event "at frame n" is
// delivered just before frame n is stepped, so what it starts is seen by
// frame n itself. Every scene test drives the game through this.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "engine/math.h"

namespace engine {

class HeadlessRunner {
 public:
  HeadlessRunner& touchDown(uint64_t frame, Vec2 location);
  HeadlessRunner& touchMove(uint64_t frame, Vec2 location);
  HeadlessRunner& touchUp(uint64_t frame, Vec2 location);
  /// A finger from `from` to `to`, moving in `steps` frames, released after.
  HeadlessRunner& drag(uint64_t frame, Vec2 from, Vec2 to, int steps);
  /// A key pressed and released before frame `frame`.
  HeadlessRunner& key(uint64_t frame, int keyCode);
  /// Runs `call` just before frame `frame` (after its input).
  HeadlessRunner& at(uint64_t frame, std::function<void()> call);

  /// Steps `frames` frames. Stops early when the director is ending.
  void run(uint64_t frames);
  /// Steps until `done` holds (checked after each frame) or `limit` frames pass;
  /// returns whether it held.
  bool runUntil(const std::function<bool()>& done, uint64_t limit);

 private:
  void deliver(uint64_t frame);
  std::multimap<uint64_t, std::function<void()>> events_;
};

}  // namespace engine
