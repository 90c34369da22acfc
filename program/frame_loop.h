// One pass of the frame loop, shared by the desktop window and the browser.
//
// The game runs at a fixed 60 steps a second whatever the display's rate:
// each pass adds the wall time since the last one to the frame pacer, runs
// the whole steps that are due (a bounded number after a stall), and draws
// only the last of them. The desktop calls a pass in its own loop and sleeps
// between them; the browser calls one per animation frame.
#pragma once

#include <cstdint>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "autoplay.h"
#include "engine/director.h"
#include "frame_pacer.h"
#include "input_record.h"
#include "sandbox.h"

namespace voltaris {

// Where the input of a session comes from and goes to: recorded as it
// arrives, or played back from a recording while real input is ignored.
struct InputSession {
  std::unique_ptr<InputRecorder> recorder;
  std::optional<InputPlayer> player;
  std::optional<Autoplayer> bot;
  bool recordFailed = false;

  bool replaying() const { return player && engine::Director::instance().frameCount() < player->lastFrame(); }
  // A real input, arriving before the next frame.
  void received(InputKind kind, engine::Vec2 location = {}, int keyCode = 0) {
    if (replaying()) return;
    const InputEvent event{engine::Director::instance().frameCount() + 1, kind, location, keyCode};
    if (recorder) recorder->record(event);
    applyInput(event);
  }
  // Before each step: the recording's input for that frame.
  // The autoplayer's finger is input like any other, so it is recorded too.
  void beforeStep() {
    const uint64_t frame = engine::Director::instance().frameCount() + 1;
    if (player) player->deliver(frame);
    if (bot && !replaying()) {
      if (auto event = bot->next(frame)) received(event->kind, event->location, event->keyCode);
    }
  }
  // After each pass of the loop: what was recorded goes to the disk.
  void flush() {
    std::string error;
    if (recorder && !recordFailed && !recorder->flush(&error)) {
      std::cerr << "voltaris: " << error << "\n";
      recordFailed = true;
    }
  }
};

class FrameLoop {
 public:
  /// `frameLimit`: the pass reports Done once the director has run that many frames.
  FrameLoop(engine::Renderer& renderer, Sandbox& sandbox, InputSession& session,
            std::optional<uint64_t> frameLimit)
      : renderer_(renderer), sandbox_(sandbox), session_(session), frameLimit_(frameLimit) {}

  enum class Pass {
    Done,        ///< the frame limit is reached: the loop ends
    Background,  ///< the game is in the background: nothing ran
    Waiting,     ///< no step is due yet: nothing was drawn
    Drawn,       ///< steps ran (or the sandbox's pause redrew): present the frame
  };
  /// One pass, `elapsedSeconds` after the previous one.
  Pass pass(double elapsedSeconds);
  /// Seconds until the next step is due.
  double untilNext() const { return pacer_.untilNext(); }

 private:
  engine::Renderer& renderer_;
  Sandbox& sandbox_;
  InputSession& session_;
  std::optional<uint64_t> frameLimit_;
  FramePacer pacer_;
};

}  // namespace voltaris
