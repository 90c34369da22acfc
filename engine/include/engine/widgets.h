// Widgets: nodes that take touches (buttons, check boxes, panels, list and page
// views) and nodes that show a value (image views, loading and progress bars).
//
// A widget with touches enabled claims a touch that begins on it: inside its
// content rectangle (through `convertToNodeSpace`), while it and every
// ancestor are visible, it is enabled, and the point lies inside every
// clipping ancestor. Its handler then hears began, moved, and at the end
// either ended (the touch was released on the widget) or cancelled (released
// elsewhere, or the touch was cancelled). A swallowing widget (the default)
// keeps the touch from what lies below. Touches that begin on a child of a
// list or page view are also shown to that view, so dragging over entries
// scrolls the list while the entries still get their own events.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/canvas.h"
#include "engine/events.h"
#include "engine/node.h"
#include "engine/texture.h"

namespace engine {

enum class TouchEvent { Began, Moved, Ended, Cancelled };

class Widget : public Node {
 public:
  Widget();
  ~Widget() override;

  /// Called for every touch event of a touch this widget claimed. It may remove
  /// the widget; the widget stays alive until the call returns.
  using TouchHandler = std::function<void(Widget* sender, TouchEvent event)>;
  void addTouchEventListener(TouchHandler handler) { handler_ = std::move(handler); }

  void setTouchEnabled(bool on);
  bool isTouchEnabled() const { return touchEnabled_; }
  void setSwallowTouches(bool on);
  bool isSwallowingTouches() const { return swallow_; }
  /// A disabled widget takes no touches (a button shows its disabled image).
  virtual void setEnabled(bool on) { enabled_ = on; }
  bool isEnabled() const { return enabled_; }
  /// A dim (not bright) button shows its disabled image but still takes touches.
  void setBright(bool on) { bright_ = on; }
  bool isBright() const { return bright_; }
  /// True while a claimed touch is down on the widget.
  bool isHighlighted() const { return highlighted_; }

  /// Children are drawn (and touched) only inside the content rectangle.
  void setClippingEnabled(bool on) { clipping_ = on; }
  bool isClippingEnabled() const { return clipping_; }

  /// Whether a world point lies on the widget (content rectangle, visibility
  /// of the widget and its ancestors, clipping ancestors).
  bool hitTest(Vec2 worldPoint) const;

  /// Where the current touch is, and where it began (world points).
  Vec2 touchLocation() const { return touch_.location; }
  Vec2 touchBeganLocation() const { return touch_.start; }

  /// A fresh widget of the same kind with the same widget state (no children);
  /// used by `LayoutLoader::clone`.
  virtual Widget* cloneWidget() const;
  /// True for children the widget makes for itself (a list's inner area),
  /// which a clone makes anew instead of copying.
  virtual bool isInternalChild(const Node*) const { return false; }

  /// Every widget alive now, in no particular order: a search for a widget by
  /// name looks through these instead of walking a whole tree.
  static const std::vector<Widget*>& liveWidgets();

  void onEnter() override;
  void onExit() override;
  void visit(Canvas& canvas, const Transform& parentToWorld) override;

 protected:
  /// A list or page view hears the touches of its descendants through this.
  virtual void interceptTouch(TouchEvent, Widget* /*sender*/, const Touch&) {}
  /// True while the widget already follows the current touch through a child,
  /// so its own listener leaves that touch alone.
  virtual bool followsTouch() const { return false; }
  /// Runs after the handler heard "ended" (a check box flips here).
  virtual void afterTap() {}
  /// Copies the base widget state into a clone.
  void copyWidgetState(Widget& into) const;
  /// Fills the content rectangle with a colour, respecting displayed opacity.
  void fill(Canvas& canvas, const Transform& toWorld, Color4 color) const;
  /// Draws a texture over the whole content rectangle with the displayed colour.
  void drawStretched(Canvas& canvas, const Transform& toWorld, const Texture& texture) const;

 private:
  friend class ListView;
  friend class PageView;
  void attachListener();
  void detachListener();
  void dispatch(TouchEvent event, const Touch& touch);

