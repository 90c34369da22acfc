// The scene-graph node; see node.h.
#include "engine/node.h"

#include <algorithm>
#include <cstdio>

#include "engine/action.h"
#include "engine/canvas.h"
#include "engine/director.h"

namespace engine {
namespace {
// Keeps a tree of nodes in which a parent holds counted references to its children and a child
// holds a plain pointer back. Placement, opacity and colour are worked out on request by walking
// up the parents, while drawing walks down and carries the transform along. Entering and leaving
// the running state spreads from parent to children. Schedules and actions live in the shared
// director under the node's address, so the destructor has to withdraw them.
uint64_t gArrivalCounter = 0;
}

Node::Node() = default;

Node::~Node() {
  auto& director = Director::instance();
  director.scheduler().unscheduleAll(this);
  director.actions().removeAllFor(this);
  director.events().removeListenersFor(this);
  // A child referenced from elsewhere outlives this node and would otherwise keep a dangling
  // parent pointer.
  for (auto& child : children_) child->parent_ = nullptr;
}

Node* Node::create() {
  return autoreleased<Node>();
}

// The rightmost step applies first: shift the anchor to the origin, scale, rotate, then move to
// the position. Scaling and rotation therefore pivot on the anchor. An unscaled, unrotated 100 x
// 50 node at (200, 100) with anchor (0.5, 0.5) maps its own (0, 0) to (150, 75).
Transform Node::nodeToParentTransform() const {
  return Transform::translation(position_.x, position_.y) * Transform::rotation(rotation_) *
         Transform::scaling(scaleX_, scaleY_) *
         Transform::translation(-anchor_.x * contentSize_.width, -anchor_.y * contentSize_.height);
}

Transform Node::nodeToWorldTransform() const {
  Transform t = nodeToParentTransform();
  for (const Node* p = parent_; p; p = p->parent_) t = p->nodeToParentTransform() * t;
  return t;
}

Vec2 Node::convertToNodeSpace(Vec2 worldPoint) const {
  return nodeToWorldTransform().inverse().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(Vec2 nodePoint) const {
  return nodeToWorldTransform().apply(nodePoint);
}

Rect Node::boundingBox() const {
  return nodeToParentTransform().hull(contentSize_);
}

// The parent's displayed value already includes its own ancestors, and the walk stops at the first
// parent that does not cascade. Opacity 128 under a displayed 128 gives 128 * 128 / 255 = 64.
uint8_t Node::displayedOpacity() const {
  if (!parent_ || !parent_->cascadeOpacity_) return opacity_;
  return uint8_t(unsigned(opacity_) * parent_->displayedOpacity() / 255u);
}

Color3 Node::displayedColor() const {
  if (!parent_ || !parent_->cascadeColor_) return color_;
  const Color3 p = parent_->displayedColor();
  return {uint8_t(unsigned(color_.r) * p.r / 255u), uint8_t(unsigned(color_.g) * p.g / 255u),
          uint8_t(unsigned(color_.b) * p.b / 255u)};
}

// A node that already has a parent is refused, not moved, so callers must remove it first. The
// parent link and the list entry are in place before onEnter() runs.
void Node::addChild(Node* child, int localZOrder) {
  if (!child) return;
  if (child->parent_) {
    std::fprintf(stderr, "engine: addChild() called with a node that already has a parent; ignored\n");
    return;
  }
  if (child == this) {
    std::fprintf(stderr, "engine: addChild() called with the node itself; ignored\n");
    return;
  }
  child->parent_ = this;
  child->localZOrder_ = localZOrder;
  child->arrival_ = ++gArrivalCounter;
  children_.emplace_back(child);
  // Under a parent that is not running, the child waits for the parent's own onEnter().
  if (running_) child->onEnter();
}

// The tag is set first so that it is already there if adding the child triggers onEnter().
void Node::addChild(Node* child, int localZOrder, int tag) {
  if (child) child->setTag(tag);
  addChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, std::string_view name) {
  if (child) child->setName(name);
  addChild(child, localZOrder);
}

void Node::removeFromParent(bool cleanupToo) {
  if (parent_) parent_->removeChild(this, cleanupToo);
}

void Node::removeChild(Node* child, bool cleanupToo) {
  auto it =
      std::find_if(children_.begin(), children_.end(), [&](const Ref<Node>& c) { return c.get() == child; });
  if (it == children_.end()) return;
  Ref<Node> keep = *it;  // the child may die only after it is fully detached
  if (child->running_) child->onExit();
  if (cleanupToo) child->cleanup();
  child->parent_ = nullptr;
  // Searched again because onExit() and cleanup() ran since the first search and may have changed
  // children_, which would invalidate the iterator.
  children_.erase(std::find(children_.begin(), children_.end(), keep));
}

void Node::removeAllChildren(bool cleanupToo) {
  std::vector<Ref<Node>> old;
  // Emptying the member first keeps the loop valid if a callback adds children; those stay
  // attached. The local list holds the old ones alive until the end.
  old.swap(children_);
  for (auto& child : old) {
    if (child->running_) child->onExit();
    if (cleanupToo) child->cleanup();
    child->parent_ = nullptr;
  }
}

std::vector<Node*> Node::sortedChildren() const {
  std::vector<Node*> sorted;
  sorted.reserve(children_.size());
  for (const auto& c : children_) sorted.push_back(c.get());
  // Stability matters: children with equal z order keep the order they were added. Orders 0, -1, 0
  // come out as second, first, third.
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const Node* a, const Node* b) { return a->localZOrder_ < b->localZOrder_; });
  return sorted;
}

