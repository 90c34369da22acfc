// The host's list over the running scene; see host_list.h.
#include "host_list.h"

#include <algorithm>

#include "engine/director.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "engine/text.h"
#include "engine/widgets.h"

namespace voltaris {
namespace {

// The game's font: it has the Korean glyphs and the Latin ones.
constexpr const char* kFont = "Font/NanumBarunGothic.ttf";
// Positions under the list's root are measured from the left edge of this area, so x runs from 0
// to 720 and the side strips lie outside that range.
constexpr float kGameWidth = 720;    // points: the game area the scene centres
constexpr float kPanelWidth = 600;   // points
constexpr float kHeaderHeight = 96;  // points
constexpr float kRowHeight = 62;     // points
constexpr float kMargin = 22;        // points, between the frame and the rows
constexpr float kCloseSize = 96;     // points: the close button's picture
// Child order within the scene; a scene child added with a higher one would cover the list.
constexpr int kAboveEverything = 100000;

// The colours of the game's dialog panels: a navy frame with a light rim, a
// darker well for the rows and a cyan title band.
constexpr engine::Color4 kShade{0, 0, 0, 170};
constexpr engine::Color4 kShadow{0, 0, 0, 120};
constexpr engine::Color4 kRim{88, 108, 160, 255};
constexpr engine::Color4 kFrame{38, 48, 84, 255};
constexpr engine::Color4 kWell{21, 31, 58, 255};
constexpr engine::Color4 kBand{54, 196, 214, 255};
constexpr engine::Color4 kBandDark{30, 140, 160, 255};
constexpr engine::Color4 kRowStripe{30, 44, 78, 255};
constexpr engine::Color4 kTitleInk{16, 24, 44, 255};
constexpr engine::Color4 kInk{236, 242, 255, 255};
// Used for dimmed rows, such as locked achievements, and for the message of an empty list.
constexpr engine::Color4 kDimInk{122, 134, 166, 255};
constexpr engine::Color4 kValueInk{255, 214, 92, 255};

// The layout below treats `at` as the lower-left corner, in the parent's own coordinates with y
// growing upwards.
engine::Panel* box(engine::Node& parent, engine::Vec2 at, engine::Size size, engine::Color4 color) {
  engine::Panel* panel = engine::Panel::create(size);
  panel->setPosition(at);
  panel->setBackgroundColor(color);
  parent.addChild(panel);
  return panel;
}

engine::Text* label(engine::Node& parent, const std::string& text, float size, engine::Color4 ink,
                    engine::Vec2 at, engine::Vec2 anchor) {
  engine::Text* node = engine::Text::create(text, kFont, size);
  node->setTextColor(ink);
  node->setAnchorPoint(anchor);
  node->setPosition(at);
  parent.addChild(node);
  return node;
}

// Swallowing keeps the touch from also reaching the game beneath. Closing waits for Ended, so the
// press alone does not remove the list. The listener holds a bare pointer to `root`, so the widget
// has to belong to that root's tree.
void closeOnTap(engine::Widget* widget, engine::Node* root) {
  widget->setTouchEnabled(true);
  widget->setSwallowTouches(true);
  widget->addTouchEventListener([root](engine::Widget*, engine::TouchEvent event) {
    if (event == engine::TouchEvent::Ended) root->removeFromParent();
  });
}

}  // namespace

engine::Node* showHostList(engine::Node& scene, const std::string& title,
                           const std::vector<HostListRow>& rows, const std::string& empty) {
  // At most one list is open per scene: showing another replaces it, found by name.
  if (engine::Node* shown = scene.getChildByName(kHostListName)) shown->removeFromParent();
  engine::Node* root = engine::Node::create();
  root->setName(kHostListName);

  // The shade covers the whole visible area, side strips of a wide screen included.
  const engine::Size visible = engine::Director::instance().visibleSize();
  // A visible width of 1000 gives strips of 140, so the shade starts at -140 and spans 1000. At
  // 720 or narrower the strip is 0 and the shade is 720 wide.
  const float strip = std::max(0.0f, (visible.width - kGameWidth) / 2);
  engine::Panel* shade =
      box(*root, {-strip, 0}, {std::max(visible.width, kGameWidth), visible.height}, kShade);
  closeOnTap(shade, root);

  // An empty list still gets one row's height, to hold its message.
  const std::size_t shownRows = std::max<std::size_t>(rows.size(), 1);
  const float wellHeight = kMargin * 2 + kRowHeight * float(shownRows);
  // The panel grows with its rows: five rows make a well of 44 + 310 = 354 and a panel of 96 + 354
  // + 22 = 472. The corner then centres it, at x = 60.
  const float panelHeight = kHeaderHeight + wellHeight + kMargin;
  const engine::Vec2 corner{(kGameWidth - kPanelWidth) / 2, (visible.height - panelHeight) / 2};

  // Depth: a drop shadow, a light rim, the frame, then the sunken well.
  box(*root, {corner.x + 8, corner.y - 10}, {kPanelWidth, panelHeight}, kShadow);
  // The rim reaches 4 points past the frame on each side, leaving 4 points of shadow visible on
  // the right and 6 below.
  box(*root, {corner.x - 4, corner.y - 4}, {kPanelWidth + 8, panelHeight + 8}, kRim);
  engine::Panel* frame = box(*root, corner, {kPanelWidth, panelHeight}, kFrame);
  const float bandY = panelHeight - kHeaderHeight + 12;
  // Starts 6 points lower than the bright band but ends at the same top, so it shows as a dark
  // edge beneath it.
  box(*frame, {kMargin, bandY - 6}, {kPanelWidth - kMargin * 2, kHeaderHeight - 24}, kBandDark);
  box(*frame, {kMargin, bandY}, {kPanelWidth - kMargin * 2, kHeaderHeight - 30}, kBand);
  label(*frame, title, 38, kTitleInk, {kPanelWidth / 2, bandY + (kHeaderHeight - 30) / 2}, {0.5f, 0.5f});
  engine::Panel* well = box(*frame, {kMargin, kMargin}, {kPanelWidth - kMargin * 2, wellHeight}, kWell);

  const float rowWidth = kPanelWidth - kMargin * 4;
  for (std::size_t i = 0; i < shownRows; ++i) {
    // Counts down from the top, so row 0 is the highest. In a 354-point well the first row starts
    // at 270 and the fifth at 22, exactly the lower margin.
    const float y = wellHeight - kMargin - kRowHeight * float(i + 1);
    // Every other row gets a stripe, inset 3 points above and below.
    if (i % 2 == 0) box(*well, {kMargin, y + 3}, {rowWidth, kRowHeight - 6}, kRowStripe);
    const float middle = y + kRowHeight / 2;
    if (rows.empty()) {
      label(*well, empty, 30, kDimInk, {kMargin + rowWidth / 2, middle}, {0.5f, 0.5f});
      break;
    }
    const HostListRow& row = rows[i];
    label(*well, row.label, 30, row.dim ? kDimInk : kInk, {kMargin * 2, middle}, {0, 0.5f});
    // Anchored at its right edge, so values of different lengths line up on the right while labels
    // line up on the left.
    label(*well, row.value, 28, row.dim ? kDimInk : kValueInk, {kMargin + rowWidth - kMargin, middle},
          {1, 0.5f});
  }

  engine::Button* close =
      engine::Button::create("Image/UI/Button/bt_close_norm.png", "Image/UI/Button/bt_close_press.png",
                             "Image/UI/Button/bt_close_dis.png");
  close->setName("close");
  close->setContentSize({kCloseSize, kCloseSize});
  close->setAnchorPoint({0.5f, 0.5f});
  // Centred 12 points inside the panel's upper right corner, so the picture overhangs both edges.
  // It is a child of the root, not the frame, hence the added corner.
  close->setPosition(corner.x + kPanelWidth - 12, corner.y + panelHeight - 12);
  closeOnTap(close, root);
  root->addChild(close);

  scene.addChild(root, kAboveEverything);
  return root;
}

// True means the list has used the key and the caller should not act on it. The press is claimed
// too, though only the release closes the list; otherwise the game could react to the press while
// the list is open.
bool takeBackKeyForHostList(bool released) {
  engine::Scene* scene = engine::Director::instance().runningScene();
  engine::Node* shown = scene ? scene->getChildByName(kHostListName) : nullptr;
  if (!shown) return false;
  if (released) shown->removeFromParent();
  return true;
}

}  // namespace voltaris
