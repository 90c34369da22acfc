// The tables of node kinds and node fields; see layout_fields.h. One row per
// field and kind group: the key, the kinds that accept it, how the reader
// checks and stores its value, and how the builder applies it.
#include "layout_fields.h"

#include "engine/device.h"
#include "engine/sprite.h"
#include "engine/text.h"
#include "engine/texture.h"
#include "engine/widgets.h"
#include "layout_parse.h"

namespace engine::layout {
namespace {

// Two tables drive layout reading and building: one row per field, one per node kind. A field row
// has a reader that stores a checked value in the description and an optional applier that copies
// it onto the node; the kind table gives each kind its name and maker. The builder makes the node,
// runs the appliers in table order for the rows that name its kind, then adds children. Appliers
// run even when the document lacks the key, so the description's defaults reach the node; optional
// members are used where absence must leave the node as it was.
constexpr KindSet kAll = kindBit(NodeKind::Node) | kindBit(NodeKind::Sprite) | kindBit(NodeKind::Text) |
                         kindBit(NodeKind::Image) | kindBit(NodeKind::Button) | kindBit(NodeKind::CheckBox) |
                         kindBit(NodeKind::LoadingBar) | kindBit(NodeKind::ListView) |
                         kindBit(NodeKind::PageView) | kindBit(NodeKind::Panel) |
                         kindBit(NodeKind::ProgressBar);
// Worked out by exclusion: a new kind added to kAll counts as a widget unless it is taken out
// here, and the Widget casts in the rows below then throw for a kind that isn't one.
constexpr KindSet kWidgets =
    kAll & ~(kindBit(NodeKind::Node) | kindBit(NodeKind::Sprite) | kindBit(NodeKind::Text));
constexpr KindSet kPanels =
    kindBit(NodeKind::Panel) | kindBit(NodeKind::ListView) | kindBit(NodeKind::PageView);

// The builder applies a row only to the kinds the row names, so these casts
// hold; a wrong row in the table throws rather than touching the wrong type.
template <class T>
T& as(Node& node) {
  return dynamic_cast<T&>(node);
}

// --- reading values into the description ---

template <auto Member>
void readString(NodeParser& r, const Value& v, NodeDesc& d) {
  d.*Member = r.string(v);
}
template <auto Member>
void readFlag(NodeParser& r, const Value& v, NodeDesc& d) {
  // For optional flags such as touch, storing false still counts as given, which differs from
  // leaving the key out.
  d.*Member = r.boolean(v);
}
template <auto Member>
void readNumber(NodeParser& r, const Value& v, NodeDesc& d) {
  d.*Member = r.number(v);
}
template <auto Member>
void readInteger(NodeParser& r, const Value& v, NodeDesc& d) {
  d.*Member = r.integer(v);
}
template <auto Member>
void readPoint(NodeParser& r, const Value& v, NodeDesc& d) {
  d.*Member = r.pair(v, "[x, y]");
}
template <auto Member>
void readColor4(NodeParser& r, const Value& v, NodeDesc& d) {
  d.*Member = r.color4(v);
}
template <int Slot>
void readPicture(NodeParser& r, const Value& v, NodeDesc& d) {
  // Slots are shared between kinds: 1 is a button's pressed picture but a check box's selected
  // box.
  d.images[Slot] = r.string(v);
}
// "ko": built only on a Korean device; "!ko": built on every other device.
void readLanguage(NodeParser& r, const Value& v, NodeDesc& d) {
  // Must stay a named string, since code is a view into it.
  const std::string text = r.string(v);
  std::string_view code = text;
  d.otherLanguages = code.starts_with('!');
  // For "!ko" the flag is set and "ko" is left to look up; plain "ko" keeps the flag false.
  if (d.otherLanguages) code.remove_prefix(1);
  // This lookup takes whole codes only, so "ko-KR" is an error here instead of falling back to a
  // default language.
  d.language = Device::languageNamed(code);
  if (!d.language) r.fail("expected a language code such as \"ko\", or \"!ko\" for every other language");
}
void readPercent(NodeParser& r, const Value& v, NodeDesc& d) {
  d.percent = r.number(v);
  // Both ends are valid; -1 and 100.5 are rejected.
  if (d.percent < 0 || d.percent > 100) r.fail("expected a percent from 0 to 100");
}

// --- applying values to the node ---

template <class T>
void applyPicture(Node& n, const NodeDesc& d, BuildContext& c) {
  auto& widget = as<T>(n);
  if (!d.image.empty()) widget.loadTexture(d.image);
  // A picture that fails to load is reported as a warning and the build goes on.
  if (!widget.imageError().empty()) c.warn("image", widget.imageError());
}
template <class T>
void applyPercent(Node& n, const NodeDesc& d, BuildContext&) {
  as<T>(n).setPercent(d.percent);
}

using Context = BuildContext;

// Row order matters: bar shape comes before percent, and the common rows come last, so a size or
// colour is set after the pictures. A key may appear in several rows, as "image" and "direction"
// do, but their kind sets must not overlap, or the builder would apply both to one node.
const NodeField kFields[] = {
    // sprite
    {"image", kindBit(NodeKind::Sprite), readString<&NodeDesc::image>,
     [](Node& n, const NodeDesc& d, Context& c) {
       if (d.image.empty()) return;
       std::string why;
       Texture* texture = TextureCache::shared().get(d.image, &why);
       // A failed lookup gives null, which is still handed to the sprite; the reason goes into the
       // warnings and the node is kept.
       as<Sprite>(n).setTexture(texture);
       if (!texture) c.warn("image", why);
     }},
    {"flipX", kindBit(NodeKind::Sprite), readFlag<&NodeDesc::flipX>,
     [](Node& n, const NodeDesc& d, Context&) { as<Sprite>(n).setFlippedX(d.flipX); }},
    {"blend", kindBit(NodeKind::Sprite),
     [](NodeParser& r, const Value& v, NodeDesc& d) { d.additive = r.choice(v, {"normal", "additive"}) == 1; },
     [](Node& n, const NodeDesc& d, Context&) {
       // The reader sets the flag when the chosen word is at position 1 of its list, so "additive"
       // gives true and "normal" false.
       as<Sprite>(n).setBlendMode(d.additive ? BlendMode::Additive : BlendMode::Normal);
     }},

    // text: made with its string, font and size (one measuring instead of three)
    {"text", kindBit(NodeKind::Text), readString<&NodeDesc::text>, nullptr},
    {"font", kindBit(NodeKind::Text), readString<&NodeDesc::font>, nullptr},
    {"fontSize", kindBit(NodeKind::Text),
     [](NodeParser& r, const Value& v, NodeDesc& d) {
       d.fontSize = r.number(v);
       // Zero is refused as well as negatives; the size goes straight into Text::create when the
       // node is made.
       if (d.fontSize <= 0) r.fail("a font size must be above 0");
     },
     nullptr},
    {"textColor", kindBit(NodeKind::Text), readColor4<&NodeDesc::textColor>,
     [](Node& n, const NodeDesc& d, Context&) { as<Text>(n).setTextColor(d.textColor); }},
    {"align", kindBit(NodeKind::Text),
     [](NodeParser& r, const Value& v, NodeDesc& d) { d.align = r.choice(v, {"left", "center", "right"}); },
     [](Node& n, const NodeDesc& d, Context&) {
       // The number is the position in the reader's list: 0 left, 1 center, 2 right. Reordering
       // that list without this mapping would swap alignments.
       as<Text>(n).setAlignment(d.align == 0   ? TextAlign::Left
                                : d.align == 2 ? TextAlign::Right
                                               : TextAlign::Center);
     }},

    // image
    {"image", kindBit(NodeKind::Image), readString<&NodeDesc::image>, applyPicture<ImageView>},

    // button: the three pictures load together, since a missing one falls back to "normal"
    {"normal", kindBit(NodeKind::Button), readPicture<0>,
     [](Node& n, const NodeDesc& d, Context& c) {
       auto& button = as<Button>(n);
       // Runs once, from the "normal" row, also when that key is absent, so a button with just
       // "pressed" still has its pictures passed on. The other two rows only read; applying them
       // too would load the set again.
       button.loadTextures(d.images[0], d.images[1], d.images[2]);
       if (!button.imageError().empty()) c.warn("normal/pressed/disabled", button.imageError());
     }},
    {"pressed", kindBit(NodeKind::Button), readPicture<1>, nullptr},
    {"disabled", kindBit(NodeKind::Button), readPicture<2>, nullptr},
    {"bright", kindBit(NodeKind::Button), readFlag<&NodeDesc::bright>,
     [](Node& n, const NodeDesc& d, Context&) { as<Button>(n).setBright(d.bright); }},

    // check box: the four pictures load together, as a button's do
    {"box", kindBit(NodeKind::CheckBox), readPicture<0>,
     [](Node& n, const NodeDesc& d, Context& c) {
       auto& box = as<CheckBox>(n);
       // Slots 0 to 3 go in the order box, boxSelected, mark, boxDisabled, matching the
       // readPicture numbers of the four rows.
       box.loadTextures(d.images[0], d.images[1], d.images[2], d.images[3]);
       if (!box.imageError().empty()) c.warn("box/boxSelected/mark/boxDisabled", box.imageError());
     }},
    {"boxSelected", kindBit(NodeKind::CheckBox), readPicture<1>, nullptr},
    {"mark", kindBit(NodeKind::CheckBox), readPicture<2>, nullptr},
    {"boxDisabled", kindBit(NodeKind::CheckBox), readPicture<3>, nullptr},
    {"selected", kindBit(NodeKind::CheckBox), readFlag<&NodeDesc::selected>,
     [](Node& n, const NodeDesc& d, Context&) { as<CheckBox>(n).setSelected(d.selected); }},

    // loading bar and progress bar: the percent last, once the bar has its shape
    {"image", kindBit(NodeKind::LoadingBar), readString<&NodeDesc::image>, applyPicture<LoadingBar>},
    {"image", kindBit(NodeKind::ProgressBar), readString<&NodeDesc::image>, applyPicture<ProgressBar>},
    {"direction", kindBit(NodeKind::LoadingBar),
     [](NodeParser& r, const Value& v, NodeDesc& d) { d.fromRight = r.choice(v, {"left", "right"}) == 1; },
     [](Node& n, const NodeDesc& d, Context&) {
       // The same key means left or right here but vertical or horizontal for a list view;
       // separate rows and separate flags keep them apart.
       as<LoadingBar>(n).setDirection(d.fromRight ? LoadingBar::Direction::Right : LoadingBar::Direction::Left);
     }},
    {"barType", kindBit(NodeKind::ProgressBar),
     [](NodeParser& r, const Value& v, NodeDesc& d) { d.radial = r.choice(v, {"bar", "radial"}) == 1; },
     [](Node& n, const NodeDesc& d, Context&) {
       as<ProgressBar>(n).setType(d.radial ? ProgressBar::Type::Radial : ProgressBar::Type::Bar);
     }},
    {"midpoint", kindBit(NodeKind::ProgressBar), readPoint<&NodeDesc::midpoint>,
     [](Node& n, const NodeDesc& d, Context&) { as<ProgressBar>(n).setMidpoint(d.midpoint); }},
    {"changeRate", kindBit(NodeKind::ProgressBar), readPoint<&NodeDesc::changeRate>,
     [](Node& n, const NodeDesc& d, Context&) { as<ProgressBar>(n).setBarChangeRate(d.changeRate); }},
    {"percent", kindBit(NodeKind::LoadingBar), readPercent, applyPercent<LoadingBar>},
    {"percent", kindBit(NodeKind::ProgressBar), readPercent, applyPercent<ProgressBar>},

    // panel, list view, page view
    {"background", kPanels, readColor4<&NodeDesc::background>,
     [](Node& n, const NodeDesc& d, Context&) {
       if (d.background) as<Panel>(n).setBackgroundColor(*d.background);
     }},
    {"backgroundImage", kPanels, readString<&NodeDesc::image>,
     [](Node& n, const NodeDesc& d, Context& c) {
       auto& panel = as<Panel>(n);
       // Shares the description's image member with the "image" rows; they don't clash, because
       // panels, list views and page views don't accept "image".
       if (!d.image.empty()) panel.setBackgroundImage(d.image);
       if (!panel.imageError().empty()) c.warn("backgroundImage", panel.imageError());
     }},
    {"direction", kindBit(NodeKind::ListView),
     [](NodeParser& r, const Value& v, NodeDesc& d) {
       d.horizontal = r.choice(v, {"vertical", "horizontal"}) == 1;
     },
     [](Node& n, const NodeDesc& d, Context&) {
       // Direction, gap and gravity apply before the builder adds children, so items arrive in a
       // list already set up.
       as<ListView>(n).setDirection(d.horizontal ? ListView::Direction::Horizontal
                                                 : ListView::Direction::Vertical);
     }},
    {"gap", kindBit(NodeKind::ListView), readNumber<&NodeDesc::gap>,
     [](Node& n, const NodeDesc& d, Context&) { as<ListView>(n).setItemsMargin(d.gap); }},
    {"gravity", kindBit(NodeKind::ListView),
     [](NodeParser& r, const Value& v, NodeDesc& d) { d.gravity = r.choice(v, {"start", "center", "end"}); },
     [](Node& n, const NodeDesc& d, Context&) { as<ListView>(n).setGravity(ListView::Gravity(d.gravity)); }},

    // every widget; touch and clip left out keep the kind's own default
    {"touch", kWidgets, readFlag<&NodeDesc::touch>,
     [](Node& n, const NodeDesc& d, Context&) {
       // Tests that a value was given, not that it is true: an explicit false reaches
       // setTouchEnabled, while a missing key skips the call.
       if (d.touch) as<Widget>(n).setTouchEnabled(*d.touch);
     }},
    {"swallow", kWidgets, readFlag<&NodeDesc::swallow>,
     [](Node& n, const NodeDesc& d, Context&) { as<Widget>(n).setSwallowTouches(d.swallow); }},
    {"enabled", kWidgets, readFlag<&NodeDesc::enabled>,
     [](Node& n, const NodeDesc& d, Context&) { as<Widget>(n).setEnabled(d.enabled); }},
    {"clip", kWidgets, readFlag<&NodeDesc::clip>,
     [](Node& n, const NodeDesc& d, Context&) {
       if (d.clip) as<Widget>(n).setClippingEnabled(*d.clip);
     }},

    // every node
    {"type", kAll, [](NodeParser&, const Value&, NodeDesc&) {}, nullptr},  // read first, by the parser
    {"name", kAll, readString<&NodeDesc::name>, [](Node& n, const NodeDesc& d, Context&) { n.setName(d.name); }},
    // decides whether the node is built at all (builtForDeviceLanguage)
    {"language", kAll, readLanguage, nullptr},
    {"tag", kAll, readInteger<&NodeDesc::tag>, [](Node& n, const NodeDesc& d, Context&) { n.setTag(d.tag); }},
    {"z", kAll, readInteger<&NodeDesc::z>, [](Node& n, const NodeDesc& d, Context&) { n.setLocalZOrder(d.z); }},
    {"anchor", kAll, readPoint<&NodeDesc::anchor>,
     [](Node& n, const NodeDesc& d, Context&) {
       // Without an anchor the kind's own default stays; position below has no such test and is
       // set even when the key is left out.
       if (d.anchor) n.setAnchorPoint(*d.anchor);
     }},
    {"size", kAll, [](NodeParser& r, const Value& v, NodeDesc& d) { d.size = r.size(v); },
     [](Node& n, const NodeDesc& d, Context&) {
       // a text is always the size of its measured string
       if (d.size && d.kind != NodeKind::Text) n.setContentSize(*d.size);
     }},
    {"position", kAll, readPoint<&NodeDesc::position>,
     [](Node& n, const NodeDesc& d, Context&) { n.setPosition(d.position); }},
    {"scale", kAll,
     [](NodeParser& r, const Value& v, NodeDesc& d) {
       // A single number scales both axes, so 2 gives (2, 2); a pair such as [-1, 1] sets them
       // apart.
       if (v.IsNumber()) {
         d.scaleX = d.scaleY = r.number(v);
       } else {
         const Vec2 s = r.pair(v, "a number or [sx, sy]");
         d.scaleX = s.x, d.scaleY = s.y;
       }
     },
     [](Node& n, const NodeDesc& d, Context&) { n.setScale(d.scaleX, d.scaleY); }},
    {"rotation", kAll, readNumber<&NodeDesc::rotation>,
     [](Node& n, const NodeDesc& d, Context&) { n.setRotation(d.rotation); }},
    {"visible", kAll, readFlag<&NodeDesc::visible>,
     [](Node& n, const NodeDesc& d, Context&) { n.setVisible(d.visible); }},
    {"opacity", kAll, [](NodeParser& r, const Value& v, NodeDesc& d) { d.opacity = r.byte(v); },
     [](Node& n, const NodeDesc& d, Context&) { n.setOpacity(d.opacity); }},
    {"color", kAll, [](NodeParser& r, const Value& v, NodeDesc& d) { d.color = r.color3(v); },
     [](Node& n, const NodeDesc& d, Context&) { n.setColor(d.color); }},
    {"cascadeOpacity", kAll, readFlag<&NodeDesc::cascadeOpacity>,
     [](Node& n, const NodeDesc& d, Context&) { n.setCascadeOpacityEnabled(d.cascadeOpacity); }},
    {"cascadeColor", kAll, readFlag<&NodeDesc::cascadeColor>,
     [](Node& n, const NodeDesc& d, Context&) { n.setCascadeColorEnabled(d.cascadeColor); }},
    // added by the builder once the node is whole
    {"children", kAll, [](NodeParser& r, const Value& v, NodeDesc& d) { r.nodes(v, d.children); }, nullptr},
};

// Only the text maker uses the description, which is why "text", "font" and "fontSize" have no
// applier. The node row must stay first, since nodeKindInfo falls back to it.
const NodeKindInfo kKinds[] = {
    {"node", NodeKind::Node, [](const NodeDesc&) { return Node::create(); }},
    {"sprite", NodeKind::Sprite, [](const NodeDesc&) -> Node* { return Sprite::create(); }},
    {"text", NodeKind::Text,
     [](const NodeDesc& d) -> Node* { return Text::create(d.text, d.font, d.fontSize); }},
    {"image", NodeKind::Image, [](const NodeDesc&) -> Node* { return ImageView::create(); }},
    {"button", NodeKind::Button, [](const NodeDesc&) -> Node* { return Button::create(); }},
    {"checkbox", NodeKind::CheckBox, [](const NodeDesc&) -> Node* { return CheckBox::create(); }},
    {"loadingbar", NodeKind::LoadingBar, [](const NodeDesc&) -> Node* { return LoadingBar::create(); }},
    {"listview", NodeKind::ListView, [](const NodeDesc&) -> Node* { return ListView::create(); }},
    {"pageview", NodeKind::PageView, [](const NodeDesc&) -> Node* { return PageView::create(); }},
    {"panel", NodeKind::Panel, [](const NodeDesc&) -> Node* { return Panel::create(); }},
    {"progressbar", NodeKind::ProgressBar, [](const NodeDesc&) -> Node* { return ProgressBar::create(); }},
};

}  // namespace

std::span<const NodeField> nodeFields() {
  return kFields;
}

bool builtForDeviceLanguage(const NodeDesc& desc) {
  if (!desc.language) return true;
  // The inequality flips the match when the flag is set. On a Korean device "ko" gives true !=
  // false, so it is built, and "!ko" gives true != true, so it isn't; on a French one the results
  // are reversed.
  return (Device::language() == *desc.language) != desc.otherLanguages;
}

std::span<const NodeKindInfo> nodeKinds() {
  return kKinds;
}

const NodeKindInfo* nodeKindNamed(std::string_view name) {
  // Exact, case-sensitive match: "listview" is found, while "ListView" gives null, so callers must
  // check the result.
  for (const NodeKindInfo& k : kKinds) {
    if (k.name == name) return &k;
  }
  return nullptr;
}

const NodeKindInfo& nodeKindInfo(NodeKind kind) {
  for (const NodeKindInfo& k : kKinds) {
    if (k.kind == kind) return k;
  }
  // Reached only by a kind without a row, which is then made as a plain node.
  return kKinds[0];
}

}  // namespace engine::layout
