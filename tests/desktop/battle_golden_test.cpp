// Golden screenshots of the battle screen in both languages: at the ready
// sign, in the middle of a drag, and when a hint has run out.
#include "engine/device.h"
#include "golden_fixtures.h"

namespace {

using golden::kLanguages;
using golden::Language;

class GoldenBattle : public BattleGolden {
 protected:
  void StartIn(const Language& l) {
    engine::Device::setLanguage(l.language);
    Start(1, 2, 4);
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
