// The flat tween interpreter; see tween.h. Every step below mirrors the action
// class of the same kind in action.cpp line for line, so both paths produce
// the same numbers to the last bit.
#include "tween.h"

#include <algorithm>

#include "engine/action.h"
#include "engine/node.h"

namespace engine {

// Compiles a chain of actions into one depth-first array of ops, then starts and steps that array
// by index. An action appends itself with timed, or with open and close around its children.
// startOp and stepOp switch on the kind and recurse into containers, while overshootOf tells how
// much of a step a finished op left unused, for the next one to consume. Running state lives in
// the ops themselves, so a chain must be started before it is stepped. Chains without spawns can
// instead be copied by linearize into segments for LinearTween.
bool TweenBuilder::add(const Action* action) {
  return action && action->compileTo(*this);
}

void TweenBuilder::timed(TweenKind kind, float seconds, float a, float b, float c) {
  TweenOp op;
  op.kind = kind;
  op.duration = seconds;
  // Instant ops get 0 to avoid the division; the first step ends them and uses progress 1, so the
  // factor plays no part.
  op.inverseDuration = seconds > 0 ? 1.0 / seconds : 0;
  op.to[0] = a, op.to[1] = b, op.to[2] = c;
  ops.push_back(op);
}

uint32_t TweenBuilder::open(TweenKind kind) {
  TweenOp op;
  op.kind = kind;
  ops.push_back(op);
  // An index rather than a pointer, because adding children may reallocate the vector.
  return uint32_t(ops.size() - 1);
}

void TweenBuilder::close(uint32_t index, float seconds) {
  // Must follow the last child: a container opened at index 2 with three leaves gets 6 - 2 = 4,
  // itself included.
  ops[index].size = uint32_t(ops.size() - index);
  ops[index].duration = seconds;
}

namespace {

void startOp(TweenOp* ops, uint32_t i, Node* node);
void stepOp(TweenOp* ops, uint32_t i, Node* node, float seconds);

float overshootOf(const TweenOp* ops, uint32_t i) {
  const TweenOp& op = ops[i];
  switch (op.kind) {
    case TweenKind::Sequence:
      return op.overshoot;
    case TweenKind::Spawn: {
      float least = 0;
      bool first = true;
      for (uint32_t c = i + 1; c < i + op.size; c += ops[c].size) {
        // The first child's value replaces the initial 0, which min would otherwise keep; children
        // leaving 0.3 and 0.1 give 0.1.
        least = first ? overshootOf(ops, c) : std::min(least, overshootOf(ops, c));
        first = false;
      }
      return least;
    }
    case TweenKind::Repeat:
      return 0;
    default: {
      const double over = op.elapsed - op.duration;
      return over > kActionEndTolerance ? float(over) : 0.0f;
    }
  }
}

void startOp(TweenOp* ops, uint32_t i, Node* node) {
  TweenOp& op = ops[i];
  op.done = false;
  op.elapsed = 0;
  switch (op.kind) {
    case TweenKind::Sequence:
      op.cursor = i + 1;
      op.childStarted = false;
      op.overshoot = 0;
      op.done = op.size == 1;
      break;
    case TweenKind::Spawn:
      // Flags left from an earlier round would make stepSpawn skip these children after a repeat.
      for (uint32_t c = i + 1; c < i + op.size; c += ops[c].size) ops[c].stopped = false;
      for (uint32_t c = i + 1; c < i + op.size; c += ops[c].size) startOp(ops, c, node);
      op.done = op.size == 1;
      break;
    case TweenKind::Repeat:
      startOp(ops, i + 1, node);
      break;
    default:
      captureFrom(op.kind, node, op.from);
      break;
  }
}

void stepSequence(TweenOp* ops, uint32_t i, Node* node, float seconds) {
  TweenOp& op = ops[i];
  const uint32_t end = i + op.size;
  float remaining = seconds;
  while (op.cursor < end) {
    const uint32_t current = op.cursor;
    if (!op.childStarted) {
      // Started only when its turn comes, so it captures the value its predecessors left on the
      // node.
      startOp(ops, current, node);
      op.childStarted = true;
    }
    stepOp(ops, current, node, remaining);
    if (!ops[current].done) return;
    // With children of 0.1 s and 0.2 s and a step of 0.15, the second starts in this same call and
    // receives 0.05.
    remaining = overshootOf(ops, current);
    op.cursor = current + ops[current].size;
    op.childStarted = false;
    op.done = op.cursor >= end;
    // As in Sequence::step: a child that ends exactly on the step leaves
    // nothing over, and the next one (unless instant) begins next frame.
    if (remaining <= 0 && op.cursor < end && ops[op.cursor].duration != 0) break;
  }
  op.overshoot = op.cursor >= end ? remaining : 0;
}

void stepSpawn(TweenOp* ops, uint32_t i, Node* node, float seconds) {
  TweenOp& op = ops[i];
  bool allStopped = true;
  for (uint32_t c = i + 1; c < i + op.size; c += ops[c].size) {
    // Stepping a finished child again would rewrite its end value until the slowest one ends.
    if (ops[c].stopped) continue;
    stepOp(ops, c, node, seconds);
    if (ops[c].done)
      ops[c].stopped = true;
    else
      allStopped = false;
  }
  op.done = allStopped;
}

void stepRepeat(TweenOp* ops, uint32_t i, Node* node, float seconds) {
  const uint32_t inner = i + 1;
  stepOp(ops, inner, node, seconds);
  while (ops[inner].done) {
    const float left = overshootOf(ops, inner);
    startOp(ops, inner, node);
    // Stops when nothing is left, when the body has no length and would spin for ever, or when no
    // time was used up. A 0.1 s leaf stepped by 0.25 leaves 0.15, then 0.05, and the third round
    // stays 0.05 s in.
    if (left <= 0 || ops[inner].duration <= 0 || left >= seconds) break;
    stepOp(ops, inner, node, left);
  }
}

void stepOp(TweenOp* ops, uint32_t i, Node* node, float seconds) {
  TweenOp& op = ops[i];
  switch (op.kind) {
    case TweenKind::Sequence:
      return stepSequence(ops, i, node, seconds);
    case TweenKind::Spawn:
      return stepSpawn(ops, i, node, seconds);
    case TweenKind::Repeat:
      return stepRepeat(ops, i, node, seconds);
    default: {
      op.elapsed += seconds;
      const bool done = op.elapsed >= op.duration - kActionEndTolerance;
      op.done = done;
      applyAt(op.kind, op.from, op.to, node, done ? 1.0f : float(op.elapsed * op.inverseDuration));
    }
  }
}

// Adds the leaves of the sequence (or leaf) at `i`; false if something in it
// is not a timed leaf or a non-empty sequence.
bool flatten(const std::vector<TweenOp>& tree, uint32_t i, std::vector<TweenSegment>& out) {
  const TweenOp& op = tree[i];
  if (op.kind == TweenKind::Spawn || op.kind == TweenKind::Repeat) return false;
  if (op.kind != TweenKind::Sequence) {
    out.push_back({op.kind, op.duration, op.inverseDuration, {op.to[0], op.to[1], op.to[2]}, 0});
    return true;
  }
  if (op.size == 1) return false;  // an empty sequence passes time through; the tree keeps that exact
  for (uint32_t c = i + 1; c < i + op.size; c += tree[c].size) {
    if (!flatten(tree, c, out)) return false;
    const uint32_t next = c + tree[c].size;
    // back() is the last leaf of child c, so in A, (B, C), D the gate of C is D's length, and that
    // of A is the inner sequence's length, not B's.
    if (next < i + op.size) out.back().gate = tree[next].duration;
  }
  return true;
}

}  // namespace

bool linearize(const std::vector<TweenOp>& tree, std::vector<TweenSegment>& segments, LinearTween& state) {
  if (tree.empty()) return false;
  const bool loop = tree[0].kind == TweenKind::Repeat;
  const uint32_t body = loop ? 1 : 0;
  std::vector<TweenSegment> found;
  // Collected aside, so a tree rejected half-way leaves both outputs untouched.
  if (!flatten(tree, body, found)) return false;
  state = {};
  state.loop = loop;
  state.eager = tree[body].kind != TweenKind::Sequence;
  state.total = tree[body].duration;
  segments.insert(segments.end(), found.begin(), found.end());
  return true;
}

void LinearTween::start(const TweenSegment* segments, Node* target) {
  current = 0;
  done = false;
  elapsed = 0;
  started = eager;
  if (eager) captureFrom(segments[0].kind, target, from);
}

void tweenStart(TweenOp* ops, Node* target) {
  startOp(ops, 0, target);
}

void tweenStep(TweenOp* ops, Node* target, float seconds) {
  stepOp(ops, 0, target, seconds);
}

}  // namespace engine
