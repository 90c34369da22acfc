// Actions and the action manager; see action.h.
#include "engine/action.h"

#include <algorithm>
#include <cmath>

#include "engine/node.h"

namespace engine {
namespace {
// Sums of 1/60 s steps land a hair off whole seconds; an action counts as
// finished within this much of its end.
constexpr double kEndTolerance = 1e-5;

// Rounds to the nearest byte; the value is never negative.
uint8_t lerpByte(uint8_t a, uint8_t b, float t) {
  return uint8_t(float(a) + (float(b) - float(a)) * t + 0.5f);
}

std::vector<Ref<Action>> toRefs(std::initializer_list<Action*> actions) {
  std::vector<Ref<Action>> refs;
  for (Action* a : actions)
    if (a) refs.emplace_back(a);
  return refs;
}
}  // namespace

void Action::holdTargetForThisFrame() {
  if (!target_) return;
  target_->retain();
  target_->autorelease();
}

// --- TimedAction ---

void TimedAction::start(Node* target) {
  Action::start(target);
  elapsed_ = 0;
}

void TimedAction::step(float seconds) {
  elapsed_ += seconds;
  const bool done = elapsed_ >= duration_ - kEndTolerance;
  setDone(done);
  update(done ? 1.0f : float(elapsed_ * inverseDuration_));
}

float TimedAction::overshoot() const {
  const double over = elapsed_ - duration_;
  return over > kEndTolerance ? float(over) : 0.0f;
}

// --- the concrete timed actions ---

MoveTo* MoveTo::create(float seconds, Vec2 destination) {
  return autoreleased<MoveTo>(seconds, destination);
}
void MoveTo::start(Node* target) {
  TimedAction::start(target);
  from_ = target->position();
}
void MoveTo::update(float t) {
  target()->setPosition(from_ + (to_ - from_) * t);
}

MoveBy* MoveBy::create(float seconds, Vec2 delta) {
  return autoreleased<MoveBy>(seconds, delta);
}
void MoveBy::start(Node* target) {
  TimedAction::start(target);
  from_ = target->position();
}
void MoveBy::update(float t) {
  target()->setPosition(from_ + delta_ * t);
}

ScaleTo* ScaleTo::create(float seconds, float scale) {
  return autoreleased<ScaleTo>(seconds, scale, scale);
}
ScaleTo* ScaleTo::create(float seconds, float sx, float sy) {
  return autoreleased<ScaleTo>(seconds, sx, sy);
}
void ScaleTo::start(Node* target) {
  TimedAction::start(target);
  fromX_ = target->scaleX();
  fromY_ = target->scaleY();
}
void ScaleTo::update(float t) {
  target()->setScale(fromX_ + (toX_ - fromX_) * t, fromY_ + (toY_ - fromY_) * t);
}

RotateBy* RotateBy::create(float seconds, float degrees) {
  return autoreleased<RotateBy>(seconds, degrees);
}
void RotateBy::start(Node* target) {
  TimedAction::start(target);
  from_ = target->rotation();
}
void RotateBy::update(float t) {
  target()->setRotation(from_ + delta_ * t);
}

FadeTo* FadeTo::create(float seconds, uint8_t opacity) {
  return autoreleased<FadeTo>(seconds, opacity);
}
void FadeTo::start(Node* target) {
  TimedAction::start(target);
  from_ = target->opacity();
}
void FadeTo::update(float t) {
  target()->setOpacity(lerpByte(from_, to_, t));
}

TintTo* TintTo::create(float seconds, Color3 color) {
  return autoreleased<TintTo>(seconds, color);
}
void TintTo::start(Node* target) {
  TimedAction::start(target);
  from_ = target->color();
}
void TintTo::update(float t) {
  target()->setColor({lerpByte(from_.r, to_.r, t), lerpByte(from_.g, to_.g, t), lerpByte(from_.b, to_.b, t)});
}

Blink* Blink::create(float seconds, int times) {
  return autoreleased<Blink>(seconds, times);
}
void Blink::start(Node* target) {
  TimedAction::start(target);
  wasVisible_ = target->isVisible();
}
void Blink::update(float t) {
  if (t >= 1.0f) return;
  const float slice = 1.0f / float(times_);
  const float within = std::fmod(t, slice);
  target()->setVisible(within > slice / 2);
}
void Blink::stop() {
  if (target()) target()->setVisible(wasVisible_);
}

Delay* Delay::create(float seconds) {
  return autoreleased<Delay>(seconds);
}

CallBack* CallBack::create(std::function<void()> function) {
  return autoreleased<CallBack>(std::move(function));
}
void CallBack::start(Node* target) {
  TimedAction::start(target);
  called_ = false;
}
void CallBack::update(float) {
  if (called_) return;
  called_ = true;
  if (!function_) return;
  holdTargetForThisFrame();
  function_();
}

// --- Sequence ---

Sequence* Sequence::create(std::initializer_list<Action*> actions) {
  return autoreleased<Sequence>(toRefs(actions));
}

void Sequence::start(Node* target) {
  Action::start(target);
  index_ = 0;
  currentStarted_ = false;
  overshoot_ = 0;
  setDone(actions_.empty());
}

void Sequence::step(float seconds) {
  float remaining = seconds;
  while (index_ < actions_.size()) {
    Action& current = *actions_[index_];
    if (!currentStarted_) {
      current.start(target());
      currentStarted_ = true;
    }
    current.step(remaining);
    if (!current.isDone()) return;
    remaining = current.overshoot();
    current.stop();
    ++index_;
    currentStarted_ = false;
    setDone(index_ >= actions_.size());
    // An action that ends exactly at the end of the step leaves nothing over;
    // the next one (unless it takes no time) begins in the next frame.
    if (remaining <= 0 && index_ < actions_.size() && actions_[index_]->duration() != 0) break;
  }
  overshoot_ = index_ >= actions_.size() ? remaining : 0;
}

void Sequence::stop() {
  if (currentStarted_ && index_ < actions_.size()) actions_[index_]->stop();
  currentStarted_ = false;
}

float Sequence::duration() const {
  float total = 0;
  for (const auto& a : actions_) {
    if (a->duration() < 0) return -1;
    total += a->duration();
  }
  return total;
}

// --- Spawn ---

Spawn* Spawn::create(std::initializer_list<Action*> actions) {
  return autoreleased<Spawn>(toRefs(actions));
}

void Spawn::start(Node* target) {
  Action::start(target);
  stopped_.assign(actions_.size(), false);
  for (auto& a : actions_) a->start(target);
  setDone(actions_.empty());
}

void Spawn::step(float seconds) {
  for (std::size_t i = 0; i < actions_.size(); ++i) {
    if (stopped_[i]) continue;
    actions_[i]->step(seconds);
    if (actions_[i]->isDone()) {
      actions_[i]->stop();
      stopped_[i] = true;
    }
  }
  setDone(std::all_of(stopped_.begin(), stopped_.end(), [](bool s) { return s; }));
}

void Spawn::stop() {
  for (std::size_t i = 0; i < actions_.size(); ++i)
    if (!stopped_[i]) actions_[i]->stop();
}

float Spawn::overshoot() const {
  float least = 0;
  bool first = true;
  for (const auto& a : actions_) {
    least = first ? a->overshoot() : std::min(least, a->overshoot());
    first = false;
  }
  return least;
}

float Spawn::duration() const {
  float longest = 0;
  for (const auto& a : actions_) {
    if (a->duration() < 0) return -1;
    longest = std::max(longest, a->duration());
  }
  return longest;
}

// --- RepeatForever ---

RepeatForever* RepeatForever::create(Action* action) {
  return autoreleased<RepeatForever>(action);
}

void RepeatForever::start(Node* target) {
  Action::start(target);
  inner_->start(target);
}

void RepeatForever::step(float seconds) {
  inner_->step(seconds);
  // Carry time past the end into the next round; a round that takes no time
  // runs once per frame rather than for ever.
  while (inner_->isDone()) {
    const float left = inner_->overshoot();
    inner_->stop();
    inner_->start(target());
    if (left <= 0 || inner_->duration() <= 0 || left >= seconds) break;
    inner_->step(left);
  }
}

// --- ActionManager ---

void ActionManager::add(Action* action, Node* target) {
  action->start(target);
  entries_.push_back({Ref<Action>(action), target, true});
}

void ActionManager::remove(Action* action) {
  for (auto& e : entries_) {
    if (e.alive && e.action.get() == action) {
      e.alive = false;
      hasDead_ = true;
      e.action->stop();
    }
  }
  if (!stepping_) compact();
}

void ActionManager::removeAllFor(Node* target) {
  bool any = false;
  for (auto& e : entries_) {
    if (e.alive && e.target == target) {
      e.alive = false;
      hasDead_ = true;
      e.action->stop();
      any = true;
    }
  }
  if (any && !stepping_) compact();
}

std::size_t ActionManager::countFor(const Node* target) const {
  return std::size_t(std::count_if(entries_.begin(), entries_.end(),
                                   [&](const Entry& e) { return e.alive && e.target == target; }));
}

void ActionManager::step(float seconds) {
  stepping_ = true;
  const std::size_t count = entries_.size();  // actions started now wait a frame
  for (std::size_t i = 0; i < count; ++i) {
    if (!entries_[i].alive || !entries_[i].target->isRunning()) continue;
    // Actions that run outside code hold their node for the frame; the action
    // itself stays alive in `entries_` until the compaction after the loop.
    Action* action = entries_[i].action.get();
    action->step(seconds);
    if (entries_[i].alive && action->isDone()) {
      entries_[i].alive = false;
      hasDead_ = true;
      action->stop();
    }
  }
  stepping_ = false;
  compact();
}

void ActionManager::clear() {
  for (auto& e : entries_)
    if (e.alive) e.action->stop();
  entries_.clear();
  hasDead_ = false;
}

void ActionManager::compact() {
  if (!hasDead_) return;
  hasDead_ = false;
  entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.alive; }),
                 entries_.end());
}

}  // namespace engine
