// The action manager: runs every started action in starting order; see action.h.
//
// Chains of built-in kinds live in the flat store (`chains`; the segments of
// linear ones packed in `segments`, the ops of the others in `ops`, both in
// chain order); the rest in `general`. Each run has a slot
// whose generation changes when the run ends, so an action object can find
// its own run in constant time and a stale one never finds another's. Each
// node keeps the slots of its runs in starting order, so stopping a node's
// actions touches only those.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <unordered_map>

#include "engine/action.h"
#include "engine/node.h"
#include "tween.h"

namespace engine {

struct ActionManager::Store {
  static constexpr uint32_t kGeneralBit = 0x80000000u;
  struct Slot {
    uint32_t generation = 0;
    uint32_t index = 0;  // into `chains` or `general`
    bool flat = false;
    bool live = false;
  };
  struct General {
    Ref<Action> action;
    Node* target;
    uint64_t order;  // starting order, shared with the chains
    uint32_t slot;
    bool alive;
  };
  struct Chain {
    Node* target;
    LinearTween linear;  // the running state when `isLinear`
    uint32_t first;      // into `segments` when `isLinear`, else into `ops`
    uint32_t count;
    bool isLinear;
    bool alive;
    uint32_t slot;
    uint64_t order;
    Ref<Action> action;  // kept alive while it runs, and told when it is done
  };

  std::vector<Chain> chains;
  std::vector<TweenSegment> segments;
  std::vector<TweenOp> ops;
  std::vector<General> general;
  std::vector<Slot> slots;
  std::vector<uint32_t> freeSlots;
  std::unordered_map<const Node*, std::vector<uint32_t>> perNode;
  // Runs ended outside a step whose action is still held, in the order they
  // ended; see `releaseEnded`.
  std::vector<uint32_t> endedOutsideStep;
  std::size_t dead = 0;  // ended runs still in `chains` or `general`
  uint64_t nextOrder = 0;
  bool stepping = false;
  bool releasing = false;
  bool hasDead = false;
  bool flatEnabled = true;

  uint32_t takeSlot(bool flat, uint32_t index) {
    uint32_t slot;
    if (!freeSlots.empty()) {
      slot = freeSlots.back();
      freeSlots.pop_back();
    } else {
      slot = uint32_t(slots.size());
      slots.emplace_back();
    }
    slots[slot].index = index;
    slots[slot].flat = flat;
    slots[slot].live = true;
    return slot;
  }

  void track(Action* action, Node* target, uint32_t slot) {
    perNode[target].push_back(slot);
    action->slot_ = slot;
    action->generation_ = slots[slot].generation;
    ++action->runs_;
  }

  bool owns(const Action* action) const {
    return action->runs_ > 0 && action->slot_ < slots.size() && slots[action->slot_].live &&
           slots[action->slot_].generation == action->generation_;
  }