  TouchHandler handler_;
  Ref<TouchListener> listener_;
  Touch touch_;
  bool touchEnabled_ = false;
  bool swallow_ = true;
  bool enabled_ = true;
  bool bright_ = true;
  bool highlighted_ = false;
  bool clipping_ = false;
  std::size_t liveIndex_ = 0;  // where it is in liveWidgets()
};

/// A widget that loads images: remembers the first missing one.
class ImageLoading {
 public:
  /// Loads an image asset; null (and the message kept) when it is missing.
  Texture* loadImage(std::string_view path);
  /// The message of the last image that could not be loaded ("" when none).
  const std::string& imageError() const { return imageError_; }

 private:
  std::string imageError_;
};

/// A picture stretched over its content size (the image's size unless set).
class ImageView : public Widget, public ImageLoading {
 public:
  static ImageView* create(std::string_view imagePath = {});
  /// Shows an image asset; the content size becomes its size. False when missing.
  bool loadTexture(std::string_view path);
  void setTexture(Texture* texture);
  Texture* texture() const { return texture_.get(); }
  const std::string& imagePath() const { return path_; }

  Widget* cloneWidget() const override;
  void draw(Canvas& canvas, const Transform& toWorld) override;

 private:
  Ref<Texture> texture_;
  std::string path_;
};

/// A button with normal, pressed and disabled pictures; touches enabled.
class Button : public Widget, public ImageLoading {
 public:
  static Button* create(std::string_view normal = {}, std::string_view pressed = {},
                        std::string_view disabled = {});
  Button();
  /// Loads the three pictures (an empty path keeps none); the content size
  /// becomes the normal picture's size. False when one is missing.
  bool loadTextures(std::string_view normal, std::string_view pressed, std::string_view disabled);
  bool loadTextureNormal(std::string_view path);
  bool loadTexturePressed(std::string_view path);
  bool loadTextureDisabled(std::string_view path);
  const std::string& normalImage() const { return paths_[0]; }
  const std::string& pressedImage() const { return paths_[1]; }
  const std::string& disabledImage() const { return paths_[2]; }
  /// The picture drawn now: disabled when not enabled or not bright, pressed
  /// while highlighted, otherwise normal (a missing one falls back to normal).
  Texture* shownTexture() const;

  Widget* cloneWidget() const override;
  void draw(Canvas& canvas, const Transform& toWorld) override;

 private:
  bool loadAt(int slot, std::string_view path);
  Ref<Texture> textures_[3];
  std::string paths_[3];
};

/// A check box: a box picture, and a mark drawn over it while selected.
/// On a tap the handler hears "ended" with the state from before the touch;
/// the state flips after the handler has run.
class CheckBox : public Widget, public ImageLoading {
 public:
  static CheckBox* create(std::string_view box = {}, std::string_view mark = {});
  CheckBox();
  /// Pictures: box, box while selected (optional), mark, box while disabled (optional).
  bool loadTextures(std::string_view box, std::string_view boxSelected, std::string_view mark,
                    std::string_view boxDisabled);
  void setSelected(bool on) { selected_ = on; }
  bool isSelected() const { return selected_; }
  /// Called after the state flipped on a tap, with the new state.
  void addSelectedListener(std::function<void(CheckBox*, bool selected)> listener) {
    selectedListener_ = std::move(listener);
  }

  Widget* cloneWidget() const override;
  void draw(Canvas& canvas, const Transform& toWorld) override;

 protected:
  void afterTap() override;

 private:
  Ref<Texture> textures_[4];
  std::string paths_[4];
  bool selected_ = false;
  std::function<void(CheckBox*, bool)> selectedListener_;
};

/// A bar that shows `percent` of its picture, growing from the left (or right) edge.
class LoadingBar : public Widget, public ImageLoading {
 public:
  enum class Direction { Left, Right };
  static LoadingBar* create(std::string_view imagePath = {}, float percent = 100);
  bool loadTexture(std::string_view path);
  Texture* texture() const { return texture_.get(); }
  /// Clamped to 0..100.
  void setPercent(float percent);
  float percent() const { return percent_; }
  /// Left: the bar fills from the left edge; Right: from the right edge.
  void setDirection(Direction d) { direction_ = d; }
  Direction direction() const { return direction_; }

