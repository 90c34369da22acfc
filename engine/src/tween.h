// Tweens: the built-in actions compiled into flat records and stepped without
// virtual calls.
//
// A chain of the built-in kinds (move, scale, rotate, fade, tint, delay and the
// sequence, spawn and repeat-forever containers) is compiled when it starts
// into one run of `TweenOp`s laid out depth first: a container is followed by
// its children, and `size` says how many ops its subtree holds. Stepping walks
// that run with a switch on the kind and does exactly the arithmetic the action
// classes do, in the same order and precision, so a node moves the same on
// either path. Call-backs, blinks, timelines and custom actions are never
// compiled; they stay ordinary actions.
#pragma once

#include <cstdint>
#include <vector>

namespace engine {

class Action;
class Node;

enum class TweenKind : uint8_t {
  MoveTo,
  MoveBy,
  ScaleTo,
  RotateBy,
  FadeTo,
  TintTo,
  Delay,
  Sequence,
  Spawn,
  Repeat
};

struct TweenOp {
  TweenKind kind;
  bool done = false;
  bool stopped = false;        // a spawn's child that has finished
  bool childStarted = false;   // a sequence's current child has been started
  uint32_t size = 1;           // ops in this subtree, itself included
  uint32_t cursor = 0;         // a sequence's current child, as an index into the chain
  float duration = 0;          // seconds; negative for endless ones
  float overshoot = 0;         // a sequence's time left past its end
  double inverseDuration = 0;  // 1 / seconds, 0 for instant ones
  double elapsed = 0;          // seconds since the start of this op
  float from[3] = {0, 0, 0};   // the node's value at the start
  float to[3] = {0, 0, 0};     // end value (or the change, for move-by and rotate-by)
};

/// Collects the ops of one chain. Each built-in action adds itself through
/// `Action::compileTo`; anything else makes `add` fail.
class TweenBuilder {
 public:
  /// Appends `action` and its children; false if some part is not a built-in kind.
  bool add(const Action* action);
  /// A timed op with its end value (or change) in up to three numbers.
  void timed(TweenKind kind, float seconds, float a = 0, float b = 0, float c = 0);
  /// Opens a container; its children are added next, then `close` with the op's index.
  uint32_t open(TweenKind kind);
  void close(uint32_t index, float seconds);

  std::vector<TweenOp> ops;
};

/// Sums of 1/60 s steps land a hair off whole seconds; an action counts as
/// finished within this many seconds of its end, on either path.
inline constexpr double kActionEndTolerance = 1e-5;

/// Rounds a byte blend to the nearest byte, as both paths do.
inline uint8_t lerpByte(uint8_t a, uint8_t b, float t) {
  return uint8_t(float(a) + (float(b) - float(a)) * t + 0.5f);
}

/// Starts the chain whose root is `ops[0]` on `target`.
void tweenStart(TweenOp* ops, Node* target);
/// Steps the chain by `seconds`; `ops[0].done` tells whether it has ended.
void tweenStep(TweenOp* ops, Node* target, float seconds);

}  // namespace engine
