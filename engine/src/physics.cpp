// The physics world over Box2D; see physics.h.
#include "engine/physics.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/node.h"

namespace engine {
namespace {
// Box2D is tuned for objects of 0.1 to 10 metres; 32 points make a metre.
constexpr float kPointsPerMetre = 32.0f;
constexpr float kRadiansToDegrees = 57.2957795f;

// Positions, velocities and gravity all pass through here, since each scales with length: 64
// points become 2 metres, and 320 points per second become 10 metres per second.
b2Vec2 toMetres(Vec2 p) {
  return {p.x / kPointsPerMetre, p.y / kPointsPerMetre};
}
Vec2 toPoints(b2Vec2 p) {
  return {p.x * kPointsPerMetre, p.y * kPointsPerMetre};
}

// The world point of a node's anchor.
Vec2 anchorInWorld(const Node* node) {
  // The anchor is a fraction of the content size, so an anchor of 0.5, 0.5 on a 100 by 40 node
  // gives the local point 50, 20.
  const Size s = node->contentSize();
  return node->convertToWorldSpace({node->anchorPoint().x * s.width, node->anchorPoint().y * s.height});
}
}  // namespace

// `bodies` and `order` describe the same set: a live body's `place` is the index of its node in
// `order`, so removal needs no search.
struct PhysicsWorld::Impl {
  struct Body {
    b2Body* body;
    Ref<Node> node;  // the world keeps its nodes alive until their bodies go
    // In points per second; zero or less means no limit.
    float limit;
    std::size_t place;  // in `order`
  };
  explicit Impl(Vec2 gravity) : world(toMetres(gravity)) {}
  b2World world;
  std::unordered_map<const Node*, Body> bodies;
  // Creation order, so stepping is deterministic; a body that goes leaves a
  // hole (null), closed up at the next step, so removing many bodies costs
  // in proportion to their number.
  std::vector<const Node*> order;
  bool holes = false;

  // The node must have no body yet, so callers run removeBody first; otherwise the old body would
  // stay in the world with nothing pointing to it.
  void add(Node* node, b2Body* body) {
    bodies[node] = {body, Ref<Node>(node), 0, order.size()};
    order.push_back(node);
  }

  // The erase comes last because it drops the world's reference, which may destroy the node. By
  // then the body is gone and the hole is marked.
  void destroy(const Node* node) {
    auto it = bodies.find(node);
    if (it == bodies.end()) return;
    world.DestroyBody(it->second.body);
    order[it->second.place] = nullptr;
    holes = true;
    bodies.erase(it);
  }

