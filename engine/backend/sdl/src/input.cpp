// Desktop input mapping; see input.h.
#include "engine/sdl/input.h"

#include <SDL.h>

#include "engine/director.h"
#include "engine/events.h"
#include "engine/sdl/view.h"

namespace engine::sdl {

// Turns SDL events into one touch, a back key and lifecycle calls. handle() sorts the events, and
// source_ remembers whether the mouse or a finger owns the touch from press to release, so other
// pointers cannot interfere. Positions pass through windowToWorld(), which depends on the sizes
// stored here, so they must be set again whenever the window or drawable changes. deliver() then
// sends the result to route or to the director's dispatcher.
void InputMapper::setGeometry(Size windowSize, Size drawablePixels) {
  window_ = windowSize;
  drawable_ = drawablePixels;
}

// With a window of 360 x 640 and a drawable of 720 x 1280 the ratio is 2, so a click at (100, 50)
// becomes pixel (200, 100). A side of zero length falls back to ratio 1 instead of dividing by
// zero.
Vec2 InputMapper::windowToWorld(Vec2 windowPoint) const {
  // Window coordinates are points on a HiDPI screen; the picture is drawn in pixels.
  const float rx = window_.width > 0 ? drawable_.width / window_.width : 1;
  const float ry = window_.height > 0 ? drawable_.height / window_.height : 1;
  const Vec2 frame = outputToFrame({windowPoint.x * rx, windowPoint.y * ry}, drawable_);
  return Director::instance().frameToWorld(frame);
}

void InputMapper::deliver(const MappedInput& input) {
  // A set route replaces the dispatcher; the input does not reach both from here.
  if (route) {
    route(input);
    return;
  }
  EventDispatcher& events = Director::instance().events();
  switch (input.kind) {
    case MappedInput::Kind::TouchBegan:
      events.touchBegan(input.location);
      break;
    case MappedInput::Kind::TouchMoved:
      events.touchMoved(input.location);
      break;
    case MappedInput::Kind::TouchEnded:
      events.touchEnded(input.location);
      break;
    case MappedInput::Kind::TouchCancelled:
      events.touchCancelled();
      break;
    case MappedInput::Kind::KeyPressed:
      events.keyPressed(input.keyCode);
      break;
    case MappedInput::Kind::KeyReleased:
      events.keyReleased(input.keyCode);
      break;
  }
}

void InputMapper::enterBackground() {
  // Losing focus and being minimised can both arrive for one departure; the flag lets the hook run
  // once.
  if (background_) return;
  background_ = true;
  // A finger still down when the app leaves will never be lifted here.
  if (source_ != Source::None) {
    deliver({MappedInput::Kind::TouchCancelled, {}, 0});
    // With no owner left, the late release of the cancelled touch is ignored instead of ending it
    // twice.
    source_ = Source::None;
  }
  if (hooks.enterBackground) hooks.enterBackground();
}

void InputMapper::enterForeground() {
  if (!background_) return;
  background_ = false;
  if (hooks.enterForeground) hooks.enterForeground();
}

bool InputMapper::handle(const SDL_Event& event) {
  using Kind = MappedInput::Kind;
  auto touch = [this](Kind kind, Vec2 windowPoint) { deliver({kind, windowToWorld(windowPoint), 0}); };
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
      // Touch screens also send mouse events; the finger events stand for them.
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return false;
      // A press during another touch counts as handled but delivers nothing.
      if (source_ != Source::None) return true;
      source_ = Source::Mouse;
      touch(Kind::TouchBegan, {float(event.button.x), float(event.button.y)});
      return true;
    case SDL_MOUSEMOTION:
      // Plain hovering, with no button press behind it, is not a touch.
      if (event.motion.which == SDL_TOUCH_MOUSEID || source_ != Source::Mouse) return false;
      touch(Kind::TouchMoved, {float(event.motion.x), float(event.motion.y)});
      return true;
    case SDL_MOUSEBUTTONUP:
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return false;
      if (source_ != Source::Mouse) return false;
      source_ = Source::None;
      touch(Kind::TouchEnded, {float(event.button.x), float(event.button.y)});
      return true;
    case SDL_FINGERDOWN:
      if (source_ != Source::None) return true;  // one touch at a time
      source_ = Source::Finger;
      finger_ = event.tfinger.fingerId;
      // SDL gives finger positions as fractions of the window, so 0.5 across a width of 720 is 360
      // in window coordinates.
      touch(Kind::TouchBegan, {event.tfinger.x * window_.width, event.tfinger.y * window_.height});
      return true;
    case SDL_FINGERMOTION:
      // finger_ means something only while source_ is Finger; moves of further fingers are passed
      // over.
      if (source_ != Source::Finger || event.tfinger.fingerId != finger_) return false;
      touch(Kind::TouchMoved, {event.tfinger.x * window_.width, event.tfinger.y * window_.height});
      return true;
    case SDL_FINGERUP:
      if (source_ != Source::Finger || event.tfinger.fingerId != finger_) return false;
      source_ = Source::None;
      touch(Kind::TouchEnded, {event.tfinger.x * window_.width, event.tfinger.y * window_.height});
      return true;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      const SDL_Keycode key = event.key.keysym.sym;
      if (key == SDLK_F11) {
        if (event.type == SDL_KEYDOWN && !event.key.repeat && onToggleFullscreen) onToggleFullscreen();
        return true;
      }
      // SDL's codes for these keys are their lower case ASCII values, which is what makes the cast
      // to char below valid.
      if (key >= SDLK_a && key <= SDLK_z) {
        if (event.type == SDL_KEYDOWN && !event.key.repeat && onLetterKey) onLetterKey(char(key));
        // Letters count as handled only while someone listens, their releases and repeats
        // included.
        return onLetterKey != nullptr;
      }
      if (key != SDLK_ESCAPE && key != SDLK_BACKSPACE && key != SDLK_AC_BACK) return false;
      if (event.key.repeat) return true;  // a held key is one press
      deliver({event.type == SDL_KEYDOWN ? Kind::KeyPressed : Kind::KeyReleased, {}, kKeyBack});
      return true;
    }
    // Several window events mean the same change; background_ filters the duplicates.
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
          enterBackground();
          return true;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
          enterForeground();
          return true;
        default:
          return false;
      }
    case SDL_APP_WILLENTERBACKGROUND:
      enterBackground();
      return true;
    case SDL_APP_DIDENTERFOREGROUND:
      enterForeground();
      return true;
    default:
      return false;
  }
}

}  // namespace engine::sdl
