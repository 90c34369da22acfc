// Per-frame schedules; see scheduler.h.
#include "engine/scheduler.h"

#include <algorithm>

#include "engine/node.h"

namespace engine {

// Runs callbacks once per step, in the order they were added, each identified by its node and key.
// Scheduling a live pair again swaps the callback and keeps its place. Cancelling only marks an
// entry dead; compact() removes it, at once or after the running step. perTarget_ counts the live
// entries of each node and must change together with the alive flags.
void Scheduler::schedule(Node* target, std::string_view key, Callback callback) {
  for (auto& e : entries_) {
    if (e.alive && e.target == target && e.key == key) {
      e.callback = std::make_shared<Callback>(std::move(callback));
      return;
    }
  }
  entries_.push_back({target, std::string(key), std::make_shared<Callback>(std::move(callback)), true});
  ++perTarget_[target];
}

void Scheduler::unschedule(Node* target, std::string_view key) {
  for (auto& e : entries_) {
    if (e.alive && e.target == target && e.key == key) {
      e.alive = false;
      if (--perTarget_[target] == 0) perTarget_.erase(target);
    }
  }
  // Compacting during a step would shift the entries under its index.
  if (!stepping_) compact();
}

void Scheduler::unscheduleAll(Node* target) {
  // Node destructors call this too, so a node without schedules skips the scan.
  if (perTarget_.find(target) == perTarget_.end()) return;
  for (auto& e : entries_)
    if (e.alive && e.target == target) e.alive = false;
  perTarget_.erase(target);
  if (!stepping_) compact();
}

bool Scheduler::isScheduled(const Node* target, std::string_view key) const {
  return std::any_of(entries_.begin(), entries_.end(),
                     [&](const Entry& e) { return e.alive && e.target == target && e.key == key; });
}

void Scheduler::step(float seconds) {
  stepping_ = true;
  // Fixed up front, so entries added by a callback wait for the next step. Indexing is needed
  // because adding may reallocate the list.
  const std::size_t count = entries_.size();
  for (std::size_t i = 0; i < count; ++i) {
    // The alive test must come first: a dead entry's node may already be destroyed. A node that is
    // not running keeps its schedule but is passed over.
    if (!entries_[i].alive || !entries_[i].target->isRunning()) continue;
    // The callback may unschedule itself or destroy its node: keep both alive
    // until it returns.
    Ref<Node> keepTarget(entries_[i].target);
    std::shared_ptr<Callback> callback = entries_[i].callback;
    (*callback)(seconds);
  }
  stepping_ = false;
  compact();
}

void Scheduler::clear() {
  entries_.clear();
  perTarget_.clear();
}

void Scheduler::compact() {
  entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.alive; }),
                 entries_.end());
}

}  // namespace engine
