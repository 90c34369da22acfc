// The scene-graph node: geometry, colour, children, names, schedules and actions.
//
// A parent owns its children (it holds a reference to each). Children are kept
// in the order they were added and drawn sorted by local z-order, ties in that
// order. A node is "running" while it is part of the running scene; only
// running nodes have their actions stepped, their schedules run and their
// listeners called.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math.h"
#include "engine/ref.h"

namespace engine {

class Action;
class Canvas;

class Node : public RefCounted {
 public:
  Node();
  ~Node() override;

  /// A new node, autoreleased: it belongs to whatever it is added to.
  static Node* create();

  // --- geometry (points, parent space) ---
  void setPosition(Vec2 position) { position_ = position; }
  void setPosition(float x, float y) { position_ = {x, y}; }
  void setPositionX(float x) { position_.x = x; }
  void setPositionY(float y) { position_.y = y; }
  Vec2 position() const { return position_; }
  /// Anchor in fractions of the content size: (0, 0) bottom left, (1, 1) top right.
  void setAnchorPoint(Vec2 anchor) { anchor_ = anchor; }
  Vec2 anchorPoint() const { return anchor_; }
  virtual void setContentSize(Size size) { contentSize_ = size; }
  Size contentSize() const { return contentSize_; }
  void setScale(float scale) { scaleX_ = scaleY_ = scale; }
  void setScale(float sx, float sy) { scaleX_ = sx, scaleY_ = sy; }
  void setScaleX(float sx) { scaleX_ = sx; }
  void setScaleY(float sy) { scaleY_ = sy; }
  float scaleX() const { return scaleX_; }
  float scaleY() const { return scaleY_; }
  /// Degrees, clockwise as seen.
  void setRotation(float degrees) { rotation_ = degrees; }
  float rotation() const { return rotation_; }

  /// Maps this node's space to its parent's.
  Transform nodeToParentTransform() const;
  /// Maps this node's space to the root's (the scene's parent space).
  Transform nodeToWorldTransform() const;
  Vec2 convertToNodeSpace(Vec2 worldPoint) const;
  Vec2 convertToWorldSpace(Vec2 nodePoint) const;
  /// The content rectangle as seen in the parent's space (axis-aligned hull).
  Rect boundingBox() const;

  // --- appearance ---
  void setVisible(bool visible) { visible_ = visible; }
  bool isVisible() const { return visible_; }
  virtual void setOpacity(uint8_t opacity) { opacity_ = opacity; }
  uint8_t opacity() const { return opacity_; }
  virtual void setColor(Color3 color) { color_ = color; }
  Color3 color() const { return color_; }
  /// When enabled, this node's displayed opacity (or colour) multiplies into its children's.
  void setCascadeOpacityEnabled(bool on) { cascadeOpacity_ = on; }
  bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
  void setCascadeColorEnabled(bool on) { cascadeColor_ = on; }
  bool isCascadeColorEnabled() const { return cascadeColor_; }
  /// Own opacity times the cascaded opacity of the ancestors that cascade.
  uint8_t displayedOpacity() const;
  Color3 displayedColor() const;

  // --- tree ---
  /// Adds a child (retained) at a local z-order; a child already elsewhere is refused.
  void addChild(Node* child, int localZOrder = 0);
  void addChild(Node* child, int localZOrder, int tag);
  void addChild(Node* child, int localZOrder, std::string_view name);
  /// Removes this node from its parent. With `cleanup` its actions and schedules
  /// (and its children's) stop for good.
  void removeFromParent(bool cleanup = true);
  void removeChild(Node* child, bool cleanup = true);
  void removeAllChildren(bool cleanup = true);
  Node* parent() const { return parent_; }
  const std::vector<Ref<Node>>& children() const { return children_; }
  std::size_t childCount() const { return children_.size(); }
  /// Children sorted for drawing: by local z-order, ties in the order added.
  std::vector<Node*> sortedChildren() const;
  void setLocalZOrder(int z) { localZOrder_ = z; }
  int localZOrder() const { return localZOrder_; }
  /// The order in which this node was added to its parent (ties of z-order).
  uint64_t orderOfArrival() const { return arrival_; }

  void setName(std::string_view name) { name_ = name; }
  const std::string& name() const { return name_; }
  void setTag(int tag) { tag_ = tag; }
  int tag() const { return tag_; }
  /// The first direct child with that name, or null.
  Node* getChildByName(std::string_view name) const;
  Node* getChildByTag(int tag) const;
  /// Follows a chain of direct-child names separated by '/' ("panel_ui/panel_gameui").
  Node* findByPath(std::string_view path) const;
  /// The first node of that name anywhere below, depth first in child order.
  Node* findDescendant(std::string_view name) const;

  /// Calls `visit` on this node and its descendants in drawing order (children
  /// with negative z-order first, then the node, then the rest).
  void visitInDrawOrder(const std::function<void(Node&)>& visit);

  // --- running state ---
  bool isRunning() const { return running_; }
  /// Called when the node becomes part of the running scene, before its children.
  virtual void onEnter();
  /// Called when it leaves the running scene, after its children.
  virtual void onExit();

  // --- per-frame schedules (phase 3 of a frame, in scheduling order) ---
  using FrameCallback = std::function<void(float seconds)>;
  /// Runs `callback` once per frame from the next frame on while the node is
  /// running. Scheduling the same key again replaces the callback in place.
  void schedule(FrameCallback callback, std::string_view key);
  void unschedule(std::string_view key);
  void unscheduleAll();
  bool isScheduled(std::string_view key) const;
  /// Schedules the virtual `update` under the key "update".
  void scheduleUpdate();
  virtual void update(float seconds);

  // --- actions (phase 1 of a frame) ---
  /// Starts an action on this node and returns it (owned by the engine until done).
  Action* runAction(Action* action);
  void stopAllActions();
  void stopAction(Action* action);
  std::size_t numberOfRunningActions() const;

  /// Stops actions and schedules of this node and all its descendants.
  void cleanup();

  // --- drawing ---
  /// Draws this node alone (not its children) with the given node-to-world
  /// transform. The base node draws nothing.
  virtual void draw(Canvas& canvas, const Transform& toWorld);
  /// Draws this node and its visible descendants in drawing order.
  /// `parentToWorld` maps the parent's space to the world. Nodes that clip
  /// their children override this.
  virtual void visit(Canvas& canvas, const Transform& parentToWorld);

 private:
  Vec2 position_;
  Vec2 anchor_;
  Size contentSize_;
  float scaleX_ = 1, scaleY_ = 1;
  float rotation_ = 0;
  bool visible_ = true;
  bool cascadeOpacity_ = false;
  bool cascadeColor_ = false;
  bool running_ = false;
  uint8_t opacity_ = 255;
  Color3 color_;
  int localZOrder_ = 0;
  int tag_ = -1;
  uint64_t arrival_ = 0;
  std::string name_;
  Node* parent_ = nullptr;
  std::vector<Ref<Node>> children_;
};

}  // namespace engine
