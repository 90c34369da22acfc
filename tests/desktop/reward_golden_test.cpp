// Golden screenshots of the reward announcements (a won arm, the super
// missile) and of the robot setting dialog with the body tab chosen and a few
// parts owned, in English and Korean, over a plain backdrop.
#include <string>

#include "base/Scene_Parent.h"
#include "engine/device.h"
#include "engine/scene.h"
#include "golden_fixtures.h"
#include "property/Property_User.h"
#include "scene/Dialog_GetParts.h"
#include "scene/Dialog_GetSkill.h"
#include "scene/Dialog_RobotSetting.h"
#include "table/Table_Game.h"
#include "table/Table_GiftPartsInfo.h"

namespace {

// Draws each dialog over a flat-coloured scene and compares the frame with a stored picture, once
// per language. Begin prepares the language, the profile and the running backdrop; a test then
// adds a dialog to that backdrop, steps the frames on and renders. The language suffix completes
// the picture's name, so each pass has its own reference.
class Scene_Backdrop : public Scene_Instance<Scene_Backdrop> {
 public:
  bool init() override {
    if (!Scene_Parent::init()) return false;
    addChild(engine::ColorLayer::create({40, 60, 90, 255}, contentSize()));
    return true;
  }
};

class RewardGolden : public MenuGolden {
 protected:
  // A fresh profile and backdrop on a device of `language`.
  static void Begin(engine::Language language) {
    // The reset and the cleared profile come before the scene starts, so a pass does not build on
    // the level or parts set by the previous one.
    engine::Director::instance().reset();
    engine::Device::setLanguage(language);
    Property_User::Clear();
    Property_User::Get()->Load_Data();
    Start(Scene_Backdrop::createScene());
  }
  static engine::Image Render() { return golden::RenderRunningScene(720, 1280); }
};

using golden::kLanguages;
using golden::Language;

TEST_F(RewardGolden, TheTwoAnnouncementsInEachLanguage) {
  // Declared outside the loop, so the address given to the dialog stays valid in every pass.
  const Table_GiftPartsInfo gift("F_ARM", "VODU-2");
  for (const Language& l : kLanguages) {
    SCOPED_TRACE(l.suffix);
    Begin(l.language);
    Scene_Backdrop* beneath = Scene_Backdrop::Get();
    Dialog_GetParts* parts = Dialog_GetParts::createLayer(beneath, &gift);
    beneath->addChild(parts);
    Steps(2);
    golden::ExpectMatches(Render(), std::string("reward_parts_") + l.suffix);
    // Removed before the second dialog is added, or both would be in the next picture.
    parts->removeFromParent();

    const Table_Level* levels = Table_Game::Get()->Get_LevelTable();
    // Levels count from 1 and the first one with skill level 4 is taken; if none has it, the
    // profile's level stays unchanged.
    for (int level = 1; level <= levels->Get_LevelCount(); ++level) {
      if (levels->Get_Levelinfo(level)->Get_SkillLevel() == 4) {
        Property_User::Get()->Set_Level(level);
        break;
      }
    }
    beneath->addChild(Dialog_GetSkill::createLayer(beneath));
    Steps(2);
    golden::ExpectMatches(Render(), std::string("reward_skill_") + l.suffix);
  }
}

TEST_F(RewardGolden, TheRobotSettingWithTheBodyTabInEachLanguage) {
  for (const Language& l : kLanguages) {
    SCOPED_TRACE(l.suffix);
    Begin(l.language);
    Property_User* user = Property_User::Get();
    // Parts are added before they are equipped below. Body 2 ends up worn, while body 5 is owned
    // but not worn.
    for (int index : {2, 5}) user->Set_AddRobotPartsInventory(ROBOTPARTS_BODY, index, 1);
    user->Set_AddRobotPartsInventory(ROBOTPARTS_HEAD, 5, 1);
    user->Set_RobotPartsEquip(ROBOTPARTS_BODY, 2, 1);
    user->Set_RobotPartsEquip(ROBOTPARTS_HEAD, 5, 1);
    Scene_Backdrop* beneath = Scene_Backdrop::Get();
    Dialog_RobotSetting* dialog = Dialog_RobotSetting::createLayer(beneath);
    beneath->addChild(dialog);
    Steps(1);
    Tap(dialog->Get_TabButton(ROBOTPARTS_BODY));
    Steps(40);
    golden::ExpectMatches(Render(), std::string("robot_setting_") + l.suffix);
  }
}

}  // namespace