Node* Node::getChildByName(std::string_view name) const {
  for (const auto& c : children_)
    if (c->name_ == name) return c.get();
  return nullptr;
}

Node* Node::getChildByTag(int tag) const {
  for (const auto& c : children_)
    if (c->tag_ == tag) return c.get();
  return nullptr;
}

// Walks one name per level: "panel/ok" looks up "panel" here, then "ok" inside it. A missing level
// ends the loop with null.
Node* Node::findByPath(std::string_view path) const {
  const Node* node = this;
  while (node && !path.empty()) {
    const auto slash = path.find('/');
    node = node->getChildByName(path.substr(0, slash));
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  // The node is still this one only when the path was empty, which counts as not found.
  return const_cast<Node*>(node == this ? nullptr : node);
}

// Depth first: a child's whole subtree is searched before its next sibling, and this node itself
// is not tested.
Node* Node::findDescendant(std::string_view name) const {
  for (const auto& c : children_) {
    if (c->name_ == name) return c.get();
    if (Node* found = c->findDescendant(name)) return found;
  }
  return nullptr;
}

// Uses the same order as visit() but also reaches invisible nodes. The sorted list holds plain
// pointers, so the callback must not cause a node still to be visited to be destroyed.
void Node::visitInDrawOrder(const std::function<void(Node&)>& visit) {
  const auto sorted = sortedChildren();
  std::size_t i = 0;
  for (; i < sorted.size() && sorted[i]->localZOrder_ < 0; ++i) sorted[i]->visitInDrawOrder(visit);
  visit(*this);
  for (; i < sorted.size(); ++i) sorted[i]->visitInDrawOrder(visit);
}

void Node::onEnter() {
  running_ = true;
  // Iterating over a copy lets children_ change meanwhile. Since running_ is already set, a child
  // added now is entered by addChild(), and the test below keeps it from entering twice.
  const auto kids = children_;
  for (const auto& c : kids)
    if (c->parent_ == this && !c->running_) c->onEnter();
}

// The reverse of onEnter(): children leave first, while this node still counts as running.
void Node::onExit() {
  const auto kids = children_;
  for (const auto& c : kids)
    if (c->parent_ == this && c->running_) c->onExit();
  running_ = false;
}

void Node::schedule(FrameCallback callback, std::string_view key) {
  Director::instance().scheduler().schedule(this, key, std::move(callback));
}

void Node::unschedule(std::string_view key) {
  Director::instance().scheduler().unschedule(this, key);
}

void Node::unscheduleAll() {
  Director::instance().scheduler().unscheduleAll(this);
}

bool Node::isScheduled(std::string_view key) const {
  return Director::instance().scheduler().isScheduled(this, key);
}

// The fixed key means a second call replaces the first schedule instead of updating twice per
// frame. Capturing this is valid because the destructor cancels the node's schedules.
void Node::scheduleUpdate() {
  schedule([this](float seconds) { update(seconds); }, "update");
}

void Node::update(float) {}

Action* Node::runAction(Action* action) {
  if (!action) return nullptr;
  Director::instance().actions().add(action, this);
  return action;
}

void Node::stopAllActions() {
  Director::instance().actions().removeAllFor(this);
}

void Node::stopAction(Action* action) {
  Director::instance().actions().remove(action);
}

std::size_t Node::numberOfRunningActions() const {
  return Director::instance().actions().countFor(this);
}

// Covers the whole subtree, but leaves parent links and running state alone.
void Node::cleanup() {
  stopAllActions();
  unscheduleAll();
  for (const auto& c : children_) c->cleanup();
}

void Node::draw(Canvas&, const Transform&) {}

void Node::visit(Canvas& canvas, const Transform& parentToWorld) {
  // Hides the whole subtree, not just this node.
  if (!visible_) return;
  const Transform toWorld = parentToWorld * nodeToParentTransform();
  // A leaf needs no sorted list, so it skips building one.
  if (children_.empty()) {
    draw(canvas, toWorld);
    return;
  }
  const auto sorted = sortedChildren();
  std::size_t i = 0;
  for (; i < sorted.size() && sorted[i]->localZOrder_ < 0; ++i) sorted[i]->visit(canvas, toWorld);
  draw(canvas, toWorld);
  for (; i < sorted.size(); ++i) sorted[i]->visit(canvas, toWorld);
}

void drawTree(Node& root, Canvas& canvas) {
  root.visit(canvas, Transform::identity());
}

}  // namespace engine
