// The sandbox keys: P stops the frame loop and N steps it one frame at a time;
// B and T outline node bounds and touch areas, drawn over the scene.
#include <SDL.h>
#include <gtest/gtest.h>

#include "desktop_fixture.h"
#include "engine/events.h"
#include "engine/sdl/input.h"
#include "engine/sdl/renderer.h"
#include "engine/widgets.h"
#include "sandbox.h"

namespace {

// The tests press the sandbox's letter keys and watch what follows in two places: the director's
// frame count and the outlines. For the first, pass plays the window's loop, letting the sandbox
// turn the steps owed into the steps really run. For the second, outlineRects gathers rectangles
// from the node tree and SandboxRenderer draws them over the picture. Each test gets its own
// sandbox, which starts unpaused with the outlines off.
class SandboxTest : public DesktopTest {
 protected:
  // One pass of the window's loop with `due` steps owed by the pacer.
  void pass(int due) {
    // Asked once, in the loop's initialiser, because the answer uses up a requested step: after N
    // while paused, pass(3) runs one frame and the next pass(3) runs none.
    for (int i = sandbox.stepsToRun(due); i > 0; --i) engine::Director::instance().step();
  }
  uint64_t frames() const { return engine::Director::instance().frameCount(); }
  voltaris::Sandbox sandbox;
};

TEST_F(SandboxTest, KeysPauseStepAndResume) {
  const uint64_t start = frames();
  EXPECT_TRUE(sandbox.handleKey('n'));
  pass(2);
  EXPECT_EQ(frames(), start + 2) << "N while running adds no frame";

  EXPECT_TRUE(sandbox.handleKey('p'));
  EXPECT_TRUE(sandbox.isPaused());
  // Steps owed during a pause are dropped, not saved: four fall due here and none is made up
  // later.
  pass(3);
  pass(1);
  EXPECT_EQ(frames(), start + 2);
  sandbox.handleKey('n');
  sandbox.handleKey('n');  // two presses before one pass: still one frame per pass
  pass(3);
  EXPECT_EQ(frames(), start + 3);
  pass(3);
  EXPECT_EQ(frames(), start + 3);
  sandbox.handleKey('n');
  pass(1);
  EXPECT_EQ(frames(), start + 4);

  sandbox.handleKey('n');
  sandbox.handleKey('p');  // resuming forgets a step asked for while paused
  EXPECT_FALSE(sandbox.isPaused());
  // The count was start + 4, so two owed steps give start + 6; a remembered N would show as start
  // + 7.
  pass(2);
  EXPECT_EQ(frames(), start + 6);

  // The result tells whether the key belongs to the sandbox, not whether it changed anything: N
  // returned true above even while running.
  EXPECT_FALSE(sandbox.handleKey('q'));
  EXPECT_FALSE(sandbox.showsBounds());
  EXPECT_TRUE(sandbox.handleKey('b'));
  EXPECT_TRUE(sandbox.showsBounds());
  EXPECT_TRUE(sandbox.handleKey('t'));
  EXPECT_TRUE(sandbox.showsTouchAreas());
  sandbox.handleKey('b');
  EXPECT_FALSE(sandbox.showsBounds());
}

TEST_F(SandboxTest, LetterKeysGoToTheSandboxNeverToTheGameOrTheRecording) {
  std::vector<int> gameKeys;
  auto* keys = engine::KeyListener::create();
  keys->onPressed = [&](int code) { gameKeys.push_back(code); };
  keys->onReleased = [&](int code) { gameKeys.push_back(code); };
  engine::Director::instance().events().addKeyListener(keys, scene);
  engine::sdl::InputMapper input;
  // Counted apart from what the game's listener hears, so a letter that leaks is noticed at the
  // route as well as in the game.
  int routed = 0;
  input.route = [&](const engine::sdl::MappedInput& in) {
    ++routed;
    engine::Director::instance().events().keyPressed(in.keyCode);
  };
  input.onLetterKey = [this](char letter) { sandbox.handleKey(letter); };
  auto key = [&](Uint32 type, SDL_Keycode code, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = code;
    e.key.repeat = repeat ? 1 : 0;
    // Repeats and releases of a letter must count as handled too, although they change nothing.
    EXPECT_TRUE(input.handle(e));
  };
  key(SDL_KEYDOWN, SDLK_p);
  key(SDL_KEYDOWN, SDLK_p, true);  // held: still one press
  key(SDL_KEYUP, SDLK_p);
  // P toggles, so a repeat taken for a second press would have resumed the loop and failed here.
  EXPECT_TRUE(sandbox.isPaused());
  EXPECT_EQ(routed, 0);
  EXPECT_TRUE(gameKeys.empty());
  key(SDL_KEYDOWN, SDLK_ESCAPE);  // the back key still reaches the game, through the route
  EXPECT_EQ(routed, 1);
  EXPECT_EQ(gameKeys, std::vector<int>{engine::kKeyBack});
}

TEST_F(SandboxTest, OutlinesVisibleNodesInWorldSpaceAndOnlyTouchableWidgetsForT) {
  auto* box = engine::Node::create();
  box->setContentSize({100, 50});
  box->setPosition(200, 300);
  box->setScale(2);
  scene->addChild(box);
  auto* inner = engine::Node::create();
  inner->setContentSize({10, 10});
  inner->setPosition(5, 5);
  box->addChild(inner);
  auto* hidden = engine::Node::create();
  hidden->setContentSize({30, 30});
  hidden->setVisible(false);
  // Visible and enabled in itself; only its parent is hidden, which shows that the walk does not
  // go below a hidden node.
  auto* underHidden = engine::Button::create();
  underHidden->setContentSize({20, 20});
  hidden->addChild(underHidden);
  scene->addChild(hidden);
  auto* button = engine::Button::create();
  button->setContentSize({80, 40});
  // With the anchor at the lower left corner the world rectangle starts at the position itself, so
  // the expected one is simply 10, 20, 80, 40.
  button->setAnchorPoint({0, 0});
  button->setPosition(10, 20);
  scene->addChild(button);
  auto* off = engine::Button::create();
  off->setContentSize({80, 40});
  off->setEnabled(false);
  scene->addChild(off);

  auto has = [](const std::vector<engine::Rect>& rects, engine::Rect want) {
    for (const auto& r : rects) {
      if (r.origin == want.origin && r.size == want.size) return true;
    }
    return false;
  };
  const auto bounds = voltaris::outlineRects(*scene, false);
  // Asking the node for its corner takes anchor and scale into account. The size doubles from 100
  // x 50 to 200 x 100, and the inner node inherits the scale, going from 10 to 20.
  const engine::Vec2 boxAt = box->convertToWorldSpace({0, 0});
  EXPECT_TRUE(has(bounds, {boxAt.x, boxAt.y, 200, 100}));  // scaled twice
  const engine::Vec2 innerAt = inner->convertToWorldSpace({0, 0});
  EXPECT_TRUE(has(bounds, {innerAt.x, innerAt.y, 20, 20}));
  EXPECT_FALSE(has(bounds, {0, 0, 30, 30})) << "a hidden node and its children are not outlined";
  // The exact count catches extra rectangles that the single checks would miss, such as one for
  // the button under the hidden node.
  EXPECT_EQ(bounds.size(), 5u);  // the scene, box, inner, button, disabled button

  const auto touch = voltaris::outlineRects(*scene, true);
  // One is left: plain nodes take no touches, one button is disabled and another sits under a
  // hidden parent.
  ASSERT_EQ(touch.size(), 1u);
  EXPECT_TRUE(has(touch, {10, 20, 80, 40}));
}

TEST_F(SandboxTest, TheRendererDrawsTheOutlinesOverTheScene) {
  auto* button = engine::Button::create();
  button->setContentSize({100, 60});
  button->setAnchorPoint({0, 0});
  button->setPosition(300, 600);
  scene->addChild(button);
  std::string error;
  // At this size one world unit is one pixel and only y is turned over. The button spans 600 to
  // 660, so its middle, 630, is pixel row 1280 - 630 = 650.
  auto offscreen = engine::sdl::SdlRenderer::createOffscreen(720, 1280, &error);
  ASSERT_TRUE(offscreen) << error;
  // The sandbox's state is looked at on each render, so keys pressed after this line change the
  // next picture.
  voltaris::SandboxRenderer renderer(*offscreen, sandbox);
  // The button's left edge, halfway up (pixels: y down).
  auto edge = [&] { return offscreen->readPixels().pixel(300, 1280 - 630); };
  auto inside = [&] { return offscreen->readPixels().pixel(350, 1280 - 630); };

  renderer.render(*scene);
  const engine::Color4 plain = edge();
  sandbox.handleKey('t');
  renderer.render(*scene);
  EXPECT_NE(edge(), plain);
  EXPECT_GT(edge().r, 200);
  EXPECT_EQ(inside(), plain);
  // T goes off before B goes on, so the edge shows the bounds colour alone: strong blue and little
  // red, where the touch outline was strong red.
  sandbox.handleKey('t');
  sandbox.handleKey('b');
  renderer.render(*scene);
  EXPECT_GT(edge().b, 150);
  EXPECT_LT(edge().r, 100);
}
}  // namespace
