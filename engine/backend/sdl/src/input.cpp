// Desktop input mapping; see input.h.
#include "engine/sdl/input.h"

#include <SDL.h>

#include "engine/director.h"
#include "engine/events.h"
#include "engine/sdl/view.h"

namespace engine::sdl {

void InputMapper::setGeometry(Size windowSize, Size drawablePixels) {
  window_ = windowSize;
  drawable_ = drawablePixels;
}

Vec2 InputMapper::windowToWorld(Vec2 windowPoint) const {
  // Window coordinates are points on a HiDPI screen; the picture is drawn in pixels.
  const float rx = window_.width > 0 ? drawable_.width / window_.width : 1;
  const float ry = window_.height > 0 ? drawable_.height / window_.height : 1;
  const Vec2 frame = outputToFrame({windowPoint.x * rx, windowPoint.y * ry}, drawable_);
  return Director::instance().frameToWorld(frame);
}

void InputMapper::enterBackground() {
  if (background_) return;
  background_ = true;
  EventDispatcher& events = Director::instance().events();
  // A finger still down when the app leaves will never be lifted here.
  if (source_ != Source::None) {
    events.touchCancelled();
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
  EventDispatcher& events = Director::instance().events();
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
      // Touch screens also send mouse events; the finger events stand for them.
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return false;
      if (source_ != Source::None) return true;
      source_ = Source::Mouse;
      events.touchBegan(windowToWorld({float(event.button.x), float(event.button.y)}));
      return true;
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID || source_ != Source::Mouse) return false;
      events.touchMoved(windowToWorld({float(event.motion.x), float(event.motion.y)}));
      return true;
    case SDL_MOUSEBUTTONUP:
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return false;
      if (source_ != Source::Mouse) return false;
      source_ = Source::None;
      events.touchEnded(windowToWorld({float(event.button.x), float(event.button.y)}));
      return true;
    case SDL_FINGERDOWN:
      if (source_ != Source::None) return true;  // one touch at a time
      source_ = Source::Finger;
      finger_ = event.tfinger.fingerId;
      events.touchBegan(windowToWorld({event.tfinger.x * window_.width, event.tfinger.y * window_.height}));
      return true;
    case SDL_FINGERMOTION:
      if (source_ != Source::Finger || event.tfinger.fingerId != finger_) return false;
      events.touchMoved(windowToWorld({event.tfinger.x * window_.width, event.tfinger.y * window_.height}));
      return true;
    case SDL_FINGERUP:
      if (source_ != Source::Finger || event.tfinger.fingerId != finger_) return false;
      source_ = Source::None;
      events.touchEnded(windowToWorld({event.tfinger.x * window_.width, event.tfinger.y * window_.height}));
      return true;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      const SDL_Keycode key = event.key.keysym.sym;
      if (key == SDLK_F11) {
        if (event.type == SDL_KEYDOWN && !event.key.repeat && onToggleFullscreen) onToggleFullscreen();
        return true;
      }
      if (key != SDLK_ESCAPE && key != SDLK_BACKSPACE && key != SDLK_AC_BACK) return false;
      if (event.key.repeat) return true;  // a held key is one press
      if (event.type == SDL_KEYDOWN) {
        events.keyPressed(kKeyBack);
      } else {
        events.keyReleased(kKeyBack);
      }
      return true;
    }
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
