// Layout documents: parsing, the document cache, building trees, lookups and
// cloning; see layout.h and docs/layout-format.md.
#include "engine/layout.h"

#include "engine/json.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "engine/files.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/text.h"
#include "engine/texture.h"
#include "engine/widgets.h"

namespace engine {
namespace {

using rapidjson::Value;

std::map<std::string, std::shared_ptr<const LayoutDocument>, std::less<>>& cache() {
  static std::map<std::string, std::shared_ptr<const LayoutDocument>, std::less<>> documents;
  return documents;
}

std::string& lastErrorStorage() {
  static std::string error;
  return error;
}

// Thrown inside the parser only; caught at its top and turned into the message.
struct ParseError {
  std::string message;
};

struct KindInfo {
  const char* name;
  NodeKind kind;
};

constexpr KindInfo kKinds[] = {
    {"node", NodeKind::Node},
    {"sprite", NodeKind::Sprite},
    {"text", NodeKind::Text},
    {"image", NodeKind::Image},
    {"button", NodeKind::Button},
    {"checkbox", NodeKind::CheckBox},
    {"loadingbar", NodeKind::LoadingBar},
    {"listview", NodeKind::ListView},
    {"pageview", NodeKind::PageView},
    {"panel", NodeKind::Panel},
    {"progressbar", NodeKind::ProgressBar},
};

bool isWidget(NodeKind k) {
  return k != NodeKind::Node && k != NodeKind::Sprite && k != NodeKind::Text;
}

// Which fields a kind accepts, beyond the ones every node has.
bool fieldApplies(NodeKind k, std::string_view key) {
  static const std::set<std::string_view> common = {
      "type",    "name",  "position",       "anchor",       "size", "scale", "rotation", "visible",
      "opacity", "color", "cascadeOpacity", "cascadeColor", "z",    "tag",   "children"};
  if (common.count(key)) return true;
  if (isWidget(k) && (key == "touch" || key == "swallow" || key == "enabled" || key == "clip")) return true;
  switch (k) {
    case NodeKind::Node:
      return false;
    case NodeKind::Sprite:
      return key == "image" || key == "flipX" || key == "blend";
    case NodeKind::Image:
      return key == "image";
    case NodeKind::Text:
      return key == "text" || key == "font" || key == "fontSize" || key == "textColor" || key == "align";
    case NodeKind::Button:
      return key == "normal" || key == "pressed" || key == "disabled" || key == "bright";
    case NodeKind::CheckBox:
      return key == "box" || key == "boxSelected" || key == "mark" || key == "boxDisabled" ||
             key == "selected";
    case NodeKind::LoadingBar:
      return key == "image" || key == "percent" || key == "direction";
    case NodeKind::ProgressBar:
      return key == "image" || key == "percent" || key == "barType" || key == "midpoint" ||
             key == "changeRate";
    case NodeKind::Panel:
    case NodeKind::PageView:
      return key == "background" || key == "backgroundImage";
    case NodeKind::ListView:
      return key == "background" || key == "backgroundImage" || key == "direction" || key == "gap" ||
             key == "gravity";
  }
  return false;
}

class Parser {
 public:
  explicit Parser(std::string_view file) : file_(file) {}

  [[noreturn]] void fail(const std::string& where, const std::string& what) const {
    throw ParseError{file_ + ": " + where + ": " + what};
  }

  float number(const Value& v, const std::string& where) const {
    if (!v.IsNumber()) fail(where, "expected a number");
    const double d = v.GetDouble();
    if (!std::isfinite(d)) fail(where, "expected a finite number");
    return float(d);
  }

  int integer(const Value& v, const std::string& where) const {
    if (!v.IsInt()) fail(where, "expected a whole number");
    return v.GetInt();
  }

  bool boolean(const Value& v, const std::string& where) const {
    if (!v.IsBool()) fail(where, "expected true or false");
    return v.GetBool();
  }

  std::string string(const Value& v, const std::string& where) const {
    if (!v.IsString()) fail(where, "expected a string");
    return {v.GetString(), v.GetStringLength()};
  }

  Vec2 pair(const Value& v, const std::string& where, const char* shape) const {
    if (!v.IsArray() || v.Size() != 2 || !v[0].IsNumber() || !v[1].IsNumber())
      fail(where, std::string("expected ") + shape);
    return {number(v[0], where), number(v[1], where)};
  }

