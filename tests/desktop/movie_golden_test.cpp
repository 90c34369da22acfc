// The cut-scenes drawn with the real fonts: one telling frame of each movie as
// an English and as a Korean device shows it (the captions and title cards are
// built for one language only), and every caption fits its plate in both
// languages.
#include <string>
#include <vector>

#include "desktop_fixture.h"
#include "engine/device.h"
#include "engine/layout.h"
#include "engine/sprite.h"
#include "engine/text.h"
#include "engine/timeline.h"
#include "golden.h"

namespace {

class GoldenMovie : public DesktopTest {
 protected:
  void TearDown() override {
    DesktopTest::TearDown();
    engine::Device::setLanguage(engine::Language::English);
  }
  // The movie's tree shown at one timeline frame.
  engine::Image Frame(const std::string& path, int frame, engine::Language language) {
    engine::Device::setLanguage(language);
    engine::LayoutResult movie = engine::LayoutLoader::load(path);
    EXPECT_TRUE(movie) << movie.error;
    engine::Timeline* timeline = engine::LayoutLoader::loadTimeline(path);
    if (!movie || !timeline) return engine::Image{};
    scene->addChild(movie.node.get());
    movie.node->runAction(timeline);
    timeline->gotoFrameAndPause(frame);
    steps(1);
    engine::Image image = golden::Render(*scene, 720, 1280);
    scene->removeAllChildren();
    return image;
  }
};

struct MovieFrame {
  const char* path;
  int frame;
  const char* golden;
};

// Each at a moment that tells its story, with a caption or a title card up.
constexpr MovieFrame kFrames[] = {
    {"UserNode/Movie/Opening.csb", 380, "movie_opening"},
    {"UserNode/Movie/Act2Movie.csb", 800, "movie_act2"},
    {"UserNode/Movie/Act3Movie.csb", 800, "movie_act3"},
    {"UserNode/Movie/Ending.csb", 1000, "movie_ending"},
};

TEST_F(GoldenMovie, EachMovieInEnglishAndKorean) {
  for (const MovieFrame& shot : kFrames) {
    SCOPED_TRACE(shot.path);
    golden::ExpectMatches(Frame(shot.path, shot.frame, engine::Language::English),
                          std::string(shot.golden) + "_en");
    golden::ExpectMatches(Frame(shot.path, shot.frame, engine::Language::Korean),
                          std::string(shot.golden) + "_ko");
  }
}

// Captions sit on a plate picture beside them in their group; the words keep
// clear of its rounded edge.
void ExpectCaptionsFit(const engine::Node& node, const std::string& where) {
  const engine::Sprite* plate = nullptr;
  for (const auto& child : node.children()) {
    if (auto* sprite = dynamic_cast<const engine::Sprite*>(child.get())) plate = sprite;
  }
  for (const auto& child : node.children()) {
    const auto* text = dynamic_cast<const engine::Text*>(child.get());
    if (text && plate) {
      constexpr float kMarginPoints = 24;
      EXPECT_LE(text->contentSize().width * text->scaleX(), plate->contentSize().width - 2 * kMarginPoints)
          << where << ": \"" << text->string() << "\"";
    }
    ExpectCaptionsFit(*child, where);
  }
}

TEST_F(GoldenMovie, EveryCaptionFitsItsPlateInBothLanguages) {
  for (const MovieFrame& shot : kFrames) {
    for (engine::Language language : {engine::Language::English, engine::Language::Korean}) {
      engine::Device::setLanguage(language);
      engine::LayoutResult movie = engine::LayoutLoader::load(shot.path);
      ASSERT_TRUE(movie) << movie.error;
      ExpectCaptionsFit(*movie.node, shot.path);
    }
  }
}

}  // namespace
