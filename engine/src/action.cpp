// Actions and the action manager; see action.h.
#include "engine/action.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

#include "engine/node.h"
#include "tween.h"

namespace engine {
namespace {
// Both the end test in `step` and `overshoot` use this one tolerance, so an action that finishes
// within it reports no time left over.
constexpr double kEndTolerance = kActionEndTolerance;

// Null entries are skipped, so a list passed to `create` may contain them; the kept actions are
// held by reference from here on.
std::vector<Ref<Action>> toRefs(std::initializer_list<Action*> actions) {
  std::vector<Ref<Action>> refs;
  for (Action* a : actions)
    if (a) refs.emplace_back(a);
  return refs;
}
}  // namespace

// The retain is balanced by the autorelease, so the count ends up unchanged but the node outlives
// a callback that removes it, until the autorelease pool is next drained.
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

// The finishing step passes exactly 1 to `update`, whether time fell just short or ran past, so
// the target gets its end value. With a duration of 2, steps of 0.5 give 0.25, 0.5, 0.75 and 1. A
// zero duration finishes on the first step, so its inverse is not used.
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

bool MoveTo::compileTo(TweenBuilder& out) const {
  // A subclass may override `update`, which the flat form would ignore, so only the exact type
  // compiles. Returning false makes the manager run the whole action through its virtual methods
  // instead. The other `compileTo` methods check for the same reason.
  if (typeid(*this) != typeid(MoveTo)) return false;
  out.timed(TweenKind::MoveTo, duration(), to_.x, to_.y);
  return true;
}
MoveTo* MoveTo::create(float seconds, Vec2 destination) {
  return autoreleased<MoveTo>(seconds, destination);
}
void MoveTo::start(Node* target) {
  TimedAction::start(target);
  // Read at start rather than at creation, so a move later in a sequence, or in a new round of a
  // repeat, sets out from where the node then is.
  from_ = target->position();
}
void MoveTo::update(float t) {
  target()->setPosition(from_ + (to_ - from_) * t);
}

bool MoveBy::compileTo(TweenBuilder& out) const {
  if (typeid(*this) != typeid(MoveBy)) return false;
  out.timed(TweenKind::MoveBy, duration(), delta_.x, delta_.y);
  return true;
}
MoveBy* MoveBy::create(float seconds, Vec2 delta) {
  return autoreleased<MoveBy>(seconds, delta);
}
void MoveBy::start(Node* target) {
  TimedAction::start(target);
  from_ = target->position();
}
void MoveBy::update(float t) {
  // Computed from the starting position instead of added to the current one, so rounding does not
  // build up, but position changes made elsewhere during the move are overwritten.
  target()->setPosition(from_ + delta_ * t);
}

bool ScaleTo::compileTo(TweenBuilder& out) const {
  if (typeid(*this) != typeid(ScaleTo)) return false;
  out.timed(TweenKind::ScaleTo, duration(), toX_, toY_);
  return true;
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

bool RotateBy::compileTo(TweenBuilder& out) const {
  if (typeid(*this) != typeid(RotateBy)) return false;
  out.timed(TweenKind::RotateBy, duration(), delta_);
  return true;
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

bool FadeTo::compileTo(TweenBuilder& out) const {
  if (typeid(*this) != typeid(FadeTo)) return false;
  out.timed(TweenKind::FadeTo, duration(), to_);
  return true;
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

bool TintTo::compileTo(TweenBuilder& out) const {
  if (typeid(*this) != typeid(TintTo)) return false;
  out.timed(TweenKind::TintTo, duration(), to_.r, to_.g, to_.b);
  return true;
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
// Runs at the natural end and when cut short, so a node is not left hidden by an interrupted
// blink.
void Blink::stop() {
  if (target()) target()->setVisible(wasVisible_);
}

bool Delay::compileTo(TweenBuilder& out) const {
  if (typeid(*this) != typeid(Delay)) return false;
  out.timed(TweenKind::Delay, duration());
  return true;
}
Delay* Delay::create(float seconds) {
  return autoreleased<Delay>(seconds);
}

CallBack* CallBack::create(std::function<void()> function) {
  return autoreleased<CallBack>(std::move(function));
}
void CallBack::start(Node* target) {
  TimedAction::start(target);
  // Cleared on each start so that a callback inside a repeat fires once per round.
  called_ = false;
}
void CallBack::update(float) {
  if (called_) return;
  // Set before the call, so an update arriving while the function runs cannot call it again.
  called_ = true;
  if (!function_) return;
  holdTargetForThisFrame();
  function_();
}

// --- Sequence ---

bool Sequence::compileTo(TweenBuilder& out) const {
  if (typeid(*this) != typeid(Sequence)) return false;
  const uint32_t at = out.open(TweenKind::Sequence);
  // On failure the builder is left half filled; the manager discards it and uses the general path.
  for (const auto& a : actions_)
    if (!out.add(a.get())) return false;
  out.close(at, duration());
  return true;
}

Sequence* Sequence::create(std::initializer_list<Action*> actions) {
  return autoreleased<Sequence>(toRefs(actions));
}

// Children are not started here but when their turn comes in `step`, so each reads the state its
// predecessor left. An empty sequence is done at once.
void Sequence::start(Node* target) {
  Action::start(target);
  index_ = 0;
  currentStarted_ = false;
  overshoot_ = 0;
  setDone(actions_.empty());
}

// One step can pass through several children. With two moves of 0.5 and a step of 0.6, the first
// ends and is stopped, then the second starts and advances by the 0.1 left over.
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
  // Leftover time is reported only once the last child has ended, for an enclosing sequence or
  // repeat to use.
  overshoot_ = index_ >= actions_.size() ? remaining : 0;
}

// Finished children were already stopped in `step`, so only a started, unfinished one needs it.
void Sequence::stop() {
  if (currentStarted_ && index_ < actions_.size()) actions_[index_]->stop();
  currentStarted_ = false;
}

float Sequence::duration() const {
  float total = 0;
  for (const auto& a : actions_) {
    // A negative duration is passed on as -1 instead of being summed.
    if (a->duration() < 0) return -1;
    total += a->duration();
  }
  return total;
}

// --- Spawn ---

bool Spawn::compileTo(TweenBuilder& out) const {
  if (typeid(*this) != typeid(Spawn)) return false;
  const uint32_t at = out.open(TweenKind::Spawn);
  for (const auto& a : actions_)
    if (!out.add(a.get())) return false;
  out.close(at, duration());
  return true;
}

Spawn* Spawn::create(std::initializer_list<Action*> actions) {
  return autoreleased<Spawn>(toRefs(actions));
}

void Spawn::start(Node* target) {
  Action::start(target);
  // Sized here, and `step` and `stop` index it, so `start` must come first.
  stopped_.assign(actions_.size(), false);
  for (auto& a : actions_) a->start(target);
  setDone(actions_.empty());
}

void Spawn::step(float seconds) {
  for (std::size_t i = 0; i < actions_.size(); ++i) {
    if (stopped_[i]) continue;
    actions_[i]->step(seconds);
    if (actions_[i]->isDone()) {
      // Stopped once on finishing, then skipped, while longer children go on.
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

// The child that ran longest has the least time over: durations 0.5 and 0.8 in one step of 1 leave
// 0.5 and 0.2, giving 0.2. The `first` flag keeps the initial 0 from winning the minimum.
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

bool RepeatForever::compileTo(TweenBuilder& out) const {
  if (typeid(*this) != typeid(RepeatForever)) return false;
  const uint32_t at = out.open(TweenKind::Repeat);
  if (!out.add(inner_.get())) return false;
  out.close(at, duration());
  return true;
}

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
    // Checked after the restart, so the next frame finds a started round. Leftover time that has
    // not shrunk below the step also ends the loop.
    if (left <= 0 || inner_->duration() <= 0 || left >= seconds) break;
    inner_->step(left);
  }
}

}  // namespace engine
