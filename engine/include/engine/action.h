// Actions: changes of a node over time, stepped in phase 1 of every frame.
//
// Durations are seconds of game time (a frame is 1/60 s). An action is made
// with its `create` function (autoreleased) and started with
// `Node::runAction`, which keeps it alive until it is done or stopped.
// Containers (sequence, repeat) carry the time left over past the end of one
// action into the next, so a sequence of timed actions never drifts.
#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

#include "engine/math.h"
#include "engine/ref.h"

namespace engine {

class Node;
class TweenBuilder;

class Action : public RefCounted {
 public:
  /// Binds the action to its node and resets its progress. Containers call it
  /// again each time they restart a child.
  virtual void start(Node* target) {
    target_ = target;
    done_ = false;
  }
  /// Advances the action by `seconds`.
  virtual void step(float seconds) = 0;
  /// True once the action has reached its end (never for endless ones).
  bool isDone() const { return done_; }
  /// Called once when the action finishes or is stopped.
  virtual void stop() {}
  /// Seconds of the last step that went past the action's end.
  virtual float overshoot() const { return 0; }
  /// Total length in seconds; negative for endless actions.
  virtual float duration() const = 0;

  Node* target() const { return target_; }
  void setTag(int tag) { tag_ = tag; }
  int tag() const { return tag_; }

 protected:
  /// Subclasses mark their end here; `start` clears it.
  void setDone(bool done) { done_ = done; }
  /// Keeps the node alive until the end of the frame. Actions call it before
  /// running outside code, which may remove or destroy the node while the
  /// action (or the container it is in) still has work to do on it.
  void holdTargetForThisFrame();
  /// Describes this action to the flat tween store; false (the default) keeps
  /// it on the general path. Only the built-in kinds say yes, and only for
  /// their own exact type, so a subclass with its own behaviour is never
  /// flattened.
  virtual bool compileTo(TweenBuilder&) const { return false; }

 private:
  friend class ActionManager;
  friend class TweenBuilder;
  Node* target_ = nullptr;
  int tag_ = -1;
  bool done_ = false;
  // The manager's handle of the latest run: a slot and its generation, so a
  // stale handle of a finished run never reaches a newer one in the same slot.
  uint32_t slot_ = 0;
  uint32_t generation_ = 0;
  uint32_t runs_ = 0;  // runs of this object the manager holds
};

/// An action of fixed length whose effect depends on progress 0..1.
class TimedAction : public Action {
 public:
  explicit TimedAction(float seconds)
      : duration_(seconds < 0 ? 0 : seconds), inverseDuration_(duration_ > 0 ? 1.0 / duration_ : 0) {}
  void start(Node* target) override;
  void step(float seconds) override;
  float overshoot() const override;
  float duration() const override { return duration_; }

 protected:
  /// Applies the effect at progress `t` (0 at the start, 1 at the end).
  virtual void update(float t) = 0;

 private:
  float duration_;
  double inverseDuration_;
  double elapsed_ = 0;
};

class MoveTo : public TimedAction {
 public:
  static MoveTo* create(float seconds, Vec2 destination);
  MoveTo(float seconds, Vec2 destination) : TimedAction(seconds), to_(destination) {}
  void start(Node* target) override;

 protected:
  bool compileTo(TweenBuilder& out) const override;
  void update(float t) override;

 private:
  Vec2 from_, to_;
};

class MoveBy : public TimedAction {
 public:
  static MoveBy* create(float seconds, Vec2 delta);
  MoveBy(float seconds, Vec2 delta) : TimedAction(seconds), delta_(delta) {}
  void start(Node* target) override;

 protected:
  bool compileTo(TweenBuilder& out) const override;
  void update(float t) override;

 private:
  Vec2 from_, delta_;
};

class ScaleTo : public TimedAction {
 public:
  static ScaleTo* create(float seconds, float scale);
  static ScaleTo* create(float seconds, float scaleX, float scaleY);
  ScaleTo(float seconds, float sx, float sy) : TimedAction(seconds), toX_(sx), toY_(sy) {}
  void start(Node* target) override;

 protected:
  bool compileTo(TweenBuilder& out) const override;
  void update(float t) override;

 private:
  float fromX_ = 1, fromY_ = 1, toX_, toY_;
};

class RotateBy : public TimedAction {
 public:
  /// Turns by `degrees` clockwise.
  static RotateBy* create(float seconds, float degrees);
  RotateBy(float seconds, float degrees) : TimedAction(seconds), delta_(degrees) {}
  void start(Node* target) override;

 protected:
  bool compileTo(TweenBuilder& out) const override;
  void update(float t) override;

