// Desktop input: the mouse and touch screens as the one touch, keys, app lifecycle.
//
// SDL events come in window coordinates (points on a HiDPI screen); they are
// scaled to the drawable's pixels, taken back through the fit of the design
// area on the drawable to the director's frame, and handed to the director's
// event dispatcher in world points. The left mouse button and the first
// finger are the one touch; Escape and Backspace are the back key.
#pragma once

#include <functional>

#include "engine/math.h"

union SDL_Event;

namespace engine::sdl {

/// What the program (and later the game) does when the app leaves the
/// foreground or comes back. Either may be empty.
struct LifecycleHooks {
  std::function<void()> enterBackground;
  std::function<void()> enterForeground;
};

/// A touch or key the mapper made of an SDL event, in engine terms.
struct MappedInput {
  enum class Kind { TouchBegan, TouchMoved, TouchEnded, TouchCancelled, KeyPressed, KeyReleased };
  Kind kind = Kind::TouchBegan;
  Vec2 location;    ///< World point, for the touches but "cancelled".
  int keyCode = 0;  ///< For the keys.
};

class InputMapper {
 public:
  /// The window's size in SDL window coordinates and its drawable in pixels
  /// (larger on a HiDPI screen). Offscreen and in tests both may be equal.
  void setGeometry(Size windowSize, Size drawablePixels);

  /// Hands one SDL event to the engine; true when it was input this mapper
  /// understood (touch, back key, lifecycle, fullscreen key).
  bool handle(const SDL_Event& event);

  /// A point in window coordinates as a world point of the design area.
  Vec2 windowToWorld(Vec2 windowPoint) const;

  /// True between "going to the background" and "returning".
  bool inBackground() const { return background_; }

  LifecycleHooks hooks;
  /// Called when F11 is pressed.
  std::function<void()> onToggleFullscreen;
  /// When set, every touch and key goes here instead of to the director's
  /// dispatcher (the program records it, or drops it while replaying).
  std::function<void(const MappedInput&)> route;
  /// Called when a letter key ('a' to 'z', lower case) goes down, repeats
  /// not counted. Letters never reach the game as keys.
  std::function<void(char letter)> onLetterKey;

 private:
  enum class Source { None, Mouse, Finger };
  void enterBackground();
  void enterForeground();
  void deliver(const MappedInput& input);

  Size window_{720, 1280};
  Size drawable_{720, 1280};
  Source source_ = Source::None;
  long long finger_ = 0;
  bool background_ = false;
};

}  // namespace engine::sdl
