// One finger on the engine's touch input, and the recording audio backend,
// as every scene test of the game uses them.
#pragma once

#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/director.h"
#include "engine/events.h"

namespace finger {

inline void Down(engine::Vec2 p) {
  engine::Director::instance().events().touchBegan(p);
}
inline void Move(engine::Vec2 p) {
  engine::Director::instance().events().touchMoved(p);
}
inline void Up(engine::Vec2 p) {
  engine::Director::instance().events().touchEnded(p);
}

/// Down on the first point, a move to each next one, one frame apart
/// (`frame()` steps one), released on the last without a further frame.
template <class StepFrame>
void Drag(const std::vector<engine::Vec2>& points, StepFrame frame) {
  Down(points.front());
  frame();
  for (std::size_t i = 1; i < points.size(); ++i) {
    Move(points[i]);
    frame();
  }
  Up(points.back());
}

inline engine::RecordingAudio& Audio() {
  return dynamic_cast<engine::RecordingAudio&>(engine::Director::instance().audio());
}

}  // namespace finger