 private:
  float from_ = 0, delta_;
};

class FadeTo : public TimedAction {
 public:
  static FadeTo* create(float seconds, uint8_t opacity);
  FadeTo(float seconds, uint8_t opacity) : TimedAction(seconds), to_(opacity) {}
  void start(Node* target) override;

 protected:
  bool compileTo(TweenBuilder& out) const override;
  void update(float t) override;

 private:
  uint8_t from_ = 255, to_;
};

class TintTo : public TimedAction {
 public:
  static TintTo* create(float seconds, Color3 color);
  TintTo(float seconds, Color3 color) : TimedAction(seconds), to_(color) {}
  void start(Node* target) override;

 protected:
  bool compileTo(TweenBuilder& out) const override;
  void update(float t) override;

 private:
  Color3 from_, to_;
};

/// Flips visibility `times` times over the duration; restores it when done.
class Blink : public TimedAction {
 public:
  static Blink* create(float seconds, int times);
  Blink(float seconds, int times) : TimedAction(seconds), times_(times < 1 ? 1 : times) {}
  void start(Node* target) override;
  void stop() override;

 protected:
  void update(float t) override;

 private:
  int times_;
  bool wasVisible_ = true;
};

class Delay : public TimedAction {
 public:
  static Delay* create(float seconds);
  using TimedAction::TimedAction;

 protected:
  bool compileTo(TweenBuilder& out) const override;
  void update(float) override {}
};

/// Calls a function once, taking no time. The function may stop actions or
/// remove the node; the engine keeps the node alive until the call returns.
class CallBack : public TimedAction {
 public:
  static CallBack* create(std::function<void()> function);
  explicit CallBack(std::function<void()> function) : TimedAction(0), function_(std::move(function)) {}
  void start(Node* target) override;

 protected:
  void update(float t) override;

 private:
  std::function<void()> function_;
  bool called_ = false;
};

/// Runs actions one after another.
class Sequence : public Action {
 public:
  static Sequence* create(std::initializer_list<Action*> actions);
  explicit Sequence(std::vector<Ref<Action>> actions) : actions_(std::move(actions)) {}
  void start(Node* target) override;
  void step(float seconds) override;
  void stop() override;
  float overshoot() const override { return overshoot_; }
  float duration() const override;

 protected:
  bool compileTo(TweenBuilder& out) const override;

 private:
  std::vector<Ref<Action>> actions_;
  std::size_t index_ = 0;
  bool currentStarted_ = false;
  float overshoot_ = 0;
};

/// Runs actions side by side; done when the longest is.
class Spawn : public Action {
 public:
  static Spawn* create(std::initializer_list<Action*> actions);
  explicit Spawn(std::vector<Ref<Action>> actions) : actions_(std::move(actions)) {}
  void start(Node* target) override;
  void step(float seconds) override;
  void stop() override;
  float overshoot() const override;
  float duration() const override;

 protected:
  bool compileTo(TweenBuilder& out) const override;

 private:
  std::vector<Ref<Action>> actions_;
  std::vector<bool> stopped_;
};

/// Restarts an action every time it ends, for ever.
class RepeatForever : public Action {
 public:
  static RepeatForever* create(Action* action);
  explicit RepeatForever(Action* action) : inner_(action) {}
  void start(Node* target) override;
  void step(float seconds) override;
  void stop() override { inner_->stop(); }
  float duration() const override { return -1; }

 protected:
  bool compileTo(TweenBuilder& out) const override;

 private:
  Ref<Action> inner_;
};

/// Every action that runs, in the order started. Owned by the director.
///
/// Chains made only of the built-in kinds (move, scale, rotate, fade, tint,
/// delay, sequence, spawn, repeat forever) are compiled when they start into
/// flat records stepped in one tight loop; everything else (call-backs, blinks,
/// timelines, custom actions) is stepped through `Action::step`. Both kinds
/// step in one shared starting order, so which path an action takes never
/// changes what a frame does.
class ActionManager {
 public:
  ActionManager();
  ~ActionManager();
  ActionManager(const ActionManager&) = delete;
  ActionManager& operator=(const ActionManager&) = delete;

  void add(Action* action, Node* target);
  void remove(Action* action);
  /// Stops the node's actions; costs only as much as the node has.
  void removeAllFor(Node* target);
  std::size_t countFor(const Node* target) const;
  /// Steps the actions of running nodes in starting order; actions started
  /// during the step wait for the next frame.
  void step(float seconds);
  void clear();

  /// With `false`, actions started from now on all take the general path
  /// (for tests and benchmarks that compare the two paths).
  void setFlatTweens(bool enabled);
  /// Chains running in the flat store.
  std::size_t flatCount() const;

 private:
  struct Store;
  std::unique_ptr<Store> store_;
};

}  // namespace engine