  void closeHoles() {
    if (!holes) return;
    holes = false;
    std::size_t kept = 0;
    // Compacts in place, as `kept` never passes the entry being read: {A, null, C} becomes {A, C},
    // and C's place goes from 2 to 1.
    for (const Node* node : order) {
      if (!node) continue;
      bodies.at(node).place = kept;
      order[kept++] = node;
    }
    order.resize(kept);
  }
};

PhysicsWorld::PhysicsWorld(Vec2 gravity) : impl_(std::make_unique<Impl>(gravity)) {}
PhysicsWorld::~PhysicsWorld() = default;

Vec2 PhysicsWorld::gravity() const {
  return toPoints(impl_->world.GetGravity());
}
void PhysicsWorld::setGravity(Vec2 g) {
  impl_->world.SetGravity(toMetres(g));
}

void PhysicsWorld::addBox(Node* node, Size size, const PhysicsMaterial& material, float mass) {
  if (!node) return;
  removeBody(node);
  b2BodyDef def;
  def.type = b2_dynamicBody;
  def.position = toMetres(anchorInWorld(node));
  // Node rotation is in degrees and runs opposite to Box2D's angle, so 90 becomes about -1.57
  // radians. `step` reverses this.
  def.angle = -node->rotation() / kRadiansToDegrees;
  b2Body* body = impl_->world.CreateBody(&def);
  b2PolygonShape box;
  // SetAsBox takes half extents: a width of 64 points gives 1 metre. The one-point minimum keeps
  // the polygon from collapsing.
  box.SetAsBox(std::max(size.width, 1.0f) / 2 / kPointsPerMetre,
               std::max(size.height, 1.0f) / 2 / kPointsPerMetre);
  b2FixtureDef fixture;
  fixture.shape = &box;
  fixture.density = material.density;
  fixture.restitution = material.restitution;
  fixture.friction = material.friction;
  body->CreateFixture(&fixture);
  // Without a positive mass, the one Box2D derived from density and area stands.
  if (mass > 0) {
    b2MassData data;
    body->GetMassData(&data);
    // The mass is given in point units; scale the inertia along with it.
    const float m = mass / (kPointsPerMetre * kPointsPerMetre);
    // Inertia is proportional to mass for a fixed shape: a given mass of 2048 becomes 2, and if
    // the density gave 4, the inertia is halved.
    data.I = data.mass > 0 ? data.I * m / data.mass : data.I;
    data.mass = m;
    body->SetMassData(&data);
  }
  impl_->add(node, body);
}

void PhysicsWorld::addEdgeBox(Node* node, Size size, float borderWidth, const PhysicsMaterial& material) {
  if (!node) return;
  removeBody(node);
  b2BodyDef def;
  def.type = b2_staticBody;
  const Size s = node->contentSize();
  def.position = toMetres(node->convertToWorldSpace({s.width / 2, s.height / 2}));
  b2Body* body = impl_->world.CreateBody(&def);
  const float hw = size.width / 2 / kPointsPerMetre, hh = size.height / 2 / kPointsPerMetre;
  const float half = std::max(borderWidth, 1.0f) / 2 / kPointsPerMetre;
  const b2Vec2 centres[4] = {{0, hh}, {0, -hh}, {-hw, 0}, {hw, 0}};
  // Each wall is centred on its border line and lengthened by half the thickness at both ends, so
  // the corners are filled.
  const b2Vec2 halves[4] = {{hw + half, half}, {hw + half, half}, {half, hh + half}, {half, hh + half}};
  for (int i = 0; i < 4; ++i) {
    b2PolygonShape edge;
    edge.SetAsBox(halves[i].x, halves[i].y, centres[i], 0);
    b2FixtureDef fixture;
    fixture.shape = &edge;
    fixture.density = material.density;
    fixture.restitution = material.restitution;
    fixture.friction = material.friction;
    body->CreateFixture(&fixture);
  }
  impl_->add(node, body);
}

void PhysicsWorld::removeBody(Node* node) {
  impl_->destroy(node);
}

bool PhysicsWorld::hasBody(const Node* node) const {
  return impl_->bodies.count(node) != 0;
}

void PhysicsWorld::setVelocity(Node* node, Vec2 v) {
  auto it = impl_->bodies.find(node);
  if (it != impl_->bodies.end()) it->second.body->SetLinearVelocity(toMetres(v));
}

Vec2 PhysicsWorld::velocity(const Node* node) const {
  auto it = impl_->bodies.find(node);
  return it == impl_->bodies.end() ? Vec2{} : toPoints(it->second.body->GetLinearVelocity());
}

void PhysicsWorld::setVelocityLimit(Node* node, float limit) {
  auto it = impl_->bodies.find(node);
  if (it != impl_->bodies.end()) it->second.limit = limit;
}

void PhysicsWorld::step(float seconds) {
  // A node taken off the scene leaves the world with it. Indexing, not
  // iterating: dropping a node may drop others and leave holes on the way.
  for (std::size_t i = 0; i < impl_->order.size(); ++i) {
    const Node* node = impl_->order[i];
    if (node && !impl_->bodies.at(node).node->parent()) impl_->destroy(node);
  }
  // This must precede the loop below, whose lookup with `at` would throw on a null entry.
  impl_->closeHoles();
  impl_->world.Step(seconds, 8, 3);
  for (const Node* key : impl_->order) {
    auto& entry = impl_->bodies.at(key);
    b2Body* body = entry.body;
    if (entry.limit > 0) {
      const b2Vec2 v = body->GetLinearVelocity();
      const float speed = v.Length() * kPointsPerMetre;
      // Scaling the whole vector keeps its direction: at 600 with a limit of 300 it is halved. The
      // cap follows the step, so it governs the next step's movement.
      if (speed > entry.limit) body->SetLinearVelocity((entry.limit / speed) * v);
    }
    if (body->GetType() == b2_staticBody) continue;
    Node* node = entry.node.get();
    const Vec2 world = toPoints(body->GetPosition());
    // The body moves in world space, while a node's position is relative to its parent.
    const Vec2 inParent = node->parent()->convertToNodeSpace(world);
    node->setPosition(inParent);
    node->setRotation(-body->GetAngle() * kRadiansToDegrees);
  }
}

// Counts the map, not `order`, which may still contain holes.
std::size_t PhysicsWorld::bodyCount() const {
  return impl_->bodies.size();
}

}  // namespace engine