  Widget* cloneWidget() const override;
  void draw(Canvas& canvas, const Transform& toWorld) override;

 private:
  Ref<Texture> texture_;
  std::string path_;
  float percent_ = 100;
  Direction direction_ = Direction::Left;
};

/// A picture shown in part: a bar (clipped along the axes of `changeRate`,
/// growing from `midpoint`) or a radial sweep (clockwise from twelve o'clock
/// around `midpoint`).
class ProgressBar : public Widget, public ImageLoading {
 public:
  enum class Type { Bar, Radial };
  static ProgressBar* create(std::string_view imagePath = {});
  bool loadTexture(std::string_view path);
  void setTexture(Texture* texture);
  Texture* texture() const { return texture_.get(); }
  void setType(Type type) { type_ = type; }
  Type type() const { return type_; }
  /// Bar: where the shown part grows from, as a fraction of the size ((0, y):
  /// left edge, (1, y): right edge); radial: the centre of the sweep.
  void setMidpoint(Vec2 m) { midpoint_ = m; }
  Vec2 midpoint() const { return midpoint_; }
  /// Bar: 1 on an axis makes the percent shorten that axis, 0 leaves it whole.
  void setBarChangeRate(Vec2 rate) { changeRate_ = rate; }
  Vec2 barChangeRate() const { return changeRate_; }
  /// Clamped to 0..100.
  void setPercent(float percent);
  float percent() const { return percent_; }
  /// Bar type: the part of the content rectangle shown, in node space.
  Rect shownRect() const;

  Widget* cloneWidget() const override;
  void draw(Canvas& canvas, const Transform& toWorld) override;

 private:
  Ref<Texture> texture_;
  Ref<Texture> sweep_;  // the radial mask of the picture, remade when the percent changes
  float sweepPercent_ = -1;
  std::string path_;
  Type type_ = Type::Bar;
  Vec2 midpoint_{0.5f, 0.5f};
  Vec2 changeRate_{1, 0};
  float percent_ = 100;
};

/// A rectangle that groups widgets: optional background colour or picture,
/// optional clipping; takes (and by default swallows) touches when enabled.
class Panel : public Widget, public ImageLoading {
 public:
  static Panel* create(Size size = {});
  Panel();
  /// A colour drawn over the whole panel; alpha 0 draws nothing.
  void setBackgroundColor(Color4 color) { background_ = color; }
  Color4 backgroundColor() const { return background_; }
  /// A picture stretched over the panel; empty for none.
  bool setBackgroundImage(std::string_view path);
  const std::string& backgroundImage() const { return imagePath_; }

  Widget* cloneWidget() const override;
  void draw(Canvas& canvas, const Transform& toWorld) override;

 protected:
  void copyPanelState(Panel& into) const;

 private:
  Color4 background_{0, 0, 0, 0};
  Ref<Texture> image_;
  std::string imagePath_;
};

/// A scrolling list of items (any nodes) laid out top to bottom (or left to
/// right), clipped to its size, scrolled by dragging or by percent.
class ListView : public Panel {
 public:
  enum class Direction { Vertical, Horizontal };
  /// Where items sit across the list: left/bottom, centre, right/top.
  enum class Gravity { Start, Center, End };
  static ListView* create(Size size = {});
  ListView();
  ~ListView() override;

  void setDirection(Direction d);
  Direction direction() const { return direction_; }
  void setGravity(Gravity g);
  /// Space between items, points.
  void setItemsMargin(float gap);
  float itemsMargin() const { return gap_; }

