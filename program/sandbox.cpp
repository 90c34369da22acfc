// The sandbox keys and outlines; see sandbox.h.
#include "sandbox.h"

#include "engine/canvas.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "engine/sdl/renderer.h"
#include "engine/widgets.h"

namespace voltaris {
namespace {
// Keeps the flags behind the developer keys, turns them into a step count for the frame loop, and
// paints rectangles over a drawn scene. handleKey sets the flags and stepsToRun consumes the
// single-step one. SandboxRenderer::render draws the scene first and then calls drawOverlay, which
// gathers the rectangles afresh from the node tree for each outline kind that is on.
constexpr engine::Color4 kBoundsColor{0, 230, 255, 200};
constexpr engine::Color4 kTouchColor{255, 40, 200, 235};

void collect(const engine::Node& node, const engine::Transform& parentToWorld, bool touchAreas,
             std::vector<engine::Rect>& out) {
  // A hidden node ends the walk here, so its whole subtree is left out; a node without a size
  // skips only its own rectangle.
  if (!node.isVisible()) return;
  const engine::Transform toWorld = parentToWorld * node.nodeToParentTransform();
  const engine::Size size = node.contentSize();
  if (size.width > 0 && size.height > 0) {
    bool wanted = !touchAreas;
    if (touchAreas) {
      const auto* widget = dynamic_cast<const engine::Widget*>(&node);
      // A widget answers by its own flags; another node counts when a touch listener is registered
      // for it.
      wanted = widget ? widget->isTouchEnabled() && widget->isEnabled()
                      : engine::Director::instance().events().hasTouchListener(&node);
    }
    if (wanted) out.push_back(toWorld.hull(size));
  }
  for (const engine::Node* child : node.sortedChildren()) collect(*child, toWorld, touchAreas, out);
}

// Four axis-aligned strips inside the rectangle's edges.
void outline(engine::Canvas& canvas, const engine::Rect& rect, float width, engine::Color4 color) {
  const float x = rect.origin.x, y = rect.origin.y, w = rect.size.width, h = rect.size.height;
  const auto at = engine::Transform::translation;
  canvas.fillRect(at(x, y), {w, width}, color);
  canvas.fillRect(at(x, y + h - width), {w, width}, color);
  canvas.fillRect(at(x, y), {width, h}, color);
  canvas.fillRect(at(x + w - width, y), {width, h}, color);
}
}  // namespace

bool Sandbox::handleKey(char letter) {
  switch (letter) {
    case 'p':
      paused_ = !paused_;
      // Drops a pending step so that it can't fire at the next pause.
      stepOnce_ = false;
      return true;
    case 'n':
      if (paused_) stepOnce_ = true;
      return true;
    case 'b':
      bounds_ = !bounds_;
      return true;
    case 't':
      touchAreas_ = !touchAreas_;
      return true;
    default:
      return false;
  }
}

int Sandbox::stepsToRun(int due) {
  if (!paused_) return due;
  // Reading clears the request, so several N presses between two calls give one step, even when
  // due is 0.
  const bool once = stepOnce_;
  stepOnce_ = false;
  return once ? 1 : 0;
}

std::vector<engine::Rect> outlineRects(const engine::Node& root, bool touchAreas) {
  std::vector<engine::Rect> rects;
  const engine::Node* parent = root.parent();
  // collect applies the root's own transform itself, so it must start from the parent's.
  collect(root, parent ? parent->nodeToWorldTransform() : engine::Transform::identity(), touchAreas, rects);
  return rects;
}

void Sandbox::drawOverlay(const engine::Node& root, engine::Canvas& canvas, float lineWidth) const {
  if (bounds_) {
    for (const engine::Rect& rect : outlineRects(root, false)) outline(canvas, rect, lineWidth, kBoundsColor);
  }
  if (touchAreas_) {
    for (const engine::Rect& rect : outlineRects(root, true))
      outline(canvas, rect, 2 * lineWidth, kTouchColor);
  }
}

void SandboxRenderer::render(engine::Scene& scene) {
  inner_.render(scene);
  // One pixel, whatever the window's scale.
  const float ppp = inner_.pixelsPerPoint();
  // At 2 pixels per point the lines are 0.5 points thick.
  sandbox_.drawOverlay(scene, inner_, ppp > 0 ? 1 / ppp : 1);
}

}  // namespace voltaris
