// Start-up: the design size chosen from the frame, the letterbox, and where
// frame pixels land in the world with bars around the design area.
#include <gtest/gtest.h>

#include "desktop_fixture.h"
#include "engine/sdl/view.h"
#include "engine/sprite.h"
#include "startup.h"

namespace {
using engine::Size;
using engine::Vec2;

TEST(DesignSize, ChosenFromTheExactFrameSize) {
  struct Case {
    Size frame, design;
  };
  const Case cases[] = {
      {{768, 1024}, {960, 1280}},  {{1536, 2048}, {960, 1280}},
      {{320, 480}, {854, 1280}},   {{1080, 1920}, {720, 1280}},
      {{720, 1280}, {720, 1280}},  {{1024, 768}, {720, 1280}},  // landscape: no match
      {{2048, 1536}, {720, 1280}}, {{480, 320}, {720, 1280}},
      {{768, 1025}, {720, 1280}},  {{640, 960}, {720, 1280}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.frame.width << "x" << c.frame.height);
    EXPECT_EQ(voltaris::designSizeForFrame(c.frame), c.design);
  }
}

class LetterboxTest : public DesktopTest {};

TEST_F(LetterboxTest, WidenedDesignAreasCentreTheGameAndCoverTheStrip) {
  struct Case {
    float width, offset;
    const char* cover;
  };
  const Case cases[] = {{960, 120, "Image/UI/Background/ipad_letterboxcover.png"},
                        {854, 67, "Image/UI/Background/3gs_letterboxcover.png"},
                        {720, 0, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.width);
    engine::Scene* s = engine::Scene::create();
    s->setContentSize({c.width, 1280});
    EXPECT_EQ(voltaris::applyLetterbox(*s), c.cover);
    EXPECT_FLOAT_EQ(s->position().x, c.offset);
    if (c.offset == 0) {
      EXPECT_EQ(s->childCount(), 0u);
      continue;
    }
    ASSERT_EQ(s->childCount(), 1u);
    auto* cover = dynamic_cast<engine::Sprite*>(s->children()[0].get());
    ASSERT_NE(cover, nullptr);
    EXPECT_EQ(cover->position(), Vec2(-c.offset, 0));
    EXPECT_EQ(cover->anchorPoint(), Vec2(0, 0));
  }
}

TEST(View, FrameToWorldThroughTheBars) {
  engine::Director& director = engine::Director::instance();
  director.reset();
  // A wide frame: design 720 x 1280 scaled 1:1, bars of 140 pixels left and right.
  director.setFrameSize({1000, 1280});
  director.setDesignResolution({720, 1280}, engine::FitPolicy::ShowAll);
  EXPECT_EQ(director.viewport(), engine::Rect(140, 0, 720, 1280));
  EXPECT_EQ(director.frameToWorld({140, 0}), Vec2(0, 1280));
  EXPECT_EQ(director.frameToWorld({860, 1280}), Vec2(720, 0));
  EXPECT_EQ(director.frameToWorld({500, 640}), Vec2(360, 640));
  // A tall frame at half scale: bars above and below.
  director.setFrameSize({360, 1000});
  EXPECT_EQ(director.viewport(), engine::Rect(0, 180, 360, 640));
  EXPECT_EQ(director.frameToWorld({180, 500}), Vec2(360, 640));
  EXPECT_EQ(director.frameToWorld({0, 180}), Vec2(0, 1280));
  director.reset();
}

TEST(View, AFullscreenScreenLetterboxesTheWholeGameInItsMiddle) {
  struct Case {
    Size screen;
    engine::Rect shown;
  };
  // The phone's 720 x 1280 at the screen's full height, bars left and right.
  const Case cases[] = {{{1280, 1024}, {352, 0, 576, 1024}},
                        {{1920, 1080}, {656.25f, 0, 607.5f, 1080}},
                        {{2560, 1440}, {875, 0, 810, 1440}}};
  engine::Director& director = engine::Director::instance();
  director.reset();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.screen.width << "x" << c.screen.height);
    director.setFrameSize(c.screen);
    director.setDesignResolution(voltaris::designSizeForFrame(c.screen), engine::FitPolicy::ShowAll);
    EXPECT_EQ(director.viewport(), c.shown);
    EXPECT_EQ(engine::sdl::fitDesignArea(c.screen, director.designSize(), director.fitPolicy()), c.shown);
    // The screen's middle is the game's middle, its top left corner a bar.
    EXPECT_EQ(director.frameToWorld({c.screen.width / 2, c.screen.height / 2}), Vec2(360, 640));
    EXPECT_LT(director.frameToWorld({0, 0}).x, 0);
  }
  director.reset();
}

TEST(View, RendererFitMatchesTheDirectorsViewport) {
  const Size frames[] = {{768, 1024}, {1000, 1280}, {360, 1000}, {1080, 1920}, {1920, 1080}};
  engine::Director& director = engine::Director::instance();
  director.reset();
  for (Size frame : frames) {
    SCOPED_TRACE(testing::Message() << frame.width << "x" << frame.height);
    director.setFrameSize(frame);
    director.setDesignResolution(voltaris::designSizeForFrame(frame), engine::FitPolicy::ShowAll);
    EXPECT_EQ(engine::sdl::fitDesignArea(frame, director.designSize(), director.fitPolicy()),
              director.viewport());
    // A pixel of a drawable the size of the frame is that frame pixel.
    EXPECT_EQ(engine::sdl::outputToFrame({123, 456}, frame), Vec2(123, 456));
  }
  director.reset();
}
}  // namespace
