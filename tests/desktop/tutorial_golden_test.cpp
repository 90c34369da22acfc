// Golden screenshots of a tutorial page over the frozen battle in both
// languages: the second page, with the glove half-way along the first hint.
#include "engine/device.h"
#include "golden_fixtures.h"
#include "scene/Dialog_NormalConfirm.h"
#include "scene/Dialog_Tutorial.h"

namespace {

using golden::kLanguages;
using golden::Language;

class GoldenTutorial : public BattleGolden {
 protected:
  /// Steps until a tutorial page is open and can be closed.
  bool UntilClosablePage(int limit) {
    for (int i = 0; i < limit; ++i) {
      if (Dialog_Tutorial::Get() && Dialog_Tutorial::Get()->Get_Closable()) return true;
      Frames(1);
    }
    return false;
  }
};

TEST_F(GoldenTutorial, TheDragPageHalfWayAlongTheFirstHint) {
  for (const Language& l : kLanguages) {
    engine::Device::setLanguage(l.language);
    Start(1, 1, 4);
    ASSERT_NE(UntilQuestion(), nullptr);
    Tap(battle->Get_Question()->Get_ButtonYes());
    ASSERT_TRUE(UntilClosablePage(1000));
    Tap(Dialog_Tutorial::Get()->Get_CloseButton());
    const auto path = battle->Get_TileMap()->Get_HintPath();
    Down(CentreOf(path.front()));
    Frames(1);
    Up(CentreOf(path.front()));
    ASSERT_NE(Dialog_Tutorial::Get(), nullptr);
    // The glove sets off at page frame 140 and crosses over 45 frames, at half speed.
    Frames(2 * (140 + 22 - 120));
    golden::ExpectMatches(Render(), std::string("tutorial_drag_") + l.suffix);
  }
}

}  // namespace