  /// The template that `pushBackDefaultItem` copies (held by the list).
  void setItemModel(Node* model) { model_ = Ref<Node>(model); }
  Node* itemModel() const { return model_.get(); }
  /// Appends a copy of the item model; does nothing without one.
  void pushBackDefaultItem();
  void pushBackCustomItem(Node* item);
  void insertCustomItem(Node* item, std::size_t index);
  void removeItem(std::size_t index);
  void removeAllItems();
  /// The items in list order (items removed from the list by other means are dropped).
  std::vector<Node*> items() const;
  std::size_t itemCount() const { return items().size(); }
  /// The item at an index, or null.
  Node* item(std::size_t index) const;
  /// The index of an item, or -1.
  std::ptrdiff_t indexOf(const Node* item) const;
  /// Lays the items out again (after an item changed its size).
  void refreshView();

  /// 0 shows the first item at the top, 100 the last at the bottom.
  /// `seconds` at or below one frame jumps at once; otherwise the scroll
  /// moves there over that time (eased out when `attenuated`).
  void scrollToPercentVertical(float percent, float seconds, bool attenuated);
  void scrollToPercentHorizontal(float percent, float seconds, bool attenuated);
  /// How far it is scrolled, 0 to 100 (0 when everything fits).
  float scrolledPercent() const;
  /// The inner area's size and how far it is scrolled, points.
  Size innerSize() const { return inner_->contentSize(); }
  float scrollOffset() const { return offset_; }

  void setContentSize(Size size) override;
  Widget* cloneWidget() const override;
  bool isInternalChild(const Node* child) const override { return child == inner_; }
  void onExit() override;

 protected:
  void interceptTouch(TouchEvent event, Widget* sender, const Touch& touch) override;
  bool followsTouch() const override { return dragging_; }

 private:
  float maxOffset() const;
  void setOffset(float offset);
  void scrollTo(float offset, float seconds, bool attenuated);

  void prune();

  Node* inner_;  // owned as a child
  Ref<Node> model_;
  std::vector<Ref<Node>> items_;  // children of inner_
  Direction direction_ = Direction::Vertical;
  Gravity gravity_ = Gravity::Center;
  float gap_ = 0;
  float offset_ = 0;  // vertical: how far the top has moved up; horizontal: how far left
  bool dragging_ = false;
};

/// Pages side by side, one shown at a time; a swipe turns to the next or
/// previous page and tells the page-turn listener.
class PageView : public Panel {
 public:
  static PageView* create(Size size = {});
  PageView();

  /// Adds a page (any node) at the end; it is placed at the page's slot.
  void addPage(Node* page);
  void insertPage(Node* page, std::size_t index);
  void removePage(Node* page);
  void removeAllPages();
  /// The pages in order (pages removed by other means are dropped).
  std::vector<Node*> pages() const;
  std::size_t pageCount() const { return pages().size(); }
  /// The page shown (or being turned to); 0 when there are none.
  std::size_t currentPageIndex() const { return current_; }
  /// Turns to a page over `kTurnSeconds`; out-of-range indexes are clamped.
  void scrollToPage(std::size_t index);
  /// Shows a page at once.
  void setCurrentPageIndex(std::size_t index);
  /// Called when a swipe (a drag that moved) is released, after the current
  /// page index has been updated, whether or not the page changed.
  void addPageTurnListener(std::function<void(PageView*)> listener) { turnListener_ = std::move(listener); }
  /// A drag of more than this share of the page width turns the page.
  static constexpr float kTurnShare = 0.15f;
  static constexpr float kTurnSeconds = 0.2f;
  /// How far the pages are moved left, points.
  float scrollOffset() const { return offset_; }

  void setContentSize(Size size) override;
  Widget* cloneWidget() const override;
  bool isInternalChild(const Node* child) const override { return child == inner_; }
  void onExit() override;

 protected:
  void interceptTouch(TouchEvent event, Widget* sender, const Touch& touch) override;
  bool followsTouch() const override { return dragging_; }

 private:
  void layoutPages();
  void setOffset(float offset);
  void animateTo(float offset);

  Node* inner_;
  std::vector<Ref<Node>> pages_;
  std::size_t current_ = 0;
  float offset_ = 0;
  bool dragging_ = false;
  bool moved_ = false;
  std::function<void(PageView*)> turnListener_;
};

}  // namespace engine