  Size size(const Value& v, const std::string& where) const {
    const Vec2 p = pair(v, where, "[w, h]");
    if (p.x < 0 || p.y < 0) fail(where, "a size cannot be negative");
    return {p.x, p.y};
  }

  uint8_t byte(const Value& v, const std::string& where) const {
    if (!v.IsNumber()) fail(where, "expected a number from 0 to 255");
    const double d = v.GetDouble();
    if (!(d >= 0 && d <= 255)) fail(where, "expected a number from 0 to 255");
    return uint8_t(std::lround(d));
  }

  Color3 color3(const Value& v, const std::string& where) const {
    if (!v.IsArray() || v.Size() != 3) fail(where, "expected [r, g, b] with values 0 to 255");
    return {byte(v[0], where), byte(v[1], where), byte(v[2], where)};
  }

  Color4 color4(const Value& v, const std::string& where) const {
    if (!v.IsArray() || (v.Size() != 3 && v.Size() != 4))
      fail(where, "expected [r, g, b] or [r, g, b, a] with values 0 to 255");
    return {byte(v[0], where), byte(v[1], where), byte(v[2], where),
            v.Size() == 4 ? byte(v[3], where) : uint8_t(255)};
  }

  template <class F>
  void eachMember(const Value& object, const std::string& where, F&& f) const {
    if (!object.IsObject()) fail(where, "expected an object { ... }");
    for (auto it = object.MemberBegin(); it != object.MemberEnd(); ++it) {
      const std::string_view key(it->name.GetString(), it->name.GetStringLength());
      if (!key.empty() && key[0] == '_') continue;  // notes for authors
      f(key, it->value, where.empty() ? std::string(key) : where + "." + std::string(key));
    }
  }

  const Value& array(const Value& v, const std::string& where) const {
    if (!v.IsArray()) fail(where, "expected an array [ ... ]");
    return v;
  }

  NodeDesc node(const Value& v, const std::string& where) const {
    NodeDesc d;
    d.where = where;
    if (!v.IsObject()) fail(where, "expected a node object { ... }");
    if (auto t = v.FindMember("type"); t != v.MemberEnd()) {
      const std::string type = string(t->value, where + ".type");
      bool known = false;
      for (const auto& k : kKinds) {
        if (type == k.name) d.kind = k.kind, known = true;
      }
      if (!known) fail(where + ".type", "unknown node type \"" + type + "\"");
    }
    eachMember(v, where, [&](std::string_view key, const Value& value, const std::string& at) {
      if (!fieldApplies(d.kind, key)) {
        const bool elsewhere = std::any_of(std::begin(kKinds), std::end(kKinds),
                                           [&](const KindInfo& k) { return fieldApplies(k.kind, key); });
        fail(at, elsewhere ? "field does not apply to this node type" : "unknown field");
      }
      field(d, key, value, at);
    });
    return d;
  }

