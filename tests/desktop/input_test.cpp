// Desktop input: mouse and fingers as the one touch, in world points through
// HiDPI scaling, device emulation and bars; the back key; the app lifecycle.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "desktop_fixture.h"
#include "engine/events.h"
#include "engine/sdl/input.h"

namespace {
using engine::Vec2;

// Each test feeds hand-made SDL events to a real InputMapper and reads what came out at the far
// end: the listeners registered in SetUp append words to `log` and touch positions to `where`, and
// the test compares both with the exact expected sequence. An ignored event therefore shows as a
// missing entry, not as a call that reports failure.
class InputTest : public DesktopTest {
 protected:
  void SetUp() override {
    // Comes first because the key listener below is attached to `scene`, which the base fixture
    // provides.
    DesktopTest::SetUp();
    auto* touch = engine::TouchListener::create();
    touch->onBegan = [this](const engine::Touch& t) {
      log.push_back("began");
      where.push_back(t.location);
      // Accepts every touch, since the tests expect the moves and the end to arrive here too.
      return true;
    };
    touch->onMoved = [this](const engine::Touch& t) {
      log.push_back("moved");
      where.push_back(t.location);
    };
    touch->onEnded = [this](const engine::Touch& t) {
      log.push_back("ended");
      where.push_back(t.location);
    };
    // Logs no position, so after a cancel `where` is shorter than `log` and the two no longer pair
    // up by index.
    touch->onCancelled = [this](const engine::Touch&) { log.push_back("cancelled"); };
    engine::Director::instance().events().addTouchListener(touch, -1);
    auto* keys = engine::KeyListener::create();
    keys->onPressed = [this](int code) { log.push_back("press " + std::to_string(code)); };
    keys->onReleased = [this](int code) { log.push_back("release " + std::to_string(code)); };
    engine::Director::instance().events().addKeyListener(keys, scene);
    // Window and drawable are the same size, so by default one window point is one pixel; tests of
    // other scalings set their own geometry.
    input.setGeometry({720, 1280}, {720, 1280});
  }

  static SDL_Event mouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.x = x;
    e.button.y = y;
    e.button.button = button;
    e.button.which = which;
    return e;
  }
  // No button state is filled in, so a drag has to be recognised from the press handled before it.
  static SDL_Event mouseMotion(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    e.motion.which = which;
    return e;
  }
  // SDL gives finger positions as fractions of the window, not points: 0.5, 0.5 is the middle,
  // {360, 640} in the default geometry.
  static SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
  }
  static SDL_Event key(Uint32 type, SDL_Keycode sym, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat ? 1 : 0;
    return e;
  }
  static SDL_Event window(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
  }

  engine::sdl::InputMapper input;
  std::vector<std::string> log;
  std::vector<Vec2> where;
};

TEST_F(InputTest, LeftMouseButtonIsTheTouchInWorldPoints) {
  input.handle(mouseMotion(5, 5));  // hovering is no touch
  input.handle(mouseButton(SDL_MOUSEBUTTONDOWN, 0, 0));
  input.handle(mouseMotion(360, 640));
  input.handle(mouseButton(SDL_MOUSEBUTTONUP, 720, 1280));
  EXPECT_EQ(log, (std::vector<std::string>{"began", "moved", "ended"}));
  // Window y runs down and world y runs up: a press at the top left, y 0, lands at 1280, and a
  // release at y 1280 lands at 0.
  EXPECT_EQ(where, (std::vector<Vec2>{{0, 1280}, {360, 640}, {720, 0}}));
}

TEST_F(InputTest, OtherButtonsAndMouseEventsMadeFromFingersAreIgnored) {
  input.handle(mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_RIGHT));
  // SDL_TOUCH_MOUSEID marks mouse events that SDL makes up from a finger; taking them as well
  // would count one finger twice.
  input.handle(mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID));
  input.handle(mouseMotion(20, 20, SDL_TOUCH_MOUSEID));
  EXPECT_TRUE(log.empty());
}

TEST_F(InputTest, FirstFingerIsTheTouchAndOthersAreIgnored) {
  input.handle(finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f));
  input.handle(finger(SDL_FINGERDOWN, 8, 0.1f, 0.1f));   // second finger
  input.handle(mouseButton(SDL_MOUSEBUTTONDOWN, 1, 1));  // and the mouse meanwhile
  input.handle(finger(SDL_FINGERMOTION, 8, 0.2f, 0.2f));
  input.handle(finger(SDL_FINGERMOTION, 7, 0.25f, 0.75f));
  // Lifting a finger that is not the touch must not end it; "ended" may come only from finger 7.
  input.handle(finger(SDL_FINGERUP, 8, 0.2f, 0.2f));
  input.handle(finger(SDL_FINGERUP, 7, 0.25f, 0.75f));
  EXPECT_EQ(log, (std::vector<std::string>{"began", "moved", "ended"}));
  // Finger 7 at 0.25, 0.75 is 180 across and 960 down, so world y is 1280 - 960 = 320.
  EXPECT_EQ(where, (std::vector<Vec2>{{360, 640}, {180, 320}, {180, 320}}));
}