  // Ends a run: it is skipped from now on and dropped at the next compaction.
  void kill(uint32_t slot) {
    Slot& s = slots[slot];
    if (!s.live) return;
    s.live = false;
    ++s.generation;
    freeSlots.push_back(slot);
    hasDead = true;
    ++dead;
    if (!stepping) endedOutsideStep.push_back(s.flat ? s.index : uint32_t(s.index) | kGeneralBit);
    Action* action;
    Node* target;
    if (s.flat) {
      Chain& c = chains[s.index];
      c.alive = false;
      action = c.action.get();
      target = c.target;
    } else {
      General& g = general[s.index];
      g.alive = false;
      action = g.action.get();
      target = g.target;
    }
    --action->runs_;
    auto it = perNode.find(target);
    if (it != perNode.end()) {
      auto& list = it->second;
      for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i] == slot) {
          list.erase(list.begin() + std::ptrdiff_t(i));
          break;
        }
      }
      if (list.empty()) perNode.erase(it);
    }
    // Built-in kinds have nothing to undo; others (a blink) may.
    if (!s.flat) action->stop();
  }

  // Outside a step, ended runs let go of their actions at once, as a
  // compaction would, chains before general ones and each in store order,
  // but stay in the store as husks until the next compaction: compacting
  // the whole store on every removal made removing many nodes quadratic.
  // The store is compacted when it is more than half husks (or after the
  // next step), so the cost stays in proportion to the runs removed.
  void releaseEnded() {
    if (releasing || endedOutsideStep.empty()) return;
    releasing = true;  // a released action may end more runs; they join the list
    for (std::size_t done = 0; done < endedOutsideStep.size();) {
      std::vector<uint32_t> batch(endedOutsideStep.begin() + std::ptrdiff_t(done), endedOutsideStep.end());
      done = endedOutsideStep.size();
      std::sort(batch.begin(), batch.end());
      for (uint32_t entry : batch) {
        Ref<Action> let;
        if (entry & kGeneralBit)
          let = std::move(general[entry & ~kGeneralBit].action);
        else
          let = std::move(chains[entry].action);
      }
    }
    endedOutsideStep.clear();
    releasing = false;
    if (dead * 2 > chains.size() + general.size()) compact();
  }

  void stepChain(std::size_t index, float seconds) {
    Chain& c = chains[index];
    if (!c.alive || !c.target->isRunning()) return;
    bool done;
    if (c.isLinear) [[likely]] {
      done = c.linear.step(&segments[c.first], c.count, c.target, seconds);
    } else {
      tweenStep(&ops[c.first], c.target, seconds);
      done = ops[c.first].done;
    }
    if (done) {
      c.action->setDone(true);
      kill(c.slot);
    }
  }

  void stepGeneral(std::size_t index, float seconds) {
    if (!general[index].alive || !general[index].target->isRunning()) return;
    // Actions that run outside code hold their node for the frame; the action
    // itself stays alive in `general` until the compaction after the loop.
    Action* action = general[index].action.get();
    action->step(seconds);
    if (general[index].alive && action->isDone()) kill(general[index].slot);
  }

  // Moves `count` items at `from` down to `kept` and returns where they start.
  template <class T>
  static uint32_t moveDown(std::vector<T>& items, uint32_t from, uint32_t count, std::size_t& kept) {
    const uint32_t to = uint32_t(kept);
    if (from != to) std::copy(items.begin() + from, items.begin() + from + count, items.begin() + to);
    kept += count;
    return to;
  }

  void compact() {
    if (!hasDead) return;
    hasDead = false;
    dead = 0;
    std::size_t keptChains = 0, keptSegments = 0, keptOps = 0;
    for (std::size_t i = 0; i < chains.size(); ++i) {
      Chain& c = chains[i];
      if (!c.alive) continue;
      if (c.isLinear)
        c.first = moveDown(segments, c.first, c.count, keptSegments);
      else
        c.first = moveDown(ops, c.first, c.count, keptOps);
      slots[c.slot].index = uint32_t(keptChains);
      if (i != keptChains) chains[keptChains] = std::move(c);
      ++keptChains;
    }
    chains.resize(keptChains);
    segments.resize(keptSegments);
    ops.resize(keptOps);
    std::size_t kept = 0;
    for (std::size_t i = 0; i < general.size(); ++i) {
      if (!general[i].alive) continue;
      slots[general[i].slot].index = uint32_t(kept);
      if (i != kept) general[kept] = std::move(general[i]);
      ++kept;
    }
    general.resize(kept);
  }
};

ActionManager::ActionManager() : store_(std::make_unique<Store>()) {}
ActionManager::~ActionManager() = default;

