// Touch and key dispatch; see events.h.
#include "engine/events.h"

#include <algorithm>
#include <unordered_map>

#include "engine/director.h"
#include "engine/node.h"
#include "engine/scene.h"

namespace engine {

// Sends one touch at a time, and key events, to listeners. A touch-down builds an ordered list of
// listeners and offers the touch to each; those that accept become claimers, and later moves, ends
// and cancels go to claimers alone. Handlers may add or remove listeners while they run, so
// dispatch works on copied lists of references, and removal only marks entries dead until a later
// dispatch prunes them.
TouchListener* TouchListener::create() {
  return autoreleased<TouchListener>();
}

KeyListener* KeyListener::create() {
  return autoreleased<KeyListener>();
}

void EventDispatcher::addTouchListener(TouchListener* listener, Node* node) {
  if (listener && node) touch_.push_back({Ref<TouchListener>(listener), node, 0, true});
}

void EventDispatcher::addTouchListener(TouchListener* listener, int fixedPriority) {
  if (listener) touch_.push_back({Ref<TouchListener>(listener), nullptr, fixedPriority, true});
}

void EventDispatcher::addKeyListener(KeyListener* listener, Node* node) {
  if (listener && node) keys_.push_back({Ref<KeyListener>(listener), node, true});
}

void EventDispatcher::removeListener(const RefCounted* listener) {
  for (auto& e : touch_)
    if (e.listener.get() == listener) e.alive = false;
  for (auto& e : keys_)
    if (e.listener.get() == listener) e.alive = false;
  claimers_.erase(std::remove_if(claimers_.begin(), claimers_.end(),
                                 [&](const Ref<TouchListener>& l) { return l.get() == listener; }),
                  claimers_.end());
  dropDead();
}

void EventDispatcher::removeListenersFor(const Node* node) {
  for (auto& e : touch_) {
    if (e.node == node && e.alive) {
      e.alive = false;
      claimers_.erase(std::remove(claimers_.begin(), claimers_.end(), e.listener), claimers_.end());
    }
  }
  for (auto& e : keys_)
    if (e.node == node) e.alive = false;
  dropDead();
}

void EventDispatcher::dropDead() {
  // Dropped at once, not at the next touch or key: a scene visited and left
  // would otherwise keep its listeners (and what their handlers hold) until
  // the player next presses a key. The listeners are let go only after both
  // lists are consistent again, since letting one go may destroy a node whose
  // own listeners come back here. Every dispatch re-reads the lists after each
  // handler, so entries may go while a dispatch is under way.
  std::vector<Ref<TouchListener>> touchGone;
  std::vector<Ref<KeyListener>> keysGone;
  for (auto& e : touch_)
    if (!e.alive) touchGone.push_back(std::move(e.listener));
  for (auto& e : keys_)
    if (!e.alive) keysGone.push_back(std::move(e.listener));
  touch_.erase(std::remove_if(touch_.begin(), touch_.end(), [](const TouchEntry& e) { return !e.alive; }),
               touch_.end());
  keys_.erase(std::remove_if(keys_.begin(), keys_.end(), [](const KeyEntry& e) { return !e.alive; }),
              keys_.end());
}

bool EventDispatcher::hasTouchListener(const Node* node) const {
  return std::any_of(touch_.begin(), touch_.end(),
                     [&](const TouchEntry& e) { return e.alive && e.node == node && e.listener->enabled; });
}

// The pointers returned aim into touch_ and hold only until that vector changes, so the caller
// copies the listeners out before running a handler.
std::vector<EventDispatcher::TouchEntry*> EventDispatcher::orderedForBegan() {
  touch_.erase(std::remove_if(touch_.begin(), touch_.end(), [](const TouchEntry& e) { return !e.alive; }),
               touch_.end());
  std::unordered_map<const Node*, int> drawIndex;
  if (Scene* scene = Director::instance().runningScene()) {
    int index = 0;
    scene->visitInDrawOrder([&](Node& n) { drawIndex[&n] = index++; });
  }
  std::vector<TouchEntry*> before, graph, after;
  for (auto& e : touch_) {
    if (!e.listener->enabled) continue;
    // Listeners without a node are split by sign: priorities -5, -1, 0 and 3 run as -5, -1, then
    // the scene graph, then 0 and 3.
    if (!e.node) {
      (e.priority < 0 ? before : after).push_back(&e);
    } else if (e.node->isRunning() && drawIndex.count(e.node)) {
      graph.push_back(&e);
    }
  }
  auto byPriority = [](const TouchEntry* a, const TouchEntry* b) { return a->priority < b->priority; };
  std::stable_sort(before.begin(), before.end(), byPriority);
  std::stable_sort(after.begin(), after.end(), byPriority);
  // Topmost first; listeners of one node in the order they were added.
  std::stable_sort(graph.begin(), graph.end(), [&](const TouchEntry* a, const TouchEntry* b) {
    // A node drawn later lies on top: index 7 is offered the touch before index 2.
    return drawIndex[a->node] > drawIndex[b->node];
  });
  before.insert(before.end(), graph.begin(), graph.end());
  before.insert(before.end(), after.begin(), after.end());
  return before;
}

void EventDispatcher::touchBegan(Vec2 location) {
  if (down_) return;  // one finger at a time
  current_ = {location, location, location};
  claimers_.clear();
  // References keep the listeners alive even if a handler removes them, and listeners added
  // meanwhile wait for the next touch.
  std::vector<Ref<TouchListener>> order;
  for (TouchEntry* e : orderedForBegan()) order.push_back(e->listener);
  for (auto& listener : order) {
    // An earlier handler may have removed or disabled this one.
    bool alive = false;
    for (const auto& e : touch_)
      if (e.listener == listener && e.alive) alive = true;
    if (!alive || !listener->enabled || !listener->onBegan) continue;
    if (listener->onBegan(current_)) {
      claimers_.push_back(listener);
      // Without swallow a claimed touch goes on to the listeners after this one, so several can
      // claim it.
      if (listener->swallow) break;
    }
  }
  // If nobody claims, the moves and end of this touch are ignored and the next touch-down is taken
  // at once.
  down_ = !claimers_.empty();
}

void EventDispatcher::touchMoved(Vec2 location) {
  if (!down_) return;
  current_.previous = current_.location;
  current_.location = location;
  // A copy is walked while membership is tested in the live list, so a listener removed by an
  // earlier handler is skipped.
  const auto claimers = claimers_;
  for (const auto& l : claimers)
    if (l->onMoved && std::find(claimers_.begin(), claimers_.end(), l) != claimers_.end())
      l->onMoved(current_);
}

void EventDispatcher::touchEnded(Vec2 location) {
  if (!down_) return;
  current_.previous = current_.location;
  current_.location = location;
  finishTouch(false);
}

void EventDispatcher::touchCancelled() {
  if (down_) finishTouch(true);
}

void EventDispatcher::finishTouch(bool cancelled) {
  // Cleared first, so an end or cancel made from inside a handler doesn't finish the same touch
  // twice.
  down_ = false;
  auto claimers = std::move(claimers_);
  claimers_.clear();
  for (const auto& l : claimers) {
    // The claimers were moved out, so removal can no longer reach them; liveness is read from the
    // entries instead.
    bool alive = false;
    for (const auto& e : touch_)
      if (e.listener == l && e.alive) alive = true;
    if (!alive) continue;
    const auto& handler = cancelled ? l->onCancelled : l->onEnded;
    if (handler) handler(current_);
  }
}

void EventDispatcher::keyPressed(int keyCode) {
  keys_.erase(std::remove_if(keys_.begin(), keys_.end(), [](const KeyEntry& e) { return !e.alive; }),
              keys_.end());
  std::vector<Ref<KeyListener>> order;
  for (const auto& e : keys_)
    if (e.node->isRunning() && e.listener->enabled) order.push_back(e.listener);
  for (const auto& l : order)
    if (l->onPressed) l->onPressed(keyCode);
}

void EventDispatcher::keyReleased(int keyCode) {
  keys_.erase(std::remove_if(keys_.begin(), keys_.end(), [](const KeyEntry& e) { return !e.alive; }),
              keys_.end());
  std::vector<Ref<KeyListener>> order;
  for (const auto& e : keys_)
    if (e.node->isRunning() && e.listener->enabled) order.push_back(e.listener);
  for (const auto& l : order) {
    // An earlier handler in this loop may have removed this listener.
    bool alive = false;
    for (const auto& e : keys_)
      if (e.listener == l && e.alive) alive = true;
    if (alive && l->onReleased) l->onReleased(keyCode);
  }
}

void EventDispatcher::clear() {
  // Emptied before the listeners are let go: one that holds a node may take
  // it down, and that node's own listeners come back here.
  auto touch = std::move(touch_);
  auto keys = std::move(keys_);
  auto claimers = std::move(claimers_);
  touch_.clear();
  keys_.clear();
  claimers_.clear();
  down_ = false;
}

}  // namespace engine