  void field(NodeDesc& d, std::string_view key, const Value& v, const std::string& at) const {
    if (key == "type") return;
    if (key == "name")
      d.name = string(v, at);
    else if (key == "position")
      d.position = pair(v, at, "[x, y]");
    else if (key == "anchor")
      d.anchor = pair(v, at, "[x, y]");
    else if (key == "size")
      d.size = size(v, at);
    else if (key == "scale") {
      if (v.IsNumber())
        d.scaleX = d.scaleY = number(v, at);
      else {
        const Vec2 s = pair(v, at, "a number or [sx, sy]");
        d.scaleX = s.x, d.scaleY = s.y;
      }
    } else if (key == "rotation")
      d.rotation = number(v, at);
    else if (key == "visible")
      d.visible = boolean(v, at);
    else if (key == "opacity")
      d.opacity = byte(v, at);
    else if (key == "color")
      d.color = color3(v, at);
    else if (key == "cascadeOpacity")
      d.cascadeOpacity = boolean(v, at);
    else if (key == "cascadeColor")
      d.cascadeColor = boolean(v, at);
    else if (key == "z")
      d.z = integer(v, at);
    else if (key == "tag")
      d.tag = integer(v, at);
    else if (key == "children") {
      array(v, at);
      for (rapidjson::SizeType i = 0; i < v.Size(); ++i)
        d.children.push_back(node(v[i], at + "[" + std::to_string(i) + "]"));
    } else if (key == "touch")
      d.touch = boolean(v, at);
    else if (key == "swallow")
      d.swallow = boolean(v, at);
    else if (key == "enabled")
      d.enabled = boolean(v, at);
    else if (key == "clip")
      d.clip = boolean(v, at);
    else if (key == "image" || key == "backgroundImage")
      d.image = string(v, at);
    else if (key == "flipX")
      d.flipX = boolean(v, at);
    else if (key == "blend") {
      const std::string b = string(v, at);
      if (b != "normal" && b != "additive") fail(at, "expected \"normal\" or \"additive\"");
      d.additive = b == "additive";
    } else if (key == "text")
      d.text = string(v, at);
    else if (key == "font")
      d.font = string(v, at);
    else if (key == "fontSize") {
      d.fontSize = number(v, at);
      if (d.fontSize <= 0) fail(at, "a font size must be above 0");
    } else if (key == "textColor")
      d.textColor = color4(v, at);
    else if (key == "align") {
      const std::string a = string(v, at);
      if (a == "left")
        d.align = 0;
      else if (a == "center")
        d.align = 1;
      else if (a == "right")
        d.align = 2;
      else
        fail(at, "expected \"left\", \"center\" or \"right\"");
    } else if (key == "normal" || key == "box")
      d.images[0] = string(v, at);
    else if (key == "pressed" || key == "boxSelected")
      d.images[1] = string(v, at);
    else if (key == "disabled")
      d.images[2] = string(v, at);
    else if (key == "mark")
      d.images[2] = string(v, at);
    else if (key == "boxDisabled")
      d.images[3] = string(v, at);
    else if (key == "bright")
      d.bright = boolean(v, at);
    else if (key == "selected")
      d.selected = boolean(v, at);
    else if (key == "background")
      d.background = color4(v, at);
    else if (key == "percent") {
      d.percent = number(v, at);
      if (d.percent < 0 || d.percent > 100) fail(at, "expected a percent from 0 to 100");
    } else if (key == "direction") {
      const std::string dir = string(v, at);
      if (d.kind == NodeKind::LoadingBar) {
        if (dir != "left" && dir != "right") fail(at, "expected \"left\" or \"right\"");
        d.fromRight = dir == "right";
      } else {
        if (dir != "vertical" && dir != "horizontal") fail(at, "expected \"vertical\" or \"horizontal\"");
        d.horizontal = dir == "horizontal";
      }
    } else if (key == "barType") {
      const std::string t = string(v, at);
      if (t != "bar" && t != "radial") fail(at, "expected \"bar\" or \"radial\"");
      d.radial = t == "radial";
    } else if (key == "midpoint")
      d.midpoint = pair(v, at, "[x, y]");
    else if (key == "changeRate")
      d.changeRate = pair(v, at, "[x, y]");
    else if (key == "gap")
      d.gap = number(v, at);
    else if (key == "gravity") {
      const std::string g = string(v, at);
      if (g == "start")
        d.gravity = 0;
      else if (g == "center")
        d.gravity = 1;
      else if (g == "end")
        d.gravity = 2;
      else
        fail(at, "expected \"start\", \"center\" or \"end\"");
    }
  }

  static bool propertyOf(std::string_view name, TrackProperty& out) {
    static const std::pair<std::string_view, TrackProperty> names[] = {
        {"position", TrackProperty::Position}, {"scale", TrackProperty::Scale},
        {"rotation", TrackProperty::Rotation}, {"visible", TrackProperty::Visible},
        {"opacity", TrackProperty::Opacity},   {"color", TrackProperty::Color},
        {"image", TrackProperty::Image}};
    for (const auto& [n, p] : names) {
      if (n == name) {
        out = p;
        return true;
      }
    }
    return false;
  }