void ActionManager::add(Action* action, Node* target) {
  Store& s = *store_;
  Ref<Action> hold(action);
  const uint64_t order = s.nextOrder++;
  if (s.flatEnabled) {
    TweenBuilder builder;
    if (builder.add(action)) {
      action->Action::start(target);
      Store::Chain chain{target, {},  0, 0, false, true, s.takeSlot(true, uint32_t(s.chains.size())),
                         order,  hold};
      const std::size_t segmentsBefore = s.segments.size();
      if (linearize(builder.ops, s.segments, chain.linear)) {
        chain.isLinear = true;
        chain.first = uint32_t(segmentsBefore);
        chain.count = uint32_t(s.segments.size() - segmentsBefore);
        chain.linear.start(&s.segments[chain.first], target);
      } else {
        chain.first = uint32_t(s.ops.size());
        chain.count = uint32_t(builder.ops.size());
        s.ops.insert(s.ops.end(), builder.ops.begin(), builder.ops.end());
        tweenStart(&s.ops[chain.first], target);
      }
      s.chains.push_back(std::move(chain));
      s.track(action, target, s.chains.back().slot);
      return;
    }
  }
  action->start(target);
  const uint32_t slot = s.takeSlot(false, uint32_t(s.general.size()));
  s.general.push_back({hold, target, order, slot, true});
  s.track(action, target, slot);
}

// Nodes destroyed after the manager (static objects at exit) find no store.

void ActionManager::remove(Action* action) {
  if (!store_ || !action || action->runs_ == 0) return;
  Store& s = *store_;
  if (s.owns(action)) s.kill(action->slot_);
  // The same object started more than once: find its other runs.
  if (action->runs_ > 0) {
    for (std::size_t i = 0; i < s.general.size(); ++i)
      if (s.general[i].alive && s.general[i].action.get() == action) s.kill(s.general[i].slot);
    for (std::size_t i = 0; i < s.chains.size(); ++i)
      if (s.chains[i].alive && s.chains[i].action.get() == action) s.kill(s.chains[i].slot);
  }
  if (!s.stepping) s.releaseEnded();
}

void ActionManager::removeAllFor(Node* target) {
  if (!store_) return;
  Store& s = *store_;
  auto it = s.perNode.find(target);
  if (it == s.perNode.end()) return;
  // The node's list goes first, so ending each run finds nothing to erase
  // from it; runs an ending one starts for the node get a list of their own.
  const std::vector<uint32_t> runs = std::move(it->second);
  s.perNode.erase(it);
  for (uint32_t slot : runs) s.kill(slot);
  if (!s.stepping) s.releaseEnded();
}

std::size_t ActionManager::countFor(const Node* target) const {
  if (!store_) return 0;
  auto it = store_->perNode.find(target);
  return it == store_->perNode.end() ? 0 : it->second.size();
}

void ActionManager::step(float seconds) {
  Store& s = *store_;
  s.stepping = true;
  // Actions started during the step wait a frame.
  const std::size_t chainEnd = s.chains.size(), generalEnd = s.general.size();
  std::size_t c = 0, g = 0;
  for (;;) {
    // The chains started before the next general action: chains are in
    // starting order, so they are a run found by one search.
    std::size_t runEnd = chainEnd;
    if (g < generalEnd) {
      const uint64_t nextGeneral = s.general[g].order;
      runEnd =
          std::size_t(std::partition_point(s.chains.begin() + std::ptrdiff_t(c),
                                           s.chains.begin() + std::ptrdiff_t(chainEnd),
                                           [&](const Store::Chain& ch) { return ch.order < nextGeneral; }) -
                      s.chains.begin());
    }
    for (; c < runEnd; ++c) s.stepChain(c, seconds);
    if (g >= generalEnd) break;
    s.stepGeneral(g++, seconds);
  }
  s.stepping = false;
  s.compact();
}

void ActionManager::clear() {
  Store& s = *store_;
  std::vector<uint32_t> live;
  for (const auto& g : s.general)
    if (g.alive) live.push_back(g.slot);
  for (const auto& c : s.chains)
    if (c.alive) live.push_back(c.slot);
  for (uint32_t slot : live) s.kill(slot);
  s.chains.clear();
  s.segments.clear();
  s.ops.clear();
  s.general.clear();
  s.perNode.clear();
  s.endedOutsideStep.clear();
  s.dead = 0;
  s.hasDead = false;
}

void ActionManager::setFlatTweens(bool enabled) {
  store_->flatEnabled = enabled;
}

std::size_t ActionManager::flatCount() const {
  std::size_t n = 0;
  for (const auto& c : store_->chains) n += c.alive ? 1 : 0;
  return n;
}

}  // namespace engine
