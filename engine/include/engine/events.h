// Touch and key input: one touch at a time, listeners with swallowing and priority.
//
// Touch locations are world points of the design area (y up). Listeners bound
// to a node are asked in drawing order, topmost first, and only while their
// node is running; listeners with a fixed priority are asked before them
// (priority below 0, lowest first) or after them (above 0). A listener claims
// a touch by returning true from `onBegan`; only claimers hear the rest of it.
// A claimer that swallows stops the touch from reaching listeners below.
#pragma once

#include <functional>
#include <vector>

#include "engine/math.h"
#include "engine/ref.h"

namespace engine {

class Node;

/// The back key (Escape or Backspace on a desktop).
inline constexpr int kKeyBack = 6;

struct Touch {
  Vec2 location;  ///< Where the finger is now, world points.
  Vec2 previous;  ///< Where it was at the last event.
  Vec2 start;     ///< Where it went down.
};

class TouchListener : public RefCounted {
 public:
  static TouchListener* create();

  std::function<bool(const Touch&)> onBegan;
  std::function<void(const Touch&)> onMoved;
  std::function<void(const Touch&)> onEnded;
  std::function<void(const Touch&)> onCancelled;
  /// A claimer that swallows keeps the touch from listeners below it.
  bool swallow = false;
  bool enabled = true;
};

class KeyListener : public RefCounted {
 public:
  static KeyListener* create();

  std::function<void(int keyCode)> onPressed;
  std::function<void(int keyCode)> onReleased;
  bool enabled = true;
};

/// Routes input to listeners. Owned by the director.
class EventDispatcher {
 public:
  /// Binds a listener to a node; it is asked in the node's drawing order and
  /// dropped when the node is destroyed.
  void addTouchListener(TouchListener* listener, Node* node);
  void addTouchListener(TouchListener* listener, int fixedPriority);
  void addKeyListener(KeyListener* listener, Node* node);
  void removeListener(const RefCounted* listener);
  void removeListenersFor(const Node* node);
  std::size_t listenerCount() const { return touch_.size() + keys_.size(); }
  /// True when an enabled touch listener is bound to `node` (for debug overlays).
  bool hasTouchListener(const Node* node) const;

  /// Input from the backend or a test. A second touch while one is down is
  /// ignored; a touch nobody claims is dropped.
  void touchBegan(Vec2 location);
  void touchMoved(Vec2 location);
  void touchEnded(Vec2 location);
  /// Ends the touch that is down, if any: its claimers hear "cancelled", and
  /// the finger's further moves and its release reach nobody. The backend
  /// calls it when the app leaves the foreground; a game may call it to take
  /// a touch away (nothing while the touch is still being offered to claimers).
  void touchCancelled();
  bool isTouchDown() const { return down_; }
  void keyPressed(int keyCode);
  void keyReleased(int keyCode);

  void clear();

 private:
  struct TouchEntry {
    Ref<TouchListener> listener;
    Node* node;  // null for fixed priority
    int priority;
    bool alive;
  };
  struct KeyEntry {
    Ref<KeyListener> listener;
    Node* node;
    bool alive;
  };
  std::vector<TouchEntry*> orderedForBegan();
  /// Forgets the entries of removed listeners.
  void dropDead();
  void finishTouch(bool cancelled);

  std::vector<TouchEntry> touch_;
  std::vector<KeyEntry> keys_;
  std::vector<Ref<TouchListener>> claimers_;
  Touch current_;
  bool down_ = false;
};

}  // namespace engine
