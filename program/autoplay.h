// The autoplayer: a bot that plays the battle as a person would, through the
// same touch input a finger gives, so a recording of it replays the game
// exactly without it. It drags along the hint path cell by cell (now and then
// in reverse), now and then takes the item car instead, taps resting cars in
// the finisher window, and answers the battle's question. It reads the board
// through the game's state and never reaches past the input.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <random>

#include "engine/math.h"
#include "input_record.h"

namespace voltaris {

class Autoplayer {
 public:
  explicit Autoplayer(uint32_t seed) : random_(seed) {}

  /// The input to deliver before director frame `frame`, if any (at most one
  /// per frame, as a finger moves).
  std::optional<InputEvent> next(uint64_t frame);

 private:
  void plan();
  void planDrag();
  void planTap(engine::Vec2 point);
  bool chance(int oneIn) { return std::uniform_int_distribution<int>(1, oneIn)(random_) == 1; }
  int between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

  struct Step {
    InputKind kind;
    engine::Vec2 location;
  };
  std::mt19937 random_;
  std::deque<Step> steps_;  // what the finger does next, one per frame
  int wait_ = 0;            // frames to think before the next move
  bool answered_ = false;
  bool thought_ = false;  // has looked at the hint in play
};

}  // namespace voltaris
