// Widgets: touch handling, pictures, bars and panels; see widgets.h. List and
// page views are in widgets_scroll.cpp.
#include "engine/widgets.h"

#include <algorithm>
#include <cmath>

#include "engine/director.h"

namespace engine {
namespace {
// Turns touches into widget events and draws each widget's textures stretched to its content size.
// While a widget is running with touch enabled it holds a listener with the director; the
// listener's callbacks update touch_ and highlighted_, then call dispatch, which runs the handler,
// the afterTap hook and interceptTouch up the parent chain. Drawing starts in visit, which may
// clip, and ends in each class's draw, where displayed colour and opacity tint the result. Loaders
// keep the requested path and record failures through loadImage. The cloneWidget overrides build a
// fresh object and share textures by reference.
constexpr float kPi = 3.14159265358979f;

Rect worldHull(const Transform& toWorld, Size size) {
  return toWorld.hull(size);
}

// The point is taken into the node's own space, so a rotated or scaled node is tested against its
// real outline.
bool insideContent(const Node& node, Vec2 world) {
  const Vec2 p = node.convertToNodeSpace(world);
  return Rect(0, 0, node.contentSize().width, node.contentSize().height).contains(p);
}

// Alpha is scaled by the displayed opacity and rounded down: alpha 200 at opacity 128 gives 25600
// / 255 = 100.
Color4 tint(const Node& node, uint8_t alpha = 255) {
  const Color3 c = node.displayedColor();
  return {c.r, c.g, c.b, uint8_t(unsigned(alpha) * node.displayedOpacity() / 255u)};
}
}  // namespace

// --- Widget ---

namespace {
// Never destroyed: widgets held by static objects outlive every other static.
std::vector<Widget*>& live() {
  static auto* widgets = new std::vector<Widget*>;
  return *widgets;
}
}  // namespace

// The reference is to the live list itself, which changes whenever a widget is made or destroyed,
// so don't create or destroy widgets while iterating over it.
const std::vector<Widget*>& Widget::liveWidgets() {
  return live();
}

Widget::Widget() {
  setAnchorPoint({0.5f, 0.5f});
  // The index must be read before the push, so that it names the slot this widget is about to
  // take.
  liveIndex_ = live().size();
  live().push_back(this);
}

Widget::~Widget() {
  // The listener's callbacks capture a raw this, so it has to go before the widget does.
  detachListener();
  // The last one takes this one's place.
  std::vector<Widget*>& widgets = live();
  widgets[liveIndex_] = widgets.back();
  // The moved widget must learn its new slot, or its own destructor would overwrite the wrong
  // entry. With three widgets, destroying index 0 moves index 2 to 0. If this widget is the last,
  // both assignments change nothing. Removal takes constant time but does not keep creation order.
  widgets[liveIndex_]->liveIndex_ = liveIndex_;
  widgets.pop_back();
}

void Widget::setTouchEnabled(bool on) {
  if (on == touchEnabled_) return;
  touchEnabled_ = on;
  // Outside a running scene only the flag changes; onEnter attaches the listener later. This is
  // why Button and CheckBox can enable touch in their constructors.
  if (!isRunning()) return;
  if (on) {
    attachListener();
  } else {
    detachListener();
  }
}

void Widget::setSwallowTouches(bool on) {
  swallow_ = on;
  // A listener made later takes the value from swallow_ in attachListener.
  if (listener_) listener_->swallow = on;
}

// A hit needs this widget and all its ancestors visible, the point inside this widget, and the
// point inside every clipping ancestor, so a child scrolled out of a clipped area can't be touched
// there. The enabled flag is not looked at here; onBegan tests it.
bool Widget::hitTest(Vec2 worldPoint) const {
  for (const Node* n = this; n; n = n->parent())
    if (!n->isVisible()) return false;
  if (!insideContent(*this, worldPoint)) return false;
  for (const Node* n = parent(); n; n = n->parent()) {
    const auto* w = dynamic_cast<const Widget*>(n);
    if (w && w->clipping_ && !insideContent(*w, worldPoint)) return false;
  }
  return true;
}

Widget* Widget::cloneWidget() const {
  auto* copy = autoreleased<Widget>();
  copyWidgetState(*copy);
  return copy;
}

// Copies only the widget flags. Node state such as content size, and the touch handler, are not
// carried over, and the subclasses add their own fields after calling this.
void Widget::copyWidgetState(Widget& into) const {
  into.setTouchEnabled(touchEnabled_);
  into.setSwallowTouches(swallow_);
  into.enabled_ = enabled_;
  into.bright_ = bright_;
  into.clipping_ = clipping_;
}

void Widget::onEnter() {
  Node::onEnter();
  if (touchEnabled_) attachListener();
}

void Widget::onExit() {
  detachListener();
  // With the listener gone no end or cancel will arrive to clear the highlight, so it is cleared
  // here.
  highlighted_ = false;
  Node::onExit();
}

void Widget::attachListener() {
  // Keeps one listener at a time, so a repeated call can't register the widget twice.
  if (listener_) return;
  listener_ = Ref<TouchListener>(TouchListener::create());
  listener_->swallow = swallow_;
  listener_->onBegan = [this](const Touch& t) {
    if (!enabled_ || followsTouch() || !hitTest(t.location)) return false;
    // The touch and the highlight are stored before dispatch so that a handler reading them sees
    // the current state; the other callbacks keep the same order.
    touch_ = t;
    highlighted_ = true;
    dispatch(TouchEvent::Began, t);
    return true;
  };
  listener_->onMoved = [this](const Touch& t) {
    touch_ = t;
    // Sliding off the widget removes the highlight and sliding back restores it, while the touch
    // goes on being followed.
    highlighted_ = hitTest(t.location);
    dispatch(TouchEvent::Moved, t);
  };
  listener_->onEnded = [this](const Touch& t) {
    touch_ = t;
    highlighted_ = false;
    // A finger lifted outside the widget counts as Cancelled, so it never reaches afterTap.
    dispatch(hitTest(t.location) ? TouchEvent::Ended : TouchEvent::Cancelled, t);
  };
  listener_->onCancelled = [this](const Touch& t) {
    touch_ = t;
    highlighted_ = false;
    dispatch(TouchEvent::Cancelled, t);
  };
  Director::instance().events().addTouchListener(listener_.get(), this);
}

void Widget::detachListener() {
  if (!listener_) return;
  Director::instance().events().removeListener(listener_.get());
  listener_.reset();
}

// Order matters: the handler first, then afterTap for a completed tap, then interceptTouch on each
// widget from this one up to the root. The chain begins with this widget, which also keeps it
// valid for afterTap if the handler removes it.
void Widget::dispatch(TouchEvent event, const Touch& touch) {
  // The handler may remove this widget (or its list); the chain of widgets
  // that follow the touch is taken first and kept alive until all have heard it.
  std::vector<Ref<Widget>> chain;
  for (Node* n = this; n; n = n->parent())
    if (auto* w = dynamic_cast<Widget*>(n)) chain.emplace_back(w);
  if (handler_) {
    auto handler = handler_;  // it may replace itself
    handler(this, event);
  }
  // Runs after the handler, so a CheckBox handler hearing Ended still sees the old selected state.
  if (event == TouchEvent::Ended) afterTap();
  for (auto& w : chain) w->interceptTouch(event, this, touch);
}

void Widget::visit(Canvas& canvas, const Transform& parentToWorld) {
  if (!isVisible()) return;
  if (!clipping_) {
    Node::visit(canvas, parentToWorld);
    return;
  }
  // The clip is given in world space, so this node's own transform must be applied first. It
  // surrounds the widget's own drawing as well as its children, and each push is matched by the
  // pop below.
  canvas.pushClip(worldHull(parentToWorld * nodeToParentTransform(), contentSize()));
  Node::visit(canvas, parentToWorld);
  canvas.popClip();
}

void Widget::fill(Canvas& canvas, const Transform& toWorld, Color4 color) const {
  // The colour's alpha goes through tint, and its channels are then multiplied by the displayed
  // colour. A red of 200 under a displayed red of 128 becomes 25600 / 255 = 100.
  const Color4 t = tint(*this, color.a);
  if (t.a == 0) return;
  canvas.fillRect(toWorld, contentSize(),
                  {uint8_t(unsigned(color.r) * t.r / 255u), uint8_t(unsigned(color.g) * t.g / 255u),
                   uint8_t(unsigned(color.b) * t.b / 255u), t.a});
}

void Widget::drawStretched(Canvas& canvas, const Transform& toWorld, const Texture& texture) const {
  const Color4 t = tint(*this);
  if (t.a == 0) return;
  canvas.drawTexture(texture, Rect(0, 0, float(texture.width()), float(texture.height())), toWorld,
                     contentSize(), t, BlendMode::Normal);
}

// --- pictures ---

Texture* ImageLoading::loadImage(std::string_view path) {
  std::string why;
  Texture* texture = TextureCache::shared().get(path, &why);
  // Written only on failure: a later success leaves the old message, and when several pictures
  // fail the last message stays.
  if (!texture) imageError_ = why;
  return texture;
}

ImageView* ImageView::create(std::string_view imagePath) {
  auto* view = autoreleased<ImageView>();
  if (!imagePath.empty()) view->loadTexture(imagePath);
  return view;
}

bool ImageView::loadTexture(std::string_view path) {
  path_ = path;
  Texture* texture = loadImage(path);
  // A failed load drops the previous picture but leaves the content size as it was; path_ still
  // holds the path that was asked for.
  texture_ = Ref<Texture>(texture);
  if (texture) setContentSize(texture->size());
  return texture != nullptr;
}

// Null removes the picture and its path and keeps the content size.
void ImageView::setTexture(Texture* texture) {
  texture_ = Ref<Texture>(texture);
  path_ = texture ? texture->name() : std::string();
  if (texture) setContentSize(texture->size());
}

Widget* ImageView::cloneWidget() const {
  auto* copy = autoreleased<ImageView>();
  copyWidgetState(*copy);
  // The size is not set from the texture here, unlike in setTexture.
  copy->texture_ = texture_;
  copy->path_ = path_;
  return copy;
}

void ImageView::draw(Canvas& canvas, const Transform& toWorld) {
  if (texture_) drawStretched(canvas, toWorld, *texture_);
}

// --- Button ---

Button::Button() {
  setTouchEnabled(true);
}

Button* Button::create(std::string_view normal, std::string_view pressed, std::string_view disabled) {
  auto* button = autoreleased<Button>();
  button->loadTextures(normal, pressed, disabled);
  return button;
}

// Slots are 0 normal, 1 pressed and 2 disabled. An empty path clears the slot and counts as
// success. Only the normal picture sets the content size, so the others are stretched to fit it.
bool Button::loadAt(int slot, std::string_view path) {
  paths_[slot] = path;
  if (path.empty()) {
    textures_[slot].reset();
    return true;
  }
  Texture* texture = loadImage(path);
  textures_[slot] = Ref<Texture>(texture);
  if (slot == 0 && texture) setContentSize(texture->size());
  return texture != nullptr;
}

bool Button::loadTextures(std::string_view normal, std::string_view pressed, std::string_view disabled) {
  // Each load has its own statement so that all three run; joining the calls with && would stop at
  // the first failure.
  const bool a = loadAt(0, normal);
  const bool b = loadAt(1, pressed);
  const bool c = loadAt(2, disabled);
  return a && b && c;
}

bool Button::loadTextureNormal(std::string_view path) {
  return loadAt(0, path);
}
bool Button::loadTexturePressed(std::string_view path) {
  return loadAt(1, path);
}
bool Button::loadTextureDisabled(std::string_view path) {
  return loadAt(2, path);
}

// Disabled or not bright wins over highlighted, and a missing picture falls back to the normal
// one. The result is null if that is missing too, and draw then shows nothing.
Texture* Button::shownTexture() const {
  Texture* normal = textures_[0].get();
  if (!isEnabled() || !isBright()) return textures_[2] ? textures_[2].get() : normal;
  if (isHighlighted()) return textures_[1] ? textures_[1].get() : normal;
  return normal;
}

Widget* Button::cloneWidget() const {
  auto* copy = autoreleased<Button>();
  copyWidgetState(*copy);
  for (int i = 0; i < 3; ++i) copy->textures_[i] = textures_[i], copy->paths_[i] = paths_[i];
  return copy;
}

void Button::draw(Canvas& canvas, const Transform& toWorld) {
  if (Texture* texture = shownTexture()) drawStretched(canvas, toWorld, *texture);
}

// --- CheckBox ---

CheckBox::CheckBox() {
  setTouchEnabled(true);
}

CheckBox* CheckBox::create(std::string_view box, std::string_view mark) {
  auto* check = autoreleased<CheckBox>();
  check->loadTextures(box, {}, mark, {});
  return check;
}

bool CheckBox::loadTextures(std::string_view box, std::string_view boxSelected, std::string_view mark,
                            std::string_view boxDisabled) {
  const std::string_view paths[4] = {box, boxSelected, mark, boxDisabled};
  bool all = true;
  for (int i = 0; i < 4; ++i) {
    paths_[i] = paths[i];
    // Cleared first, so an empty path leaves no picture from an earlier call; it is not counted as
    // a failure.
    textures_[i].reset();
    if (paths[i].empty()) continue;
    textures_[i] = Ref<Texture>(loadImage(paths[i]));
    all = all && textures_[i];
  }
  if (textures_[0]) setContentSize(textures_[0]->size());
  return all;
}

// The state flips before the listener is told, so the listener gets the new value. It is called
// through a copy because it may replace itself.
void CheckBox::afterTap() {
  selected_ = !selected_;
  if (selectedListener_) {
    auto listener = selectedListener_;
    listener(this, selected_);
  }
}

Widget* CheckBox::cloneWidget() const {
  auto* copy = autoreleased<CheckBox>();
  copyWidgetState(*copy);
  for (int i = 0; i < 4; ++i) copy->textures_[i] = textures_[i], copy->paths_[i] = paths_[i];
  copy->selected_ = selected_;
  return copy;
}

void CheckBox::draw(Canvas& canvas, const Transform& toWorld) {
  Texture* box = textures_[0].get();
  // The disabled box is preferred, then the selected box, then the plain one; a picture that is
  // absent passes the choice on. The mark goes on top of whichever was chosen, even when disabled.
  if (!isEnabled() && textures_[3])
    box = textures_[3].get();
  else if (selected_ && textures_[1])
    box = textures_[1].get();
  if (box) drawStretched(canvas, toWorld, *box);
  if (selected_ && textures_[2]) drawStretched(canvas, toWorld, *textures_[2]);
}

// --- LoadingBar ---

LoadingBar* LoadingBar::create(std::string_view imagePath, float percent) {
  auto* bar = autoreleased<LoadingBar>();
  if (!imagePath.empty()) bar->loadTexture(imagePath);
  bar->setPercent(percent);
  return bar;
}

bool LoadingBar::loadTexture(std::string_view path) {
  path_ = path;
  Texture* texture = loadImage(path);
  texture_ = Ref<Texture>(texture);
  if (texture) setContentSize(texture->size());
  return texture != nullptr;
}

void LoadingBar::setPercent(float percent) {
  // NaN would pass through clamp unchanged, so anything not finite becomes 0, infinity included;
  // 250 becomes 100.
  percent_ = std::isfinite(percent) ? std::clamp(percent, 0.0f, 100.0f) : 0;
}

Widget* LoadingBar::cloneWidget() const {
  auto* copy = autoreleased<LoadingBar>();
  copyWidgetState(*copy);
  copy->texture_ = texture_;
  copy->path_ = path_;
  copy->percent_ = percent_;
  copy->direction_ = direction_;
  return copy;
}

void LoadingBar::draw(Canvas& canvas, const Transform& toWorld) {
  if (!texture_ || percent_ <= 0) return;
  const Color4 t = tint(*this);
  if (t.a == 0) return;
  const float share = percent_ / 100.0f;
  const Size size = contentSize();
  const float tw = float(texture_->width()), th = float(texture_->height());
  if (direction_ == Direction::Left) {
    canvas.drawTexture(*texture_, Rect(0, 0, tw * share, th), toWorld, {size.width * share, size.height}, t,
                       BlendMode::Normal);
  } else {
    // The right-hand part of the picture is drawn against the right edge. At 25 percent, a
    // 200-pixel texture on a 100-wide bar gives source x 150 and width 50, drawn at x 75 and 25
    // wide.
    canvas.drawTexture(*texture_, Rect(tw - tw * share, 0, tw * share, th),
                       toWorld * Transform::translation(size.width - size.width * share, 0),
                       {size.width * share, size.height}, t, BlendMode::Normal);
  }
}

// --- ProgressBar ---

ProgressBar* ProgressBar::create(std::string_view imagePath) {
  auto* bar = autoreleased<ProgressBar>();
  if (!imagePath.empty()) bar->loadTexture(imagePath);
  return bar;
}

bool ProgressBar::loadTexture(std::string_view path) {
  Texture* texture = loadImage(path);
  setTexture(texture);
  // Must follow setTexture, which overwrites path_ with the texture's name, or with nothing after
  // a failed load.
  path_ = path;
  return texture != nullptr;
}

void ProgressBar::setTexture(Texture* texture) {
  texture_ = Ref<Texture>(texture);
  path_ = texture ? texture->name() : std::string();
  sweep_.reset();
  // Lies outside the range setPercent allows, so it can't match a real percentage.
  sweepPercent_ = -1;
  if (texture) setContentSize(texture->size());
}

void ProgressBar::setPercent(float percent) {
  percent_ = std::isfinite(percent) ? std::clamp(percent, 0.0f, 100.0f) : 0;
}

// Each axis shrinks by its change rate, and the midpoint decides how the removed space is split
// between the two sides. At 25 percent, rate (1, 0), midpoint (0.5, 0.5) and size 200 by 40, fx is
// 0.25 and fy is 1, giving x 75, y 0, width 50, height 40.
Rect ProgressBar::shownRect() const {
  const float share = percent_ / 100.0f;
  const float fx = 1 - std::clamp(changeRate_.x, 0.0f, 1.0f) * (1 - share);
  const float fy = 1 - std::clamp(changeRate_.y, 0.0f, 1.0f) * (1 - share);
  const float mx = std::clamp(midpoint_.x, 0.0f, 1.0f), my = std::clamp(midpoint_.y, 0.0f, 1.0f);
  const Size size = contentSize();
  return {mx * (1 - fx) * size.width, my * (1 - fy) * size.height, fx * size.width, fy * size.height};
}

Widget* ProgressBar::cloneWidget() const {
  auto* copy = autoreleased<ProgressBar>();
  copyWidgetState(*copy);
  // The sweep picture is not copied; the clone makes its own when it first needs one.
  copy->texture_ = texture_;
  copy->path_ = path_;
  copy->type_ = type_;
  copy->midpoint_ = midpoint_;
  copy->changeRate_ = changeRate_;
  copy->percent_ = percent_;
  return copy;
}

void ProgressBar::draw(Canvas& canvas, const Transform& toWorld) {
  if (!texture_ || percent_ <= 0) return;
  const Color4 t = tint(*this);
  if (t.a == 0) return;
  const Size size = contentSize();
  // The size is a divisor below.
  if (size.width <= 0 || size.height <= 0) return;
  if (type_ == Type::Bar) {
    const Rect shown = shownRect();
    if (shown.size.width <= 0 || shown.size.height <= 0) return;
    const float sx = float(texture_->width()) / size.width, sy = float(texture_->height()) / size.height;
    // Texture rows run from the top; node space runs from the bottom.
    const Rect source(shown.minX() * sx, (size.height - shown.maxY()) * sy, shown.size.width * sx,
                      shown.size.height * sy);
    canvas.drawTexture(*texture_, source, toWorld * Transform::translation(shown.minX(), shown.minY()),
                       shown.size, t, BlendMode::Normal);
    return;
  }
  if (percent_ >= 100) {
    drawStretched(canvas, toWorld, *texture_);
    return;
  }
  // The sweep is drawn as a copy of the picture with the unswept part made clear.
  if (!sweep_ || sweepPercent_ != percent_) {
    Image image = texture_->image();
    const float limit = percent_ / 100.0f * 2 * kPi;
    for (int y = 0; y < image.height; ++y) {
      for (int x = 0; x < image.width; ++x) {
        const float u = (float(x) + 0.5f) / float(image.width) - midpoint_.x;
        const float v = 1 - (float(y) + 0.5f) / float(image.height) - midpoint_.y;
        // Passing u before v puts zero at straight up and makes angles grow clockwise; v was
        // flipped above because rows run downwards. Scaling to pixels keeps angles true on
        // pictures that aren't square. At 25 percent the limit is pi/2, so a pixel directly left,
        // at -pi/2, becomes 3pi/2 and is cleared.
        float angle = std::atan2(u * float(image.width), v * float(image.height));  // clockwise from up
        if (angle < 0) angle += 2 * kPi;
        if (angle > limit) image.rgba[(std::size_t(y) * image.width + x) * 4 + 3] = 0;
      }
    }
    sweep_ = Ref<Texture>(Texture::create(std::move(image), texture_->name() + "#sweep"));
    sweepPercent_ = percent_;
  }
  drawStretched(canvas, toWorld, *sweep_);
}

// --- Panel ---

Panel::Panel() {
  // Replaces the centred anchor set by the Widget constructor.
  setAnchorPoint({0, 0});
}

Panel* Panel::create(Size size) {
  auto* panel = autoreleased<Panel>();
  panel->setContentSize(size);
  return panel;
}

bool Panel::setBackgroundImage(std::string_view path) {
  imagePath_ = path;
  if (path.empty()) {
    image_.reset();
    return true;
  }
  // The panel keeps its own size and the picture is stretched to it. A failed load leaves no
  // picture.
  image_ = Ref<Texture>(loadImage(path));
  return image_.get() != nullptr;
}

void Panel::copyPanelState(Panel& into) const {
  copyWidgetState(into);
  into.background_ = background_;
  into.image_ = image_;
  into.imagePath_ = imagePath_;
}

Widget* Panel::cloneWidget() const {
  auto* copy = autoreleased<Panel>();
  copyPanelState(*copy);
  return copy;
}

void Panel::draw(Canvas& canvas, const Transform& toWorld) {
  // The colour goes down first so that the picture covers it.
  if (background_.a > 0) fill(canvas, toWorld, background_);
  if (image_) drawStretched(canvas, toWorld, *image_);
}

}  // namespace engine
