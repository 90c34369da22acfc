// The logo and title layouts as the game uses them: the logo covers the whole
// game area; the title's six buttons sit in panel_buttons inside the game
// area, big enough for a thumb and clear of each other (the sign-in and
// achievement buttons share one spot, shown one at a time), and nothing but
// the lettering and the top frame is drawn over the city the code runs from
// y = 720 up.
#include <algorithm>
#include <string>
#include <vector>

#include "layout_play.h"

namespace {

class FrontLayout : public layout_play::LayoutTest {};

struct Box {
  float left, bottom, right, top;
  bool Overlaps(const Box& o) const {
    return left < o.right && o.left < right && bottom < o.top && o.bottom < top;
  }
};

// The node's content rectangle in world points (the layouts rotate nothing here).
Box WorldBox(const engine::Node& node) {
  const engine::Vec2 a = node.convertToWorldSpace({0, 0});
  const engine::Vec2 b = node.convertToWorldSpace({node.contentSize().width, node.contentSize().height});
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

// Every sprite drawn below `node` that is not under a node named in `skip`.
void DrawnSprites(const engine::Node& node, const std::vector<std::string>& skip,
                  std::vector<const engine::Node*>& out) {
  if (!node.isVisible()) return;
  for (const std::string& name : skip) {
    if (node.name() == name) return;
  }
  if (const auto* sprite = dynamic_cast<const engine::Sprite*>(&node); sprite && sprite->texture()) {
    out.push_back(sprite);
  }
  for (const auto& child : node.children()) DrawnSprites(*child, skip, out);
}

TEST_F(FrontLayout, TheLogoCoversTheWholeGameArea) {
  engine::Node* root = nullptr;
  ASSERT_NE(Load("Scene/LogoScene.csb", &root), nullptr);
  const auto* background = engine::LayoutLoader::find(root, "sprite_background");
  ASSERT_NE(background, nullptr);
  const Box box = WorldBox(*background);
  EXPECT_LE(box.left, 0);
  EXPECT_LE(box.bottom, 0);
  EXPECT_GE(box.right, 720);
  EXPECT_GE(box.top, 1280);
  EXPECT_TRUE(layout_play::DrawsSomething(*engine::LayoutLoader::find(root, "sprite_logo")));
}

TEST_F(FrontLayout, TheTitleButtonsAreClearOfEachOtherAndLeaveTheCityOpen) {
  engine::Node* root = nullptr;
  ASSERT_NE(Load("Scene/TitleScene.csb", &root), nullptr);
  engine::Node* panel = engine::LayoutLoader::find(root, "panel_buttons");
  ASSERT_NE(panel, nullptr);
  ASSERT_EQ(panel->parent(), root) << "found in the root";

  const char* const names[] = {"button_start",      "button_option",      "button_exit",
                               "button_googleplay", "button_achievement", "button_facebook"};
  std::vector<Box> boxes;
  for (const char* name : names) {
    SCOPED_TRACE(name);
    const auto* button = engine::LayoutLoader::findAs<engine::Button>(panel, name);
    ASSERT_NE(button, nullptr);
    const Box box = WorldBox(*button);
    EXPECT_GE(box.left, 0);
    EXPECT_GE(box.bottom, 0);
    EXPECT_LE(box.right, 720);
    EXPECT_LE(box.top, 1280);
    EXPECT_GE(box.right - box.left, 96) << "wide enough for a thumb";
    EXPECT_GE(box.top - box.bottom, 96) << "tall enough for a thumb";
    boxes.push_back(box);
  }
  // Sign-in (3) and achievements (4) take turns in one spot; nothing else touches.
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    for (std::size_t j = i + 1; j < boxes.size(); ++j) {
      if (i == 3 && j == 4) continue;
      EXPECT_FALSE(boxes[i].Overlaps(boxes[j])) << names[i] << " and " << names[j];
    }
  }
  EXPECT_EQ(WorldBox(*engine::LayoutLoader::find(panel, "button_googleplay")).left, boxes[4].left);
  EXPECT_FALSE(engine::LayoutLoader::find(panel, "button_achievement")->isVisible()) << "signed out at first";

  // Above the deck only the lettering and the thin top frame cover the city.
  std::vector<const engine::Node*> sprites;
  DrawnSprites(*root, {"title", "panel_topframe"}, sprites);
  ASSERT_FALSE(sprites.empty());
  for (const engine::Node* sprite : sprites) {
    EXPECT_LE(WorldBox(*sprite).top, 720 + 60) << sprite->name() << " would hide the city";
  }
}

}  // namespace
