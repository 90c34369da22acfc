// The director: the design area, the scene stack and the frame loop.
//
// One frame is exactly `frameInterval()` seconds of game time (1/60 s unless
// set otherwise). `step()` runs one frame, always in this order:
//   0. a scene change asked for since the last frame takes effect;
//   1. actions and timelines of running nodes are stepped;
//   2. the physics world of a physics scene is stepped;
//   3. per-frame schedules run, in the order they were made;
//   4. the scene is drawn, when a renderer is attached;
// then the objects autoreleased during the frame are let go.
// Scene changes (run, replace, push, pop) change the stack at once and the
// running scene at the start of the next frame, so a scene may ask to leave
// from inside its own callbacks.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/action.h"
#include "engine/audio.h"
#include "engine/events.h"
#include "engine/math.h"
#include "engine/ref.h"
#include "engine/scheduler.h"

namespace engine {

class Scene;
class Canvas;

/// How the design area is fitted to the frame (device pixels).
enum class FitPolicy {
  ExactFit = 0,
  NoBorder = 1,
  ShowAll = 2,  ///< Whole design area visible, scaled uniformly, bars where the ratios differ.
};

/// Draws a scene; the SDL and offscreen renderers implement it.
class Renderer {
 public:
  virtual ~Renderer() = default;
  /// Draws one frame of the running scene.
  virtual void render(Scene& scene) = 0;
};

class Director {
 public:
  static Director& instance();

  // --- view ---
  /// The drawing surface's size in device pixels.
  void setFrameSize(Size pixels) { frameSize_ = pixels; }
  Size frameSize() const { return frameSize_; }
  void setDesignResolution(Size points, FitPolicy policy);
  Size designSize() const { return designSize_; }
  FitPolicy fitPolicy() const { return policy_; }
  /// Pixels per design point on the frame.
  float viewScale() const;
  /// Where the design area lies on the frame, in pixels from the top left.
  Rect viewport() const;
  /// The part of the design area on screen (the whole of it under show-all).
  Size visibleSize() const;
  Vec2 visibleOrigin() const;
  /// Frame pixel (top-left origin, y down) to world point (y up).
  Vec2 frameToWorld(Vec2 pixel) const;
  void setWindowTitle(std::string title) { title_ = std::move(title); }
  const std::string& windowTitle() const { return title_; }

  // --- time ---
  void setFrameInterval(double seconds) { interval_ = seconds; }
  double frameInterval() const { return interval_; }
  /// Frames stepped so far.
  uint64_t frameCount() const { return frames_; }
  /// While stopped, `step()` does nothing (the app is in the background).
  void stopAnimation() { animating_ = false; }
  void startAnimation() { animating_ = true; }
  bool isAnimating() const { return animating_; }
  /// Asks the program to quit after this frame.
  void end() { ending_ = true; }
  bool isEnding() const { return ending_; }

  // --- scenes ---
  void runWithScene(Scene* scene);
  void replaceScene(Scene* scene);
  void pushScene(Scene* scene);
  /// Pops the top scene; popping the last one ends the program.
  void popScene();
  void popToRootScene();
  /// The scene being shown (null before the first frame).
  Scene* runningScene() const { return running_.get(); }
  /// The scene that will be shown from the next frame on.
  Scene* nextScene() const { return stack_.empty() ? nullptr : stack_.back().get(); }
  std::size_t sceneCount() const { return stack_.size(); }

  // --- the frame ---
  void step();

  Scheduler& scheduler() { return scheduler_; }
  ActionManager& actions() { return actions_; }
  EventDispatcher& events() { return events_; }

  /// The renderer drawing phase 4; null for none (headless).
  void setRenderer(Renderer* renderer) { renderer_ = renderer; }
  Renderer* renderer() const { return renderer_; }
  /// The sound output. Defaults to a recorder; the backend replaces it.
  void setAudio(std::unique_ptr<Audio> audio);
  Audio& audio() { return *audio_; }

  /// Drops every scene, schedule, action and listener and resets the frame
  /// count and view: a fresh director for the next test or the next run.
  void reset();

 private:
  Director();
  void applySceneChange();

  Size frameSize_{720, 1280};
  Size designSize_{720, 1280};
  FitPolicy policy_ = FitPolicy::ShowAll;
  std::string title_;
  double interval_ = 1.0 / 60.0;
  uint64_t frames_ = 0;
  bool animating_ = true;
  bool ending_ = false;
  std::vector<Ref<Scene>> stack_;
  Ref<Scene> running_;
  Scheduler scheduler_;
  ActionManager actions_;
  EventDispatcher events_;
  Renderer* renderer_ = nullptr;
  std::unique_ptr<Audio> audio_;
};

}  // namespace engine
