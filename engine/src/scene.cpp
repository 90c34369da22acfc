// Scenes and colour layers; see scene.h.
#include "engine/scene.h"

#include "engine/canvas.h"
#include "engine/director.h"
#include "engine/physics.h"

namespace engine {

// Provides scenes and filled rectangles that start out at the director's visible size. A scene may
// own a physics world, which only createWithPhysics() gives it. A layer has no colour field of its
// own here: its fill goes into the node's colour and opacity, so drawing picks up whatever the
// parents cascade.
Scene::Scene() {
  setContentSize(Director::instance().visibleSize());
}

Scene::~Scene() = default;

Scene* Scene::create() {
  return autoreleased<Scene>();
}

Scene* Scene::createWithPhysics(Vec2 gravity) {
  auto* scene = create();
  scene->physics_ = std::make_unique<PhysicsWorld>(gravity);
  return scene;
}

ColorLayer::ColorLayer() {
  setContentSize(Director::instance().visibleSize());
}

ColorLayer* ColorLayer::create(Color4 color) {
  return create(color, Director::instance().visibleSize());
}

ColorLayer* ColorLayer::create(Color4 color, Size size) {
  auto* layer = autoreleased<ColorLayer>();
  layer->setContentSize(size);
  layer->setFillColor(color);
  return layer;
}

void ColorLayer::setFillColor(Color4 color) {
  setColor({color.r, color.g, color.b});
  setOpacity(color.a);
}

void ColorLayer::draw(Canvas& canvas, const Transform& toWorld) {
  const uint8_t alpha = displayedOpacity();
  // A parent's opacity can bring this to zero even when the layer's own is not.
  if (alpha == 0) return;
  const Color3 c = displayedColor();
  canvas.fillRect(toWorld, contentSize(), {c.r, c.g, c.b, alpha});
}

}  // namespace engine
