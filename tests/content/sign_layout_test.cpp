// The battle's sign layouts, played once from frame 0 as the battle plays them: each shows from its first
// frames, has the length the battle's timing needs (the item letter ends by frame 53, the warning lasts
// about the 175 frames it is on screen, the combine sign at most 80) and draws nothing at its end frame
// (the combine sign is never hidden by the code, the others are hidden there); and each lettering is built
// once, in the device's language.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/layout_play.h"
#include "engine/device.h"

namespace {

using layout_play::DrawsSomething;

// The lettering groups of a sign: the nodes named "lettering_..." or "letter_...".
void Letterings(engine::Node& node, std::vector<engine::Node*>& found) {
  const std::string& name = node.name();
  if (name.rfind("lettering_", 0) == 0 || name.rfind("letter_", 0) == 0) found.push_back(&node);
  for (const auto& child : node.children()) Letterings(*child, found);
}

struct Sign {
  const char* path;
  int minEndFrame, maxEndFrame;
  int letterings;
};
const Sign kSigns[] = {
    {"UserNode/Effect/ReadyStartSign.csb", 30, 240, 2},   {"UserNode/Effect/AttackStartSign.csb", 30, 240, 1},
    {"UserNode/Effect/FinishSignEffect.csb", 30, 240, 1}, {"UserNode/Effect/PopItemLetter.csb", 20, 53, 4},
    {"UserNode/Effect/Warning.csb", 165, 185, 1},         {"UserNode/Effect/CombineSignEffet.csb", 40, 80, 1},
};

class SignLayouts : public layout_play::LayoutTest {
 protected:
  void TearDown() override {
    engine::Device::setLanguage(engine::Language::English);
    LayoutTest::TearDown();
  }
};

TEST_F(SignLayouts, EachShowsAtOnceLastsAsTheBattleNeedsAndIsClearAtItsEnd) {
  for (const Sign& sign : kSigns) {
    SCOPED_TRACE(sign.path);
    engine::Node* root = nullptr;
    engine::Timeline* timeline = Load(sign.path, &root);
    ASSERT_NE(timeline, nullptr);
    const int end = timeline->lastFrame();
    EXPECT_GE(end, sign.minEndFrame);
    EXPECT_LE(end, sign.maxEndFrame);

    timeline->play(0, end, false);
    int firstShown = -1, lastShown = -1;
    for (int frame = 0; frame <= end; ++frame) {
      ASSERT_EQ(timeline->currentFrame(), frame);
      if (DrawsSomething(*root)) {
        if (firstShown < 0) firstShown = frame;
        lastShown = frame;
      }
      engine::Director::instance().step();
    }
    EXPECT_FALSE(timeline->isPlaying()) << "played once, it stops at its end";
    EXPECT_GE(firstShown, 0);
    EXPECT_LE(firstShown, 3) << "seen from its first frames";
    EXPECT_LT(lastShown, end) << "nothing left on screen at the end frame";
    EXPECT_GE(lastShown, end * 3 / 4) << "it fills its length";
    root->removeFromParent();
  }
}

TEST_F(SignLayouts, EachLetteringIsBuiltOnceInTheDeviceLanguage) {
  const engine::Language languages[] = {engine::Language::English, engine::Language::Korean,
                                        engine::Language::German};
  for (engine::Language language : languages) {
    engine::Device::setLanguage(language);
    const bool korean = language == engine::Language::Korean;
    for (const Sign& sign : kSigns) {
      SCOPED_TRACE(std::string(sign.path) + (korean ? " (Korean)" : " (other)"));
      engine::LayoutResult layout = engine::LayoutLoader::load(sign.path);
      ASSERT_TRUE(layout) << layout.error;
      std::vector<engine::Node*> letterings;
      Letterings(*layout.node, letterings);
      ASSERT_EQ(int(letterings.size()), sign.letterings);
      for (engine::Node* lettering : letterings) {
        SCOPED_TRACE(lettering->name());
        ASSERT_EQ(lettering->childCount(), 1u);
        auto* picture = dynamic_cast<engine::Sprite*>(lettering->children()[0].get());
        ASSERT_NE(picture, nullptr);
        ASSERT_NE(picture->texture(), nullptr);
        const std::string& image = picture->texture()->name();
        EXPECT_EQ(image.find("_ko.png") != std::string::npos, korean) << image;
      }
    }
  }
}

TEST_F(SignLayouts, TheFourItemLettersAreChildrenOfTheRoot) {
  engine::LayoutResult layout = engine::LayoutLoader::load("UserNode/Effect/PopItemLetter.csb");
  ASSERT_TRUE(layout) << layout.error;
  for (const char* name : {"letter_assist", "letter_change", "letter_recover", "letter_timeslow"}) {
    engine::Node* letter = engine::LayoutLoader::find(layout.node.get(), name);
    ASSERT_NE(letter, nullptr) << name;
    EXPECT_EQ(letter->parent(), layout.node.get()) << name;
  }
}

}  // namespace
