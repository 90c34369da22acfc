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
//
// Most chains are simpler still: one timed action, or sequences of them,
// perhaps repeated for ever. Those are `linearize`d into a plain list of
// segments stepped by `LinearTween::step`, a loop over the list.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/node.h"

namespace engine {

class Action;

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

/// One timed step of a linear chain.
struct TweenSegment {
  TweenKind kind;
  float duration;          // seconds
  double inverseDuration;  // 1 / seconds, 0 for instant ones
  float to[3];             // end value (or the change, for move-by and rotate-by)
  // When this segment ends exactly on a step, the next one waits for the next
  // frame unless this is 0: the length of the sequence part that follows it
  // at the level where it follows (a sequence looks only at its next child).
  float gate;
};

/// The running state of a linear chain (its segments live elsewhere).
struct LinearTween {
  uint32_t current = 0;  // the running segment
  bool started = false;  // the current segment has taken its start value
  bool loop = false;     // repeats for ever
  bool eager = false;    // a lone segment: it takes its start value when (re)started, not when first stepped
  bool done = false;
  float total = 0;     // seconds of one round
  double elapsed = 0;  // seconds into the current segment
  float from[3] = {0, 0, 0};

  /// Starts the chain (a lone segment takes its start value now).
  void start(const TweenSegment* segments, Node* target);
  /// Advances by `seconds`; true (and `done`) once it has ended.
  bool step(const TweenSegment* segments, uint32_t count, Node* target, float seconds);
};

/// Turns a compiled tree into segments when it is one timed action or
/// sequences of them, optionally repeated for ever at the root; false (and
/// nothing added) otherwise.
bool linearize(const std::vector<TweenOp>& tree, std::vector<TweenSegment>& segments, LinearTween& state);

/// Starts the chain whose root is `ops[0]` on `target`.
void tweenStart(TweenOp* ops, Node* target);
/// Steps the chain by `seconds`; `ops[0].done` tells whether it has ended.
void tweenStep(TweenOp* ops, Node* target, float seconds);

// --- inline so the manager's loop over chains runs without calls ---

// Takes the node's current value of the property a timed kind changes.
inline void captureFrom(TweenKind kind, Node* node, float* from) {
  switch (kind) {
    case TweenKind::MoveTo:
    case TweenKind::MoveBy:
      from[0] = node->position().x;
      from[1] = node->position().y;
      break;
    case TweenKind::ScaleTo:
      from[0] = node->scaleX();
      from[1] = node->scaleY();
      break;
    case TweenKind::RotateBy:
      from[0] = node->rotation();
      break;
    case TweenKind::FadeTo:
      from[0] = node->opacity();
      break;
    case TweenKind::TintTo:
      from[0] = node->color().r;
      from[1] = node->color().g;
      from[2] = node->color().b;
      break;
    default:
      break;
  }
}

// Applies a timed kind at progress `t` (0 at its start, 1 at its end).
inline void applyAt(TweenKind kind, const float* from, const float* to, Node* node, float t) {
  switch (kind) {
    case TweenKind::MoveTo: {
      const Vec2 a{from[0], from[1]}, b{to[0], to[1]};
      node->setPosition(a + (b - a) * t);
      break;
    }
    case TweenKind::MoveBy: {
      const Vec2 a{from[0], from[1]}, delta{to[0], to[1]};
      node->setPosition(a + delta * t);
      break;
    }
    case TweenKind::ScaleTo:
      node->setScale(from[0] + (to[0] - from[0]) * t, from[1] + (to[1] - from[1]) * t);
      break;
    case TweenKind::RotateBy:
      node->setRotation(from[0] + to[0] * t);
      break;
    // Byte values are held as exact whole floats, so this is `lerpByte`
    // without the round trip through a byte.
    case TweenKind::FadeTo:
      node->setOpacity(uint8_t(from[0] + (to[0] - from[0]) * t + 0.5f));
      break;
    case TweenKind::TintTo:
      node->setColor({uint8_t(from[0] + (to[0] - from[0]) * t + 0.5f),
                      uint8_t(from[1] + (to[1] - from[1]) * t + 0.5f),
                      uint8_t(from[2] + (to[2] - from[2]) * t + 0.5f)});
      break;
    default:
      break;
  }
}

// The same steps as a sequence (of sequences) of timed actions inside a
// repeat: see Sequence::step and RepeatForever::step.
inline bool LinearTween::step(const TweenSegment* segments, uint32_t count, Node* target, float seconds) {
  float remaining = seconds;
  for (;;) {
    const TweenSegment& segment = segments[current];
    if (!started) {
      captureFrom(segment.kind, target, from);
      elapsed = 0;
      started = true;
    }
    elapsed += remaining;
    const bool ended = elapsed >= segment.duration - kActionEndTolerance;
    applyAt(segment.kind, from, segment.to, target, ended ? 1.0f : float(elapsed * segment.inverseDuration));
    if (!ended) return false;
    const double over = elapsed - segment.duration;
    const float left = over > kActionEndTolerance ? float(over) : 0.0f;
    started = false;
    if (++current < count) {
      if (left <= 0 && segment.gate != 0) return false;  // the next one begins next frame
      remaining = left;
      continue;
    }
    if (!loop) {
      done = true;
      return true;
    }
    // A new round: a lone segment takes its start value at once, a sequence's
    // first segment when it is first stepped.
    current = 0;
    elapsed = 0;
    if (eager) {
      captureFrom(segments[0].kind, target, from);
      started = true;
    }
    if (left <= 0 || total <= 0 || left >= seconds) return false;
    remaining = left;
  }
}

}  // namespace engine