TEST_F(InputTest, HiDpiDeviceEmulationAndBarsMapToTheSameWorldPoint) {
  engine::Director& director = engine::Director::instance();
  struct Case {
    const char* name;
    // `frame` and `design` go to the director, `window` and `drawable` to the mapper; the mapping
    // depends on both pairs.
    engine::Size frame, design, window, drawable;
    Vec2 click, world;
  };
  const Case cases[] = {
      // Window points are half the drawable's pixels on a HiDPI screen.
      {"hidpi", {720, 1280}, {720, 1280}, {360, 640}, {720, 1280}, {180, 320}, {360, 640}},
      // A 768x1024 tablet shown in a window of half its pixels.
      {"device", {768, 1024}, {960, 1280}, {384, 512}, {384, 512}, {192, 256}, {480, 640}},
      // A window wider than the design area: bars of 140 pixels at each side.
      {"bars", {1000, 1280}, {720, 1280}, {1000, 1280}, {1000, 1280}, {140, 1280}, {0, 0}},
      // An emulated phone in a window stretched wide: the picture keeps its bars.
      {"stretched", {720, 1280}, {720, 1280}, {1000, 1280}, {1000, 1280}, {500, 640}, {360, 640}},
  };
  for (const Case& c : cases) {
    // Names the failing case, as all of them share the same two checks.
    SCOPED_TRACE(c.name);
    // The director is shared, so each case sets all sizes again before mapping. In "stretched",
    // the 720 wide frame sits centred in 1000 pixels with bars of 140, so a click at 500 gives 500
    // - 140 = 360.
    director.setFrameSize(c.frame);
    director.setDesignResolution(c.design, engine::FitPolicy::ShowAll);
    input.setGeometry(c.window, c.drawable);
    const Vec2 world = input.windowToWorld(c.click);
    EXPECT_NEAR(world.x, c.world.x, 0.01f);
    EXPECT_NEAR(world.y, c.world.y, 0.01f);
  }
}

TEST_F(InputTest, EscapeAndBackspaceAreTheBackKeyPressedAndReleased) {
  input.handle(key(SDL_KEYDOWN, SDLK_ESCAPE));
  // A held key repeats its key-down, yet the log has a single press for each release.
  input.handle(key(SDL_KEYDOWN, SDLK_ESCAPE, /*repeat=*/true));
  input.handle(key(SDL_KEYUP, SDLK_ESCAPE));
  input.handle(key(SDL_KEYDOWN, SDLK_BACKSPACE));
  input.handle(key(SDL_KEYUP, SDLK_BACKSPACE));
  input.handle(key(SDL_KEYDOWN, SDLK_a));
  input.handle(key(SDL_KEYUP, SDLK_a));
  EXPECT_EQ(log, (std::vector<std::string>{"press 6", "release 6", "press 6", "release 6"}));
}

TEST_F(InputTest, F11TogglesFullscreen) {
  int toggles = 0;
  input.onToggleFullscreen = [&] { ++toggles; };
  input.handle(key(SDL_KEYDOWN, SDLK_F11));
  // Were the repeat counted, holding F11 would flip the mode back again.
  input.handle(key(SDL_KEYDOWN, SDLK_F11, true));
  input.handle(key(SDL_KEYUP, SDLK_F11));
  EXPECT_EQ(toggles, 1);
  // F11 is used up by the toggle and does not reach the key listeners.
  EXPECT_TRUE(log.empty());
}

TEST_F(InputTest, FocusLossGoesToTheBackgroundOnceAndCancelsTheTouch) {
  std::vector<std::string> lifecycle;
  input.hooks.enterBackground = [&] { lifecycle.push_back("background"); };
  input.hooks.enterForeground = [&] { lifecycle.push_back("foreground"); };
  input.handle(mouseButton(SDL_MOUSEBUTTONDOWN, 100, 100));
  input.handle(window(SDL_WINDOWEVENT_FOCUS_LOST));
  input.handle(window(SDL_WINDOWEVENT_MINIMIZED));  // already in the background
  EXPECT_TRUE(input.inBackground());
  input.handle(mouseButton(SDL_MOUSEBUTTONUP, 100, 100));  // the cancelled touch does not end
  // Restoring and regaining focus both signal a return, but the foreground hook may run only once
  // for the pair, mirroring the two events on the way out.
  input.handle(window(SDL_WINDOWEVENT_RESTORED));
  input.handle(window(SDL_WINDOWEVENT_FOCUS_GAINED));
  EXPECT_FALSE(input.inBackground());
  EXPECT_EQ(lifecycle, (std::vector<std::string>{"background", "foreground"}));
  EXPECT_EQ(log, (std::vector<std::string>{"began", "cancelled"}));
}
}  // namespace
