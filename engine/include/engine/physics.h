// A 2D physics world for physics scenes, backed by Box2D.
//
// Bodies are boxes bound to nodes; after each step the world moves its nodes
// (position and rotation) and clamps each body's speed to its limit. Units are
// design points and seconds; the world converts to Box2D's metres inside.
#pragma once

#include <memory>
#include <vector>

#include "engine/math.h"
#include "engine/ref.h"

namespace engine {

class Node;

struct PhysicsMaterial {
  float density = 0.1f;
  float restitution = 0.5f;
  float friction = 0.5f;
};

class PhysicsWorld {
 public:
  explicit PhysicsWorld(Vec2 gravity);
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  Vec2 gravity() const;
  void setGravity(Vec2 pointsPerSecondSquared);

  /// A moving box of `size` points centred on the node's anchor, with the
  /// node's current world position. `mass` > 0 overrides the density's mass.
  void addBox(Node* node, Size size, const PhysicsMaterial& material, float mass = 0);
  /// A static hollow box (four edges) of `size` around the node's centre.
  void addEdgeBox(Node* node, Size size, float borderWidth, const PhysicsMaterial& material);
  void removeBody(Node* node);
  bool hasBody(const Node* node) const;

  void setVelocity(Node* node, Vec2 pointsPerSecond);
  Vec2 velocity(const Node* node) const;
  /// The highest speed a body may have after a step, points per second; 0 = no limit.
  void setVelocityLimit(Node* node, float pointsPerSecond);

  /// Advances the world and moves the bound nodes. Bodies whose node has been
  /// destroyed or taken off the scene are dropped first.
  void step(float seconds);
  std::size_t bodyCount() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
