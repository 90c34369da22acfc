// The tutorial layout against the pages the dialog plays: it reaches the last page's frame, every picture
// loads in both languages, each page's frames show that page's group (and no other) with something drawn,
// exactly one caption lettering is built per page, and nothing drawn covers the corner where the close
// button appears.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "content/layout_play.h"
#include "engine/device.h"
#include "scene/Dialog_Tutorial.h"

namespace {

using layout_play::DrawsSomething;

constexpr int kPages = 7;
// The close button's corner of the screen (anchor (0, 0) at the dialog's origin; its picture is 220 x 84).
const engine::Rect kCloseCorner{0, 0, 220, 84};

class TutorialLayout : public layout_play::LayoutTest {
 protected:
  void TearDown() override {
    engine::Device::setLanguage(engine::Language::English);
    LayoutTest::TearDown();
  }
};

// The screen rectangle a node's content covers (its four corners taken to world space).
engine::Rect ScreenRect(const engine::Node& node) {
  const engine::Size s = node.contentSize();
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  for (engine::Vec2 corner : {engine::Vec2{0, 0}, engine::Vec2{s.width, 0}, engine::Vec2{0, s.height},
                              engine::Vec2{s.width, s.height}}) {
    const engine::Vec2 p = node.convertToWorldSpace(corner);
    x0 = std::min(x0, p.x);
    y0 = std::min(y0, p.y);
    x1 = std::max(x1, p.x);
    y1 = std::max(y1, p.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

// Names of the drawn nodes below `node` whose pictures reach into `corner`.
void DrawnInto(engine::Node& node, const engine::Rect& corner, std::vector<std::string>& found,
               bool parentsVisible = true) {
  const bool visible = parentsVisible && node.isVisible() && node.displayedOpacity() > 0;
  if (!visible) return;
  if (node.children().empty() && DrawsSomething(node) && ScreenRect(node).intersects(corner)) {
    found.push_back(node.name());
  }
  for (const auto& child : node.children()) DrawnInto(*child, corner, found, visible);
}

TEST_F(TutorialLayout, EachPageShowsItsOwnGroupInBothLanguagesAndKeepsTheCloseCornerClear) {
  for (engine::Language language : {engine::Language::English, engine::Language::Korean}) {
    SCOPED_TRACE(language == engine::Language::Korean ? "ko" : "en");
    engine::Device::setLanguage(language);
    engine::Node* root = nullptr;
    engine::Timeline* timeline = Load(Dialog_Tutorial::kLayoutPath, &root);
    ASSERT_NE(timeline, nullptr);
    EXPECT_GE(timeline->lastFrame(), 1420);
    // Placed as the dialog places it.
    root->setPosition(360, 640);
    root->setScale(1.01f);

    std::vector<engine::Node*> groups;
    for (int page = 1; page <= kPages; ++page) {
      engine::Node* group = engine::LayoutLoader::find(root, "page_" + std::to_string(page));
      ASSERT_NE(group, nullptr) << page;
      groups.push_back(group);
      engine::Node* caption = engine::LayoutLoader::find(group, "caption_" + std::to_string(page));
      ASSERT_NE(caption, nullptr) << page;
      EXPECT_EQ(caption->children().size(), 1u) << "one lettering per language, page " << page;
    }

    for (int page = 1; page <= kPages; ++page) {
      const Dialog_Tutorial::Page frames = Dialog_Tutorial::Get_Page(static_cast<TutorialStep>(page));
      std::vector<int> played;
      for (int f = frames.firstStart; f <= frames.firstEnd; ++f) played.push_back(f);
      for (int f = frames.secondStart; frames.Has_Second() && f <= frames.secondEnd; ++f) played.push_back(f);
      for (int frame : played) {
        timeline->applyFrame(frame);
        for (int other = 1; other <= kPages; ++other) {
          ASSERT_EQ(groups[other - 1]->isVisible(), other == page)
              << "page " << other << " at frame " << frame;
        }
        ASSERT_TRUE(DrawsSomething(*groups[page - 1])) << "frame " << frame;
        std::vector<std::string> inCorner;
        DrawnInto(*root, kCloseCorner, inCorner);
        ASSERT_TRUE(inCorner.empty()) << inCorner.front() << " covers the close button at frame " << frame;
      }
    }
    root->removeFromParent();
  }
}

}  // namespace
