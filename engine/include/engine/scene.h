// Scenes (the roots the director runs) and colour layers.
#pragma once

#include <memory>

#include "engine/node.h"

namespace engine {

class PhysicsWorld;

/// The root of what is on screen; its content size is the visible size.
class Scene : public Node {
 public:
  Scene();
  ~Scene() override;
  static Scene* create();
  /// A scene with a physics world stepped in phase 2 of every frame.
  static Scene* createWithPhysics(Vec2 gravity);

  /// The scene's physics world, or null for a plain scene.
  PhysicsWorld* physicsWorld() const { return physics_.get(); }

 private:
  std::unique_ptr<PhysicsWorld> physics_;
};

/// A node filled with one colour; its opacity is the fill's alpha.
class ColorLayer : public Node {
 public:
  /// A layer of the visible size, or of the given size.
  static ColorLayer* create(Color4 color);
  static ColorLayer* create(Color4 color, Size size);
  ColorLayer();
  /// Sets colour and opacity together.
  void setFillColor(Color4 color);
  void draw(Canvas& canvas, const Transform& toWorld) override;
};

}  // namespace engine
