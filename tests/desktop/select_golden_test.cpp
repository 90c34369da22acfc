// Golden screenshots of the act select and the stage select, in English and
// Korean and on a 4:3 tablet (the widened design area with its side covers):
// the act pages of a player part-way through act 1 (an open and a locked one) and the survival page of
// one who has cleared the story, the stage list of that
// act (three cleared, the fourth next and focused, the rest locked) with the
// robot over the running city, the one-time robot setting hint, and the
// survival panel.
#include <cstdlib>
#include <string>

#include "app/Game_Application.h"
#include "engine/device.h"
#include "golden_fixtures.h"
#include "property/Property_Global.h"
#include "property/Property_User.h"
#include "scene/Dialog_SceneChange.h"
#include "scene/Scene_ActSelect.h"
#include "scene/Scene_StageSelect.h"

namespace {

class SelectGolden : public MenuGolden {
 protected:
  // A device of `frame` pixels in `language`, and a player at level 4 who has
  // cleared stages 1 to 3 of act 1.
  static void Device(engine::Size frame, engine::Language language) {
    engine::Director::instance().reset();
    engine::Device::setLanguage(language);
    Property_User::Clear();
    Property_User* user = Property_User::Get();
    user->Set_NewProfile();
    user->Set_PlayOpeningMovie();
    user->Set_Level(4);
    user->Set_Exp(70);
    for (int stage = 1; stage <= 3; ++stage) user->Add_ClearStage(1, stage, 3);
    engine::Director::instance().setFrameSize(frame);
    Game_Application::Set_ScreenSetting();
    srand48(7);  // the city's random draws and the survival act
  }
  // Runs a scene (with the letterbox of a widened screen) until its cover has opened, then a second more.
  template <class Scene>
  static void Show() {
    engine::Scene* scene = Scene::createScene();
    Dialog_SceneChange::Set_LetterboxCover(scene);
    Start(scene);
    for (int i = 0; i < 120 && Dialog_SceneChange::Get(); ++i) Steps(1);
    ASSERT_EQ(Dialog_SceneChange::Get(), nullptr);
    Steps(60);
  }
};

struct Case {
  const char* name;
  engine::Size frame;
  engine::Language language;
};
const Case kDevices[] = {
    {"en", {1080, 1920}, engine::Language::English},
    {"ko", {1080, 1920}, engine::Language::Korean},
    {"tablet", {768, 1024}, engine::Language::English},
};

TEST_F(SelectGolden, ActPages) {
  for (const Case& c : kDevices) {
    SCOPED_TRACE(c.name);
    Device(c.frame, c.language);
    Property_Global::Get()->Set_SelectedAct(1);
    Show<Scene_ActSelect>();
    golden::ExpectMatches(Render(), std::string("select_act_") + c.name);
  }
}

TEST_F(SelectGolden, LockedActPage) {
  Device({1080, 1920}, engine::Language::English);
  Property_Global::Get()->Set_SelectedAct(2);
  Show<Scene_ActSelect>();
  golden::ExpectMatches(Render(), "select_act_locked_en");
}

TEST_F(SelectGolden, SurvivalActPage) {
  // The whole story cleared: the survival page shows its two-line name on its
  // ribbon, no stage count, and no arrow beyond the last page.
  Device({1080, 1920}, engine::Language::English);
  for (int act = 1; act <= 3; ++act) {
    for (int stage = 1; stage <= 11; ++stage) Property_User::Get()->Add_ClearStage(act, stage, 3);
  }
  Property_Global::Get()->Set_SelectedAct(4);
  Show<Scene_ActSelect>();
  golden::ExpectMatches(Render(), "select_act_survival_en");
}

TEST_F(SelectGolden, StageList) {
  for (const Case& c : kDevices) {
    SCOPED_TRACE(c.name);
    Device(c.frame, c.language);
    Property_Global::Get()->Set_SelectedAct(1);
    Property_Global::Get()->Set_SelectedStage(4);
    Show<Scene_StageSelect>();
    golden::ExpectMatches(Render(), std::string("select_stage_") + c.name);
  }
}

TEST_F(SelectGolden, RobotSettingHint) {
  for (const Case& c : {kDevices[0], kDevices[1]}) {
    SCOPED_TRACE(c.name);
    Device(c.frame, c.language);
    Property_User::Get()->Set_AddRobotPartsInventory(ROBOTPARTS_HEAD, 1, 1);
    Property_Global::Get()->Set_SelectedStage(4);
    Show<Scene_StageSelect>();
    Steps(40);  // the hint has come in and rests
    golden::ExpectMatches(Render(), std::string("select_hint_") + c.name);
  }
}

TEST_F(SelectGolden, SurvivalPanel) {
  Device({1080, 1920}, engine::Language::English);
  Property_User::Get()->Set_SurvivalScore(12850);
  Property_Global::Get()->Set_SelectedAct(4);
  Show<Scene_StageSelect>();
  golden::ExpectMatches(Render(), "select_survival_en");
}

}  // namespace