  void keyValue(Keyframe& k, TrackProperty p, const Value& v, const std::string& at) const {
    switch (p) {
      case TrackProperty::Position: {
        const Vec2 xy = pair(v, at, "[x, y]");
        k.v[0] = xy.x, k.v[1] = xy.y;
        break;
      }
      case TrackProperty::Scale:
        if (v.IsNumber()) {
          k.v[0] = k.v[1] = number(v, at);
        } else {
          const Vec2 s = pair(v, at, "a number or [sx, sy]");
          k.v[0] = s.x, k.v[1] = s.y;
        }
        break;
      case TrackProperty::Rotation:
        k.v[0] = number(v, at);
        break;
      case TrackProperty::Opacity:
        k.v[0] = byte(v, at);
        break;
      case TrackProperty::Color: {
        const Color3 c = color3(v, at);
        k.v[0] = c.r, k.v[1] = c.g, k.v[2] = c.b;
        break;
      }
      case TrackProperty::Visible:
        k.v[0] = boolean(v, at) ? 1.0f : 0.0f;
        break;
      case TrackProperty::Image:
        k.image = string(v, at);
        break;
    }
  }

  Track track(const Value& v, const std::string& where) const {
    Track t;
    if (!v.IsObject()) fail(where, "expected a track object { \"node\", \"property\", \"keys\" }");
    auto node = v.FindMember("node");
    if (node == v.MemberEnd()) fail(where, "a track needs \"node\"");
    t.node = string(node->value, where + ".node");
    auto prop = v.FindMember("property");
    if (prop == v.MemberEnd()) fail(where, "a track needs \"property\"");
    const std::string name = string(prop->value, where + ".property");
    if (!propertyOf(name, t.property))
      fail(where + ".property",
           "unknown property \"" + name + "\" (position, scale, rotation, visible, opacity, color or image)");
    eachMember(v, where, [&](std::string_view key, const Value& value, const std::string& at) {
      if (key == "node" || key == "property") return;
      if (key != "keys") fail(at, "unknown field");
      array(value, at);
      for (rapidjson::SizeType i = 0; i < value.Size(); ++i)
        t.keys.push_back(keyframe(value[i], t.property, at + "[" + std::to_string(i) + "]"));
      for (std::size_t i = 1; i < t.keys.size(); ++i) {
        if (t.keys[i].frame <= t.keys[i - 1].frame)
          fail(at + "[" + std::to_string(i) + "].frame", "keys must be in increasing frame order");
      }
    });
    return t;
  }

  Keyframe keyframe(const Value& v, TrackProperty p, const std::string& where) const {
    Keyframe k;
    bool haveFrame = false, haveValue = false;
    eachMember(v, where, [&](std::string_view key, const Value& value, const std::string& at) {
      if (key == "frame") {
        k.frame = integer(value, at);
        if (k.frame < 0) fail(at, "a frame cannot be negative");
        haveFrame = true;
      } else if (key == "value") {
        keyValue(k, p, value, at);
        haveValue = true;
      } else if (key == "ease") {
        const std::string e = string(value, at);
        if (e == "linear")
          k.ease = Ease::Linear;
        else if (e == "step")
          k.ease = Ease::Step;
        else if (e == "in")
          k.ease = Ease::In;
        else if (e == "out")
          k.ease = Ease::Out;
        else if (e == "inOut")
          k.ease = Ease::InOut;
        else
          fail(at, "expected \"linear\", \"step\", \"in\", \"out\" or \"inOut\"");
      } else {
        fail(at, "unknown field");
      }
    });
    if (!haveFrame) fail(where, "a key needs \"frame\"");
    if (!haveValue) fail(where, "a key needs \"value\"");
    return k;
  }

  std::shared_ptr<TimelineData> timeline(const Value& v, const std::string& where) const {
    auto data = std::make_shared<TimelineData>();
    bool haveDuration = false;
    eachMember(v, where, [&](std::string_view key, const Value& value, const std::string& at) {
      if (key == "duration") {
        data->duration = integer(value, at);
        if (data->duration < 0) fail(at, "a duration cannot be negative");
        haveDuration = true;
      } else if (key == "speed") {
        data->speed = number(value, at);
        if (data->speed < 0) fail(at, "a speed cannot be negative");
      } else if (key == "tracks") {
        array(value, at);
        for (rapidjson::SizeType i = 0; i < value.Size(); ++i)
          data->tracks.push_back(track(value[i], at + "[" + std::to_string(i) + "]"));
      } else if (key == "events") {
        array(value, at);
        for (rapidjson::SizeType i = 0; i < value.Size(); ++i) {
          const std::string e = at + "[" + std::to_string(i) + "]";
          FrameEvent ev;
          bool haveFrame = false;
          eachMember(value[i], e, [&](std::string_view k, const Value& x, const std::string& a) {
            if (k == "frame")
              ev.frame = integer(x, a), haveFrame = true;
            else if (k == "name")
              ev.name = string(x, a);
            else
              fail(a, "unknown field");
          });
          if (!haveFrame || ev.frame < 0) fail(e, "an event needs a \"frame\" of 0 or more");
          data->events.push_back(std::move(ev));
        }
      } else {
        fail(at, "unknown field");
      }
    });
    if (!haveDuration) {
      for (const Track& t : data->tracks)
        if (!t.keys.empty()) data->duration = std::max(data->duration, t.keys.back().frame);
      for (const FrameEvent& e : data->events) data->duration = std::max(data->duration, e.frame);
    }
    std::stable_sort(data->events.begin(), data->events.end(),
                     [](const FrameEvent& a, const FrameEvent& b) { return a.frame < b.frame; });
    return data;
  }

