// The developer's sandbox keys in the window: pause, single-step, outlines.
//
// P pauses and resumes the frame loop, N steps one frame while paused, B
// outlines every visible node's content rectangle and T the areas that take
// touches (touch-enabled widgets). These are the developer's keys: they
// never reach the game, are not recorded and change nothing a replay sees.
#pragma once

#include <vector>

#include "engine/director.h"
#include "engine/math.h"

namespace engine {
class Canvas;
class Node;
class Scene;
}  // namespace engine

namespace engine::sdl {
class SdlRenderer;
}

namespace voltaris {

class Sandbox {
 public:
  /// Acts on a letter key ('p', 'n', 'b', 't'); true when it was one of them.
  bool handleKey(char letter);

  bool isPaused() const { return paused_; }
  bool showsBounds() const { return bounds_; }
  bool showsTouchAreas() const { return touchAreas_; }

  /// How many of the `due` steps the loop should run now: all of them while
  /// running; while paused one when N was pressed since the last call, else none.
  int stepsToRun(int due);

  /// Draws the outlines that are switched on over `root`, lines `lineWidth`
  /// world points thick, after the scene was drawn.
  void drawOverlay(const engine::Node& root, engine::Canvas& canvas, float lineWidth) const;

 private:
  bool paused_ = false;
  bool stepOnce_ = false;
  bool bounds_ = false;
  bool touchAreas_ = false;
};

/// The world rectangles the outlines show: every visible node with a size
/// (`touchAreas` false), or every visible, enabled, touch-enabled widget
/// (`touchAreas` true), in drawing order. A rotated node shows its hull.
std::vector<engine::Rect> outlineRects(const engine::Node& root, bool touchAreas);

/// Draws the scene with a window's renderer, then the sandbox's outlines.
class SandboxRenderer : public engine::Renderer {
 public:
  SandboxRenderer(engine::sdl::SdlRenderer& inner, const Sandbox& sandbox)
      : inner_(inner), sandbox_(sandbox) {}
  void render(engine::Scene& scene) override;

 private:
  engine::sdl::SdlRenderer& inner_;
  const Sandbox& sandbox_;
};

}  // namespace voltaris
