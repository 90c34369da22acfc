// The director and the frame loop; see director.h.
#include "engine/director.h"

#include <algorithm>

#include "engine/physics.h"
#include "engine/scene.h"

namespace engine {

// Runs the game frame by frame and maps a fixed design resolution onto the real frame. Scene calls
// edit the stack, but the switch itself waits for the start of the next step, so a handler can
// replace its own scene and that scene still finishes the frame. A step then advances actions,
// physics and scheduled callbacks, renders, and drains the release pool. Viewport, visible area
// and pixel mapping all derive from the same frame size, design size and policy.
Director& Director::instance() {
  static Director director;
  return director;
}

Director::Director() : audio_(std::make_unique<RecordingAudio>()) {}

void Director::setDesignResolution(Size points, FitPolicy policy) {
  designSize_ = points;
  policy_ = policy;
}

float Director::viewScale() const {
  if (designSize_.width <= 0 || designSize_.height <= 0) return 1;
  const float sx = frameSize_.width / designSize_.width;
  const float sy = frameSize_.height / designSize_.height;
  switch (policy_) {
    case FitPolicy::NoBorder:
      return std::max(sx, sy);
    case FitPolicy::ExactFit:  // not uniform; report the horizontal scale
      return sx;
    case FitPolicy::ShowAll:
    default:
      return std::min(sx, sy);
  }
}

Rect Director::viewport() const {
  if (policy_ == FitPolicy::ExactFit) return {0, 0, frameSize_.width, frameSize_.height};
  const float scale = viewScale();
  const float w = designSize_.width * scale, h = designSize_.height * scale;
  // Centres the scaled design: in that ShowAll case it is 720x1080 with a y origin of 100; under
  // NoBorder the x origin goes negative.
  return {(frameSize_.width - w) / 2, (frameSize_.height - h) / 2, w, h};
}

Size Director::visibleSize() const {
  if (policy_ != FitPolicy::NoBorder) return designSize_;
  // In the same NoBorder case 720 / 1.333 = 540, so 540x960 of the design shows and visibleOrigin
  // starts at x = 50.
  const float scale = viewScale();
  return {std::min(designSize_.width, frameSize_.width / scale),
          std::min(designSize_.height, frameSize_.height / scale)};
}

Vec2 Director::visibleOrigin() const {
  const Size visible = visibleSize();
  return {(designSize_.width - visible.width) / 2, (designSize_.height - visible.height) / 2};
}

Vec2 Director::frameToWorld(Vec2 pixel) const {
  const Rect view = viewport();
  const float sx = view.size.width / designSize_.width;
  const float sy = view.size.height / designSize_.height;
  // Pixels count y downwards, the world upwards, hence the subtraction.
  return {(pixel.x - view.origin.x) / sx, designSize_.height - (pixel.y - view.origin.y) / sy};
}

void Director::runWithScene(Scene* scene) {
  if (!scene) return;
  if (!stack_.empty()) {
    replaceScene(scene);
    return;
  }
  stack_.emplace_back(scene);
}

void Director::replaceScene(Scene* scene) {
  if (!scene) return;
  if (stack_.empty()) {
    stack_.emplace_back(scene);
  } else {
    stack_.back() = Ref<Scene>(scene);
  }
}

void Director::pushScene(Scene* scene) {
  if (scene) stack_.emplace_back(scene);
}

void Director::popScene() {
  if (stack_.empty()) return;
  // running_ still holds the popped scene, so it lives until the next step switches away.
  stack_.pop_back();
  if (stack_.empty()) end();
}

void Director::popToRootScene() {
  if (stack_.size() > 1) stack_.resize(1);
}

void Director::applySceneChange() {
  Scene* next = nextScene();
  if (next == running_.get()) return;
  // Keeps the outgoing scene alive until the incoming one has entered, even if the stack has
  // dropped it.
  Ref<Scene> old = running_;
  if (old) {
    old->onExit();
    // A scene that left the stack is gone for good: stop what it had running.
    const bool stillStacked =
        std::any_of(stack_.begin(), stack_.end(), [&](const Ref<Scene>& s) { return s == old; });
    if (!stillStacked) old->cleanup();
  }
  running_ = Ref<Scene>(next);
  if (running_) running_->onEnter();
}

void Director::step() {
  if (!animating_) return;
  applySceneChange();
  ++frames_;
  const float seconds = float(interval_);
  actions_.step(seconds);
  if (running_) {
    if (PhysicsWorld* world = running_->physicsWorld()) world->step(seconds);
  }
  scheduler_.step(seconds);
  if (renderer_ && running_) renderer_->render(*running_);
  // Last, so objects autoreleased during the frame survive until it has been rendered.
  ReleasePool::drain();
}

void Director::setAudio(std::unique_ptr<Audio> audio) {
  audio_ = audio ? std::move(audio) : std::make_unique<RecordingAudio>();
}

void Director::reset() {
  if (running_) {
    running_->onExit();
    running_->cleanup();
  }
  running_.reset();
  stack_.clear();
  // Scenes are released before the actions, scheduler and events are emptied, so anything their
  // teardown adds there is dropped as well.
  ReleasePool::drain();
  actions_.clear();
  scheduler_.clear();
  events_.clear();
  frames_ = 0;
  animating_ = true;
  ending_ = false;
  frameSize_ = {720, 1280};
  designSize_ = {720, 1280};
  policy_ = FitPolicy::ShowAll;
  interval_ = 1.0 / 60.0;
  renderer_ = nullptr;
  audio_ = std::make_unique<RecordingAudio>();
}

}  // namespace engine