  std::shared_ptr<LayoutDocument> document(const Value& v) const {
    auto doc = std::make_shared<LayoutDocument>();
    doc->path = file_;
    if (!v.IsObject()) throw ParseError{file_ + ": the document must be a JSON object { ... }"};
    std::shared_ptr<const TimelineData> timelineData;
    eachMember(v, "", [&](std::string_view key, const Value& value, const std::string& at) {
      if (key == "name")
        doc->name = string(value, at);
      else if (key == "size")
        doc->size = size(value, at);
      else if (key == "version")
        integer(value, at);
      else if (key == "nodes") {
        array(value, at);
        for (rapidjson::SizeType i = 0; i < value.Size(); ++i)
          doc->nodes.push_back(node(value[i], at + "[" + std::to_string(i) + "]"));
      } else if (key == "timeline")
        timelineData = timeline(value, at);
      else
        fail(at, "unknown field");
    });
    doc->timeline = timelineData ? timelineData : std::make_shared<const TimelineData>();
    return doc;
  }

 private:
  std::string file_;
};

std::string lineAndColumn(std::string_view text, std::size_t offset) {
  offset = std::min(offset, text.size());
  int line = 1, column = 1;
  for (std::size_t i = 0; i < offset; ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// --- building trees ---

void warnImage(ImageLoading& widget, const NodeDesc& d, const char* field, std::vector<std::string>* warnings,
               const std::string& file) {
  if (warnings && !widget.imageError().empty())
    warnings->push_back(file + ": " + d.where + "." + field + ": " + widget.imageError());
}

Node* build(const NodeDesc& d, const std::string& file, std::vector<std::string>* warnings);

void addChildren(Node* node, const NodeDesc& d, const std::string& file, std::vector<std::string>* warnings) {
  auto* list = dynamic_cast<ListView*>(node);
  auto* pages = dynamic_cast<PageView*>(node);
  for (const NodeDesc& c : d.children) {
    Node* child = build(c, file, warnings);
    if (list) {
      list->pushBackCustomItem(child);
    } else if (pages) {
      pages->addPage(child);
    } else {
      node->addChild(child, c.z);
    }
  }
}

void applyWidget(Widget* w, const NodeDesc& d) {
  if (d.touch) w->setTouchEnabled(*d.touch);
  w->setSwallowTouches(d.swallow);
  w->setEnabled(d.enabled);
  if (d.clip) w->setClippingEnabled(*d.clip);
}

Node* build(const NodeDesc& d, const std::string& file, std::vector<std::string>* warnings) {
  Node* node = nullptr;
  switch (d.kind) {
    case NodeKind::Node:
      node = Node::create();
      break;
    case NodeKind::Sprite: {
      auto* sprite = Sprite::create();
      if (!d.image.empty()) {
        std::string why;
        Texture* texture = TextureCache::shared().get(d.image, &why);
        sprite->setTexture(texture);
        if (!texture && warnings) warnings->push_back(file + ": " + d.where + ".image: " + why);
      }
      sprite->setFlippedX(d.flipX);
      sprite->setBlendMode(d.additive ? BlendMode::Additive : BlendMode::Normal);
      node = sprite;
      break;
    }
    case NodeKind::Text: {
      auto* text = Text::create(d.text, d.font, d.fontSize);
      text->setTextColor(d.textColor);
      text->setAlignment(d.align == 0   ? TextAlign::Left
                         : d.align == 2 ? TextAlign::Right
                                        : TextAlign::Center);
      node = text;
      break;
    }
    case NodeKind::Image: {
      auto* image = ImageView::create();
      if (!d.image.empty()) image->loadTexture(d.image);
      warnImage(*image, d, "image", warnings, file);
      node = image;
      break;
    }
    case NodeKind::Button: {
      auto* button = Button::create();
      button->loadTextures(d.images[0], d.images[1], d.images[2]);
      warnImage(*button, d, "normal/pressed/disabled", warnings, file);
      button->setBright(d.bright);
      node = button;
      break;
    }
    case NodeKind::CheckBox: {
      auto* box = CheckBox::create();
      box->loadTextures(d.images[0], d.images[1], d.images[2], d.images[3]);
      warnImage(*box, d, "box/boxSelected/mark/boxDisabled", warnings, file);
      box->setSelected(d.selected);
      node = box;
      break;
    }
    case NodeKind::LoadingBar: {
      auto* bar = LoadingBar::create();
      if (!d.image.empty()) bar->loadTexture(d.image);
      warnImage(*bar, d, "image", warnings, file);
      bar->setPercent(d.percent);
      bar->setDirection(d.fromRight ? LoadingBar::Direction::Right : LoadingBar::Direction::Left);
      node = bar;
      break;
    }
    case NodeKind::ProgressBar: {
      auto* bar = ProgressBar::create();
      if (!d.image.empty()) bar->loadTexture(d.image);
      warnImage(*bar, d, "image", warnings, file);
      bar->setType(d.radial ? ProgressBar::Type::Radial : ProgressBar::Type::Bar);
      bar->setMidpoint(d.midpoint);
      bar->setBarChangeRate(d.changeRate);
      bar->setPercent(d.percent);
      node = bar;
      break;
    }
    case NodeKind::Panel:
    case NodeKind::ListView:
    case NodeKind::PageView: {
      Panel* panel = d.kind == NodeKind::ListView   ? static_cast<Panel*>(ListView::create())
                     : d.kind == NodeKind::PageView ? static_cast<Panel*>(PageView::create())
                                                    : Panel::create();
      if (d.background) panel->setBackgroundColor(*d.background);
      if (!d.image.empty()) panel->setBackgroundImage(d.image);
      warnImage(*panel, d, "backgroundImage", warnings, file);
      if (auto* list = dynamic_cast<ListView*>(panel)) {
        list->setDirection(d.horizontal ? ListView::Direction::Horizontal : ListView::Direction::Vertical);
        list->setItemsMargin(d.gap);
        list->setGravity(ListView::Gravity(d.gravity));
      }
      node = panel;
      break;
    }
  }
  if (auto* w = dynamic_cast<Widget*>(node)) applyWidget(w, d);
  node->setName(d.name);
  node->setTag(d.tag);
  node->setLocalZOrder(d.z);
  if (d.anchor) node->setAnchorPoint(*d.anchor);
  if (d.size && d.kind != NodeKind::Text) node->setContentSize(*d.size);
  node->setPosition(d.position);
  node->setScale(d.scaleX, d.scaleY);
  node->setRotation(d.rotation);
  node->setVisible(d.visible);
  node->setOpacity(d.opacity);
  node->setColor(d.color);
  node->setCascadeOpacityEnabled(d.cascadeOpacity);
  node->setCascadeColorEnabled(d.cascadeColor);
  addChildren(node, d, file, warnings);
  return node;
}

// --- cloning ---

Node* cloneAlone(const Node* n) {
  if (auto* w = dynamic_cast<const Widget*>(n)) return w->cloneWidget();
  if (auto* s = dynamic_cast<const Sprite*>(n)) {
    auto* c = Sprite::create();
    if (s->texture()) c->setTexture(s->texture());
    c->setTextureRect(s->textureRect());
    c->setFlippedX(s->isFlippedX());
    c->setBlendMode(s->blendMode());
    return c;
  }
  if (auto* t = dynamic_cast<const Text*>(n)) {
    auto* c = Text::create(t->string(), t->fontFile(), t->fontSize());
    c->setTextColor(t->textColor());
    c->setAlignment(t->alignment());
    return c;
  }
  if (dynamic_cast<const ColorLayer*>(n)) {
    auto* c = new ColorLayer();
    c->autorelease();
    return c;
  }
  return Node::create();
}

}  // namespace

std::shared_ptr<const LayoutDocument> LayoutLoader::parse(std::string_view text, std::string_view path,
                                                          std::string* error) {
  rapidjson::Document json;
  json.Parse(text.data(), text.size());
  if (json.HasParseError()) {
    const std::string message = std::string(path) + ": " + lineAndColumn(text, json.GetErrorOffset()) + ": " +
                                rapidjson::GetParseError_En(json.GetParseError());
    if (error) *error = message;
    lastErrorStorage() = message;
    return nullptr;
  }
  try {
    return Parser(path).document(json);
  } catch (const ParseError& e) {
    if (error) *error = e.message;
    lastErrorStorage() = e.message;
    return nullptr;
  }
}

std::shared_ptr<const LayoutDocument> LayoutLoader::document(std::string_view path, std::string* error) {
  if (auto it = cache().find(path); it != cache().end()) return it->second;
  std::string why;
  auto bytes = Files::read(path, &why);
  if (!bytes) {
    if (error) *error = why;
    lastErrorStorage() = why;
    return nullptr;
  }
  auto doc = parse(*bytes, path, error);
  if (doc) cache().emplace(std::string(path), doc);
  return doc;
}

Node* LayoutLoader::instantiate(const LayoutDocument& document, std::vector<std::string>* warnings) {
  Node* root = Node::create();
  root->setName(document.name);
  if (document.size) root->setContentSize(*document.size);
  for (const NodeDesc& d : document.nodes) root->addChild(build(d, document.path, warnings), d.z);
  return root;
}

LayoutResult LayoutLoader::load(std::string_view path) {
  LayoutResult result;
  auto doc = document(path, &result.error);
  if (!doc) return result;
  result.node = Ref<Node>(instantiate(*doc, &result.warnings));
  if (!result.warnings.empty()) lastErrorStorage() = result.warnings.front();
  return result;
}

Node* LayoutLoader::loadNode(std::string_view path, std::string* error) {
  std::string why;
  auto doc = document(path, &why);
  if (!doc) {
    if (error) *error = why;
    return nullptr;
  }
  std::vector<std::string> warnings;
  Node* root = instantiate(*doc, &warnings);
  if (!warnings.empty()) {
    lastErrorStorage() = warnings.front();
    if (error) *error = warnings.front();
  }
  return root;
}

Timeline* LayoutLoader::loadTimeline(std::string_view path, std::string* error) {
  auto doc = document(path, error);
  if (!doc) return nullptr;
  return Timeline::create(doc->timeline);
}

Node* LayoutLoader::find(const Node* root, std::string_view nameOrPath) {
  if (!root || nameOrPath.empty()) return nullptr;
  if (nameOrPath.find('/') != std::string_view::npos) return root->findByPath(nameOrPath);
  if (Node* direct = root->getChildByName(nameOrPath)) return direct;
  return root->findDescendant(nameOrPath);
}

Node* LayoutLoader::clone(const Node* node) {
  if (!node) return nullptr;
  Node* copy = cloneAlone(node);
  copy->setName(node->name());
  copy->setTag(node->tag());
  copy->setLocalZOrder(node->localZOrder());
  copy->setAnchorPoint(node->anchorPoint());
  copy->setContentSize(node->contentSize());
  copy->setPosition(node->position());
  copy->setScale(node->scaleX(), node->scaleY());
  copy->setRotation(node->rotation());
  copy->setVisible(node->isVisible());
  copy->setOpacity(node->opacity());
  copy->setColor(node->color());
  copy->setCascadeOpacityEnabled(node->isCascadeOpacityEnabled());
  copy->setCascadeColorEnabled(node->isCascadeColorEnabled());
  // List and page views copy their own items; every other child is copied here.
  const auto* widget = dynamic_cast<const Widget*>(node);
  for (const auto& child : node->children()) {
    if (widget && widget->isInternalChild(child.get())) continue;
    copy->addChild(clone(child.get()), child->localZOrder());
  }
  return copy;
}

void LayoutLoader::purgeCache() {
  cache().clear();
}

std::size_t LayoutLoader::cachedCount() {
  return cache().size();
}

const std::string& LayoutLoader::lastError() {
  return lastErrorStorage();
}

}  // namespace engine
