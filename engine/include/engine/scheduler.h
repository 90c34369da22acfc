// Per-node per-frame schedules, run in phase 3 of every frame.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

class Node;

/// Keeps every schedule in the order it was made. Owned by the director.
class Scheduler {
 public:
  using Callback = std::function<void(float seconds)>;

  /// Adds a schedule, or replaces the callback of the same target and key in place.
  void schedule(Node* target, std::string_view key, Callback callback);
  void unschedule(Node* target, std::string_view key);
  void unscheduleAll(Node* target);
  bool isScheduled(const Node* target, std::string_view key) const;
  /// Runs, in scheduling order, each schedule whose target is running. Schedules
  /// made during the step first run in the next frame.
  void step(float seconds);
  void clear();
  std::size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    Node* target;
    std::string key;
    std::shared_ptr<Callback> callback;  // shared so a running callback outlives its replacement
    bool alive;
  };
  void compact();
  std::vector<Entry> entries_;
  std::unordered_map<const Node*, int> perTarget_;
  bool stepping_ = false;
};

}  // namespace engine
