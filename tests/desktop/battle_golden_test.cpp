// Golden screenshots of the battle screen in both languages: at the ready
// sign, in the middle of a drag, and when a hint has run out.
#include "engine/device.h"
#include "engine/sdl/renderer.h"
#include "engine/sdl/text.h"
#include "game/battle_fixture.h"
#include "golden.h"

namespace {

struct Language {
  engine::Language language;
  const char* suffix;
};
const Language kLanguages[] = {{engine::Language::English, "en"}, {engine::Language::Korean, "ko"}};

class GoldenBattle : public BattleTest {
 protected:
  void SetUp() override { engine::sdl::installText(); }
  void TearDown() override {
    BattleTest::TearDown();
    engine::Device::setLanguage(engine::Language::English);
    engine::sdl::uninstallText();
  }
  void StartIn(const Language& l) {
    engine::Device::setLanguage(l.language);
    Start(1, 2, 4);
  }
  static engine::Image Render() {
    auto renderer = engine::sdl::SdlRenderer::createOffscreen(720, 1280);
    EXPECT_NE(renderer, nullptr);
    renderer->render(*engine::Director::instance().runningScene());
    return renderer->readPixels();
  }
};

TEST_F(GoldenBattle, AtTheReadySign) {
  for (const Language& l : kLanguages) {
    StartIn(l);
    ASSERT_TRUE(Until(GAMESTATE_READYTEXT));
    Frames(20);  // the sign is on its way in
    golden::ExpectMatches(Render(), std::string("battle_ready_") + l.suffix);
  }
}

TEST_F(GoldenBattle, InTheMiddleOfADrag) {
  for (const Language& l : kLanguages) {
    StartIn(l);
    ASSERT_TRUE(Until(GAMESTATE_GAME_PLAY));
    Frames(30);
    const auto path = battle->Get_TileMap()->Get_HintPath();
    Down(CentreOf(path.front()));
    Frames(1);
    if (path.size() > 1) Move(CentreOf(path[1]));
    Frames(10);
    golden::ExpectMatches(Render(), std::string("battle_drag_") + l.suffix);
  }
}

TEST_F(GoldenBattle, WhenAHintHasRunOut) {
  for (const Language& l : kLanguages) {
    StartIn(l);
    ASSERT_TRUE(Until(GAMESTATE_GAME_DAMAGE));
    Frames(15);
    golden::ExpectMatches(Render(), std::string("battle_timeout_") + l.suffix);
  }
}

}  // namespace
