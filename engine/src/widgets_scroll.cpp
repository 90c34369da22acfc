// List views and page views: items laid out in an inner area that moves with
// drags and scroll requests; see widgets.h.
#include <algorithm>
#include <cmath>

#include "engine/layout.h"
#include "engine/widgets.h"

namespace engine {
namespace {
// Lays nodes out inside an inner node and scrolls by moving that node behind a clipping view.
// Position changes end in setOffset, which clamps the offset and places the inner node; drags
// arrive through interceptTouch and timed moves through animate, whose single schedule key lets a
// touch or a new move stop the old one. Items and pages are also held in a vector beside the tree,
// and layout drops entries whose parent is no longer the inner node. A list rests wherever it is
// left, while a page view settles on its current page.
constexpr const char* kScrollKey = "widgets.scroll";
constexpr float kFrameSeconds = 1.0f / 60.0f;

Size extent(const Node* n) {
  // A mirrored node has a negative scale but still takes up positive room.
  return {n->contentSize().width * std::abs(n->scaleX()), n->contentSize().height * std::abs(n->scaleY())};
}

// How far a finger moved between two world points, in `node`'s own space.
Vec2 localDelta(const Node& node, const Touch& touch) {
  // Converting both points accounts for the view's own scale: at half size, 10 world units of
  // finger travel are 20 units of content.
  return node.convertToNodeSpace(touch.location) - node.convertToNodeSpace(touch.previous);
}

// Moves a value from `from` to `to` over `seconds` of frames, eased out when
// asked, by a schedule of `node` under one key (a new move replaces it).
void animate(Node* node, float from, float to, float seconds, bool easeOut, std::function<void(float)> set) {
  // Shared, so that copies of the callback go on counting the same time.
  auto elapsed = std::make_shared<float>(0.0f);
  node->schedule(
      [node, from, to, seconds, easeOut, set = std::move(set), elapsed](float dt) {
        *elapsed += dt;
        // Needs seconds above 0; scrollTo deals with shorter requests before it gets here.
        float t = std::min(1.0f, *elapsed / seconds);
        if (*elapsed >= seconds - 1e-5f) t = 1;
        // The cubic covers most of the way early: at half time, 1 - 0.125 = 0.875.
        const float k = easeOut ? 1 - (1 - t) * (1 - t) * (1 - t) : t;
        set(from + (to - from) * k);
        // Comes last, because dropping the schedule may destroy the captures this callback is
        // using.
        if (t >= 1) node->unschedule(kScrollKey);
      },
      kScrollKey);
}
}  // namespace

// --- ListView ---

ListView::ListView() {
  setTouchEnabled(true);
  setClippingEnabled(true);
  inner_ = Node::create();
  addChild(inner_);
}

ListView::~ListView() = default;

ListView* ListView::create(Size size) {
  auto* list = autoreleased<ListView>();
  list->setContentSize(size);
  return list;
}

void ListView::setDirection(Direction d) {
  direction_ = d;
  // The old offset was measured along the other axis.
  offset_ = 0;
  refreshView();
}

void ListView::setGravity(Gravity g) {
  gravity_ = g;
  refreshView();
}

void ListView::setItemsMargin(float gap) {
  gap_ = gap;
  refreshView();
}

void ListView::prune() {
  // An item can leave the inner node without going through this list, and its reference would then
  // still take up room in the layout.
  items_.erase(
      std::remove_if(items_.begin(), items_.end(), [&](const Ref<Node>& n) { return n->parent() != inner_; }),
      items_.end());
}

std::vector<Node*> ListView::items() const {
  std::vector<Node*> out;
  for (const auto& n : items_)
    if (n->parent() == inner_) out.push_back(n.get());
  return out;
}

Node* ListView::item(std::size_t index) const {
  const auto all = items();
  return index < all.size() ? all[index] : nullptr;
}

std::ptrdiff_t ListView::indexOf(const Node* node) const {
  const auto all = items();
  const auto it = std::find(all.begin(), all.end(), node);
  return it == all.end() ? -1 : it - all.begin();
}

void ListView::pushBackDefaultItem() {
  if (model_) pushBackCustomItem(LayoutLoader::clone(model_.get()));
}

void ListView::pushBackCustomItem(Node* node) {
  // The size may count stale entries, but insertCustomItem prunes first and then limits the index
  // to the end.
  insertCustomItem(node, items_.size());
}

void ListView::insertCustomItem(Node* node, std::size_t index) {
  if (!node || node->parent()) return;
  prune();
  inner_->addChild(node, node->localZOrder());
  items_.insert(items_.begin() + std::ptrdiff_t(std::min(index, items_.size())), Ref<Node>(node));
  refreshView();
}

void ListView::removeItem(std::size_t index) {
  // After pruning, an index means the same here as in items() and item().
  prune();
  if (index >= items_.size()) return;
  // Keeps the node alive between leaving the vector and leaving its parent.
  Ref<Node> gone = items_[index];
  items_.erase(items_.begin() + std::ptrdiff_t(index));
  inner_->removeChild(gone.get());
  refreshView();
}

void ListView::removeAllItems() {
  items_.clear();
  inner_->removeAllChildren();
  offset_ = 0;
  refreshView();
}

void ListView::refreshView() {
  prune();
  const Size view = contentSize();
  const bool vertical = direction_ == Direction::Vertical;
  float along = 0;
  for (std::size_t i = 0; i < items_.size(); ++i) {
    const Size e = extent(items_[i].get());
    // Gaps lie between items only: three 40 high items with a gap of 10 need 140.
    along += (vertical ? e.height : e.width) + (i > 0 ? gap_ : 0);
  }
  // At least as large as the view, so a short vertical list still starts at the top and has
  // nothing to scroll.
  const Size inner = vertical ? Size{view.width, std::max(along, view.height)}
                              : Size{std::max(along, view.width), view.height};
  inner_->setContentSize(inner);
  float cursor = vertical ? inner.height : 0;  // vertical lists run down from the top
  for (const auto& ref : items_) {
    Node* n = ref.get();
    const Size e = extent(n);
    const Vec2 a = n->anchorPoint();
    const float crossRoom = vertical ? inner.width - e.width : inner.height - e.height;
    const float cross = gravity_ == Gravity::Start    ? 0
                        : gravity_ == Gravity::Center ? crossRoom / 2
                                                      : crossRoom;
    if (vertical) {
      const float bottom = cursor - e.height;
      // A position places the anchor, so the anchor's share of the extent is added. With an inner
      // height of 140 the first 40 high item has its bottom at 100, and an anchor of 0.5 puts it
      // at y 120; the next bottoms are 50 and 0.
      n->setPosition(cross + a.x * e.width, bottom + a.y * e.height);
      cursor = bottom - gap_;
    } else {
      n->setPosition(cursor + a.x * e.width, cross + a.y * e.height);
      cursor += e.width + gap_;
    }
  }
  // Applies the offset again, since the inner size may have changed and a shorter list may no
  // longer reach that far.
  setOffset(offset_);
}

float ListView::maxOffset() const {
  const Size view = contentSize(), inner = inner_->contentSize();
  return std::max(0.0f,
                  direction_ == Direction::Vertical ? inner.height - view.height : inner.width - view.width);
}

void ListView::setOffset(float offset) {
  offset_ = std::clamp(offset, 0.0f, maxOffset());
  if (direction_ == Direction::Vertical) {
    // Offset 0 lines up the tops: a view of 100 over 140 of content puts the inner node at -40,
    // and the greatest offset, 40, brings it to 0 and shows the last item.
    inner_->setPosition(0, contentSize().height - inner_->contentSize().height + offset_);
  } else {
    inner_->setPosition(-offset_, 0);
  }
}

void ListView::scrollTo(float offset, float seconds, bool attenuated) {
  offset = std::clamp(offset, 0.0f, maxOffset());
  // A move still running would overwrite the new position on its next frame.
  unschedule(kScrollKey);
  // A move of a frame or less is a jump, which also keeps zero and negative times out of the
  // division in animate.
  if (seconds <= kFrameSeconds) {
    setOffset(offset);
    return;
  }
  animate(this, offset_, offset, seconds, attenuated, [this](float v) { setOffset(v); });
}

void ListView::scrollToPercentVertical(float percent, float seconds, bool attenuated) {
  if (direction_ != Direction::Vertical || !std::isfinite(percent)) return;
  scrollTo(std::clamp(percent, 0.0f, 100.0f) / 100.0f * maxOffset(), seconds, attenuated);
}

void ListView::scrollToPercentHorizontal(float percent, float seconds, bool attenuated) {
  if (direction_ != Direction::Horizontal || !std::isfinite(percent)) return;
  scrollTo(std::clamp(percent, 0.0f, 100.0f) / 100.0f * maxOffset(), seconds, attenuated);
}

float ListView::scrolledPercent() const {
  const float most = maxOffset();
  // When everything fits there is no range to divide by.
  return most <= 0 ? 0 : offset_ / most * 100.0f;
}

void ListView::setContentSize(Size size) {
  Panel::setContentSize(size);
  refreshView();
}

void ListView::onExit() {
  // No end of touch arrives once the listener is detached.
  dragging_ = false;
  Panel::onExit();
}

void ListView::interceptTouch(TouchEvent event, Widget*, const Touch& touch) {
  switch (event) {
    case TouchEvent::Began:
      dragging_ = true;
      // A touch catches a list that is still moving.
      unschedule(kScrollKey);
      break;
    case TouchEvent::Moved:
      if (dragging_) {
        const Vec2 d = localDelta(*this, touch);
        // The content follows the finger. Moving up raises the offset of a vertical list and
        // moving left that of a horizontal one, hence the opposite signs.
        setOffset(direction_ == Direction::Vertical ? offset_ + d.y : offset_ - d.x);
      }
      break;
    case TouchEvent::Ended:
    case TouchEvent::Cancelled:
      dragging_ = false;
      break;
  }
}

Widget* ListView::cloneWidget() const {
  auto* copy = autoreleased<ListView>();
  copyPanelState(*copy);
  copy->direction_ = direction_;
  copy->gravity_ = gravity_;
  copy->gap_ = gap_;
  copy->model_ = model_;
  for (Node* n : items()) copy->pushBackCustomItem(LayoutLoader::clone(n));
  // Bypasses the override, which would lay everything out once more before the call below.
  copy->Node::setContentSize(contentSize());
  copy->refreshView();
  // Comes after the layout, as the offset is clamped to the range just computed.
  copy->setOffset(offset_);
  return copy;
}

// --- PageView ---

PageView::PageView() {
  setTouchEnabled(true);
  setClippingEnabled(true);
  inner_ = Node::create();
  addChild(inner_);
}

PageView* PageView::create(Size size) {
  auto* pages = autoreleased<PageView>();
  pages->setContentSize(size);
  return pages;
}

std::vector<Node*> PageView::pages() const {
  std::vector<Node*> out;
  for (const auto& n : pages_)
    if (n->parent() == inner_) out.push_back(n.get());
  return out;
}

void PageView::addPage(Node* page) {
  insertPage(page, pages_.size());
}

void PageView::insertPage(Node* page, std::size_t index) {
  if (!page || page->parent()) return;
  inner_->addChild(page, page->localZOrder());
  pages_.insert(pages_.begin() + std::ptrdiff_t(std::min(index, pages_.size())), Ref<Node>(page));
  layoutPages();
}

void PageView::removePage(Node* page) {
  auto it = std::find_if(pages_.begin(), pages_.end(), [&](const Ref<Node>& n) { return n.get() == page; });
  if (it == pages_.end()) return;
  Ref<Node> gone = *it;
  pages_.erase(it);
  inner_->removeChild(gone.get());
  layoutPages();
}

void PageView::removeAllPages() {
  pages_.clear();
  inner_->removeAllChildren();
  current_ = 0;
  layoutPages();
}

void PageView::layoutPages() {
  pages_.erase(
      std::remove_if(pages_.begin(), pages_.end(), [&](const Ref<Node>& n) { return n->parent() != inner_; }),
      pages_.end());
  const Size view = contentSize();
  // Stays one page wide when there are no pages.
  inner_->setContentSize({view.width * float(std::max<std::size_t>(1, pages_.size())), view.height});
  for (std::size_t i = 0; i < pages_.size(); ++i) {
    Node* page = pages_[i].get();
    const Size e = extent(page);
    const Vec2 a = page->anchorPoint();
    // Pages are placed, not resized: in a 300 wide view the page at index 2 starts at x 600.
    page->setPosition(view.width * float(i) + a.x * e.width, a.y * e.height);
  }
  if (current_ >= pages_.size()) current_ = pages_.empty() ? 0 : pages_.size() - 1;
  // During a drag the finger owns the offset, and snapping to the page would pull it away.
  if (!dragging_) setOffset(float(current_) * view.width);
}

void PageView::setOffset(float offset) {
  const float most = contentSize().width * float(pages_.empty() ? 0 : pages_.size() - 1);
  offset_ = std::clamp(offset, 0.0f, most);
  inner_->setPosition(-offset_, 0);
}

void PageView::animateTo(float offset) {
  unschedule(kScrollKey);
  animate(this, offset_, offset, kTurnSeconds, true, [this](float v) { setOffset(v); });
}

void PageView::scrollToPage(std::size_t index) {
  if (pages_.empty()) return;
  // Changes before the animation ends, so the index already names the page being turned to.
  current_ = std::min(index, pages_.size() - 1);
  animateTo(float(current_) * contentSize().width);
}

void PageView::setCurrentPageIndex(std::size_t index) {
  if (pages_.empty()) return;
  current_ = std::min(index, pages_.size() - 1);
  // Otherwise a turn in progress would carry the view away from this page again.
  unschedule(kScrollKey);
  setOffset(float(current_) * contentSize().width);
}

void PageView::setContentSize(Size size) {
  Panel::setContentSize(size);
  layoutPages();
}

void PageView::onExit() {
  dragging_ = false;
  Panel::onExit();
}

void PageView::interceptTouch(TouchEvent event, Widget*, const Touch& touch) {
  switch (event) {
    case TouchEvent::Began:
      dragging_ = true;
      moved_ = false;
      unschedule(kScrollKey);
      break;
    case TouchEvent::Moved:
      if (dragging_) {
        setOffset(offset_ - localDelta(*this, touch).x);
        moved_ = true;
      }
      break;
    case TouchEvent::Ended:
    case TouchEvent::Cancelled: {
      // The view may have left the stage since the touch began, which ends the drag without a
      // turn.
      if (!dragging_) break;
      dragging_ = false;
      const float width = contentSize().width;
      // Signed distance from the current page: on page 1 of a 300 wide view, offset 420 gives 120.
      // It is compared with a share of the width, and one drag turns at most one page however far
      // it goes.
      const float dragged = offset_ - float(current_) * width;
      if (moved_ && dragged > kTurnShare * width && current_ + 1 < pages_.size()) {
        ++current_;
      } else if (moved_ && dragged < -kTurnShare * width && current_ > 0) {
        --current_;
      }
      // Settle on the page even after a plain tap, which may have stopped a turn half-way.
      animateTo(float(current_) * width);
      if (moved_ && turnListener_) {
        // The listener may remove this view, so it is kept alive until the call returns. It also
        // runs when a drag falls back to the same page.
        Ref<PageView> keep(this);
        auto listener = turnListener_;
        listener(this);
      }
      break;
    }
  }
}

Widget* PageView::cloneWidget() const {
  auto* copy = autoreleased<PageView>();
  copyPanelState(*copy);
  // Set before the pages are added, so that their layout uses the right width; the page index
  // follows last because it is limited by the number of pages.
  copy->Node::setContentSize(contentSize());
  for (Node* n : pages()) copy->addPage(LayoutLoader::clone(n));
  copy->setCurrentPageIndex(current_);
  return copy;
}

}  // namespace engine
