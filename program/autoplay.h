// The autoplayer: a bot that plays as a person heading forward would, through
// the same touch input a finger gives, so a recording of it replays the game
// exactly without it. On the menus it presses the button that leads on (the
// title's start, the act select's select, the stage select's start, the
// result's next, a reward's or a tutorial page's close), found by name among
// the visible, enabled widgets on screen, after a moment's look; it waits
// while a scene-change cover is up and lets movies play to their end. In a
// battle it drags along the hint path cell by cell (now and then in reverse),
// now and then takes the item car instead, taps resting cars in the finisher
// window, and answers the battle's question yes. It reads the scene and the
// board through the game's state and never reaches past the input.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <random>

#include "engine/math.h"
#include "engine/node.h"
#include "engine/random.h"
#include "input_record.h"

namespace voltaris {

class Autoplayer {
 public:
  explicit Autoplayer(uint32_t seed) : random_(seed) {}

  /// The buttons that lead on, the first found wins: a dialog's close or next
  /// before the scene's own button beneath it.
  static constexpr const char* kForwardButtons[] = {"button_tutorialclose", "ok_button", "button_next",
                                                    "button_select", "button_start"};
  /// The visible, enabled button of one of `kForwardButtons` in the running
  /// scene (with every parent visible), or null.
  static const engine::Node* findForwardButton();

  /// The input to deliver before director frame `frame`, if any (at most one
  /// per frame, as a finger moves).
  std::optional<InputEvent> next(uint64_t frame);

 private:
  void plan();
  void planBattle();
  void planDrag();
  void planTap(engine::Vec2 point);
  bool chance(int oneIn) { return engine::uniformInt(random_, 1, oneIn) == 1; }
  int between(int low, int high) { return engine::uniformInt(random_, low, high); }

  struct Step {
    InputKind kind;
    engine::Vec2 location;
  };
  std::mt19937 random_;
  std::deque<Step> steps_;  // what the finger does next, one per frame
  int wait_ = 0;            // frames to think before the next move
  bool answered_ = false;
  bool thought_ = false;  // has looked at the hint in play
  bool looked_ = false;   // has looked at the button about to be pressed
};

}  // namespace voltaris
