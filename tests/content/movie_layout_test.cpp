// The four cut-scenes as the movie player plays them: each layout loads with
// every picture found, lasts 20 to 40 seconds at the player's half speed,
// shows a picture on every second of the movie, tells its captions in both
// languages, and never turns a picture so large that the software renderer
// cannot draw it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "content/layout_play.h"
#include "engine/device.h"
#include "engine/layout.h"
#include "engine/sprite.h"
#include "engine/text.h"
#include "engine/timeline.h"

namespace {

constexpr const char* kMovies[] = {"UserNode/Movie/Opening.csb", "UserNode/Movie/Act2Movie.csb",
                                   "UserNode/Movie/Act3Movie.csb", "UserNode/Movie/Ending.csb"};
// The player runs a movie at half speed: 30 timeline frames a second.
constexpr int kFramesPerSecond = 30;
// SDL's software renderer fails on turned pictures much larger than this.
constexpr float kMaxTurnedPicturePoints = 1100;

// True when a sprite with a picture is on screen below `node` (panels alone,
// such as the fades and the cinema bars, do not count).
bool ShowsAPicture(const engine::Node& node) {
  if (!node.isVisible() || node.scaleX() == 0 || node.scaleY() == 0) return false;
  const auto* sprite = dynamic_cast<const engine::Sprite*>(&node);
  if (sprite && sprite->texture() && sprite->displayedOpacity() > 0) return true;
  for (const auto& child : node.children())
    if (ShowsAPicture(*child)) return true;
  return false;
}

// The longest side, in points, of any turned picture on screen below `node`;
// `turned` and `scale` carry what the ancestors add.
float LongestTurnedPicture(const engine::Node& node, bool turned = false, float scale = 1) {
  if (!node.isVisible()) return 0;
  turned = turned || std::fmod(node.rotation(), 360.f) != 0;
  const float sx = scale * std::abs(node.scaleX()), sy = scale * std::abs(node.scaleY());
  float longest = 0;
  const auto* sprite = dynamic_cast<const engine::Sprite*>(&node);
  if (turned && sprite && sprite->texture() && sprite->displayedOpacity() > 0) {
    longest = std::max(float(sprite->texture()->width()) * sx, float(sprite->texture()->height()) * sy);
  }
  for (const auto& child : node.children())
    longest = std::max(longest, LongestTurnedPicture(*child, turned, std::max(sx, sy)));
  return longest;
}

void CollectTexts(const engine::Node& node, std::vector<std::string>* texts) {
  if (const auto* text = dynamic_cast<const engine::Text*>(&node)) texts->push_back(text->string());
  for (const auto& child : node.children()) CollectTexts(*child, texts);
}

bool IsPlainAscii(const std::string& s) {
  return std::all_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

class MovieLayout : public layout_play::LayoutTest {
 protected:
  void TearDown() override {
    engine::Device::setLanguage(engine::Language::English);
    LayoutTest::TearDown();
  }
};

TEST_F(MovieLayout, EachMovieLastsItsTimeAndShowsAPictureEverySecond) {
  for (const char* path : kMovies) {
    SCOPED_TRACE(path);
    engine::Node* root = nullptr;
    engine::Timeline* timeline = Load(path, &root);
    ASSERT_NE(timeline, nullptr);
    EXPECT_GE(timeline->lastFrame(), 20 * kFramesPerSecond);
    EXPECT_LE(timeline->lastFrame(), 40 * kFramesPerSecond);
    float longestTurned = 0;
    int longestAt = 0;
    for (int frame = 0; frame <= timeline->lastFrame(); ++frame) {
      timeline->gotoFrameAndPause(frame);
      if (frame % kFramesPerSecond == 0) {
        EXPECT_TRUE(ShowsAPicture(*root)) << "nothing shown at frame " << frame;
      }
      const float turned = LongestTurnedPicture(*root);
      if (turned > longestTurned) {
        longestTurned = turned;
        longestAt = frame;
      }
    }
    EXPECT_LT(longestTurned, kMaxTurnedPicturePoints) << "a turned picture at frame " << longestAt;
    root->removeFromParent();
  }
}

// An English device sees only English captions and a Korean one only Korean
// ones, as many of each.
TEST_F(MovieLayout, EveryCaptionIsToldInBothLanguages) {
  for (const char* path : kMovies) {
    SCOPED_TRACE(path);
    std::vector<std::string> texts[2];
    const engine::Language languages[2] = {engine::Language::English, engine::Language::Korean};
    for (int i = 0; i < 2; ++i) {
      engine::Device::setLanguage(languages[i]);
      engine::Node* root = nullptr;
      ASSERT_NE(Load(path, &root), nullptr);
      CollectTexts(*root, &texts[i]);
      root->removeFromParent();
    }
    EXPECT_FALSE(texts[0].empty()) << "a movie tells its story in words too";
    EXPECT_EQ(texts[0].size(), texts[1].size());
    for (const std::string& text : texts[0])
      EXPECT_TRUE(IsPlainAscii(text)) << "on an English device: " << text;
    for (const std::string& text : texts[1])
      EXPECT_FALSE(IsPlainAscii(text)) << "on a Korean device: " << text;
  }
}

}  // namespace
