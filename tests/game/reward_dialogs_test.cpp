// The new-parts and new-skill announcements, headless, through real taps: the
// gift's slot icon and its name and slot label in both languages, the
// all-parts achievement reported by every announcement once the collection is
// complete, the skill icon and name of each skill level, OK closing with the
// button sound while touches never reach the scene beneath, and a dialog
// whose layout is missing still closing on a tap.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "base/Scene_Parent.h"
#include "engine/device.h"
#include "engine/files.h"
#include "engine/host.h"
#include "engine/layout.h"
#include "engine/text.h"
#include "engine/widgets.h"
#include "game/menu_fixture.h"
#include "property/Property_User.h"
#include "scene/Dialog_GetParts.h"
#include "scene/Dialog_GetSkill.h"
#include "table/Table_Game.h"
#include "table/Table_GiftPartsInfo.h"
#include "table/Table_Text.h"

namespace {

// The screen the announcements open over, with a full-screen panel of its own
// that counts the touches reaching it.
class Scene_Beneath : public Scene_Instance<Scene_Beneath> {
 public:
  bool init() override {
    if (!Scene_Parent::init()) return false;
    // The counter gets the address of this scene's own member, so a test reads the tally straight
    // from the scene.
    Add_TouchCounter(this, &touches);
    return true;
  }
  int touches = 0;
};

// Stands in for the platform side. It keeps the achievement ids in the order they are sent,
// ignores the other calls and answers false to yes-or-no questions.
class RecordingHost : public engine::Host {
 public:
  void callVoid(std::string_view, std::string_view) override {}
  void callVoidInt(std::string_view method, std::string_view, int arg) override {
    // The method name is matched letter for letter, odd spelling included. Should the sending side
    // change it, the list would stay empty and the achievement test would fail.
    if (method == "Set_SendAchievementsUnloclk") achievements.push_back(arg);
  }
  bool callBool(std::string_view, std::string_view) override { return false; }
  std::vector<int> achievements;
};

class RewardDialogs : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    Property_User::Get()->Load_Data();  // a new player's profile
    // The scene has to be started before its instance is read on the next line, since the dialogs
    // are added to that instance.
    Start(Scene_Beneath::createScene());
    beneath = Scene_Beneath::Get();
    // The host is a member of this fixture, so the engine holds a pointer that is good only as
    // long as the test object lives. TearDown takes it back.
    engine::setHost(&host);
    // Forgets whatever was played while the scene started, so that later counts concern the
    // dialogs alone.
    Audio().clear();
  }
  void TearDown() override {
    engine::setHost(nullptr);
    MenuTest::TearDown();
  }

  // Opens the dialog over the running scene and steps one frame before handing it back. The gift
  // goes in by pointer, so callers keep it in a local that outlives the dialog.
  Dialog_GetParts* OpenParts(const Table_GiftPartsInfo* gift) {
    Dialog_GetParts* dialog = Dialog_GetParts::createLayer(beneath, gift);
    beneath->addChild(dialog);
    Steps(1);
    return dialog;
  }
  Dialog_GetSkill* OpenSkill() {
    Dialog_GetSkill* dialog = Dialog_GetSkill::createLayer(beneath);
    beneath->addChild(dialog);
    Steps(1);
    return dialog;
  }
  static engine::Text* TextOf(const engine::Node* dialog, const char* name) {
    return engine::LayoutLoader::findAs<engine::Text>(dialog, name);
  }
  // The names among `names` whose node is shown.
  static std::vector<std::string> Shown(const engine::Node* dialog, const std::vector<std::string>& names) {
    // Names keep the order of the list passed in. Comparing the result with a one-name list
    // therefore proves two things at once: that icon is shown and the others are hidden.
    std::vector<std::string> shown;
    for (const std::string& name : names) {
      const engine::Node* node = engine::LayoutLoader::find(dialog, name);
      // A node absent from the layout fails here by name; otherwise it would pass for a hidden
      // one.
      EXPECT_NE(node, nullptr) << name;
      if (node && node->isVisible()) shown.push_back(name);
    }
    return shown;
  }
  static int ButtonSounds() {
    int n = 0;
    // The comparison yields 0 or 1, so the sum counts the plays of this one path and skips other
    // sounds.
    for (const auto& call : Audio().callsOf("play")) n += call.path == "Sound/sfx_button_hit.ogg";
    return n;
  }

  Scene_Beneath* beneath = nullptr;
  RecordingHost host;
};

const std::vector<std::string> kPartsIcons = {"parts_icon_head", "parts_icon_body", "parts_icon_arm1",
                                              "parts_icon_arm2", "parts_icon_legs"};

TEST_F(RewardDialogs, APartShowsItsSlotIconNameAndSlotLabelInTheDeviceLanguage) {
  struct Case {
    const char* partsType;
    const char* partsName;
    engine::Language language;
    const char* icon;
    const char* text;
  };
  // The expected text is the part's name, a line break and the slot label. F_ARM goes with the
  // arm1 icon and "ARM 1", B_ARM with arm2 and "ARM 2"; each arm is tried in both languages
  // because the name and the label both change.
  const Case cases[] = {
      {"F_ARM", "VODU-2", engine::Language::English, "parts_icon_arm1", "VODU-2\nARM 1"},
      {"F_ARM", "VODU-2", engine::Language::Korean, "parts_icon_arm1", "킹-2\n왼팔"},
      {"B_ARM", "NOVARK-1", engine::Language::English, "parts_icon_arm2", "NOVARK-1\nARM 2"},
      {"B_ARM", "NOVARK-1", engine::Language::Korean, "parts_icon_arm2", "노바크-1\n오른팔"},
      {"HEAD", "ZORVIN", engine::Language::Korean, "parts_icon_head", "조르빈\n머리"},
      {"BODY", "VODU-3", engine::Language::English, "parts_icon_body", "VODU-3\nBODY"},
      {"LEG", "VODU-1", engine::Language::English, "parts_icon_legs", "VODU-1\nLEGS"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.partsType) + " " + c.text);
    // Set before the dialog is created, so the texts and button pictures checked below are the
    // ones it was built with.
    engine::Device::setLanguage(c.language);
    const bool korean = c.language == engine::Language::Korean;
    const Table_GiftPartsInfo gift(c.partsType, c.partsName);
    Dialog_GetParts* dialog = OpenParts(&gift);
    ASSERT_EQ(Dialog_GetParts::Get(), dialog);
    EXPECT_EQ(Shown(dialog, kPartsIcons), std::vector<std::string>{c.icon});
    engine::Text* name = TextOf(dialog, "text_parts_name");
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->string(), c.text);
    if (korean) {
      EXPECT_EQ(name->fontFile(), Table_Text::kKoreanFont);
    }
    EXPECT_EQ(TextOf(dialog, "text_1")->string(),
              korean ? "새로운 파츠를\n얻었습니다." : "YOU'VE GOT A\nNEW PARTS.");
    EXPECT_EQ(dialog->Get_OkButton()->normalImage(),
              korean ? Dialog_GetParts::kOkNormalKorean : "Image/UI/Button/bt_ok_norm.png");
    // Taken away directly, not through OK, so the next case opens over a bare scene. The instance
    // check after the loop relies on this too.
    dialog->removeFromParent();
    Steps(1);
  }
  EXPECT_EQ(Dialog_GetParts::Get(), nullptr);
  // The message is evaluated only when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(problems.empty()) << problems.front();
}

TEST_F(RewardDialogs, EveryAnnouncementOfTheBattleThatCompletesTheCollectionReportsTheAchievement) {
  // The battle's gifts are in the profile before the first announcement opens,
  // so with 106 parts owned both of its announcements report; one short of the
  // collection, none does.
  const Table_Robot* robot = Table_Game::Get()->Get_RobotTable();
  Property_User* user = Property_User::Get();
  // Slot and index of each part the new profile lacks, gathered across the slots from head to leg,
  // both included.
  std::vector<std::pair<RobotParts, int>> missing;
  for (int slot = ROBOTPARTS_HEAD; slot <= ROBOTPARTS_LEG; ++slot) {
    for (int i = 0; i < robot->Get_PartsCount(RobotParts(slot)); ++i) {
      if (!user->Get_HasRobotParts(RobotParts(slot), i)) missing.push_back({RobotParts(slot), i});
    }
  }
  // Owned and lacking parts together must make up the full collection. If the parts table changes
  // size, the test stops here and does not go on with a wrong idea of "one short".
  ASSERT_EQ(missing.size() + user->Get_InventoryList().size(), 106u);
  // Adds all but the last lacking part, which brings the profile to 105. Writing i + 1 < size()
  // avoids size() - 1, which would wrap round to a huge number on an empty list.
  for (std::size_t i = 0; i + 1 < missing.size(); ++i) {
    user->Set_AddRobotPartsInventory(missing[i].first, missing[i].second, 1);
  }
  const Table_GiftPartsInfo first("HEAD", "ZORVIN"), second("LEG", "ZORVIN");
  OpenParts(&first)->removeFromParent();
  EXPECT_TRUE(host.achievements.empty()) << "105 parts owned";

  // The last part makes it 106. The first gift is announced again unchanged, so the profile is
  // what makes the difference between silence and a report.
  user->Set_AddRobotPartsInventory(missing.back().first, missing.back().second, 1);
  OpenParts(&first)->removeFromParent();
  OpenParts(&second)->removeFromParent();
  // The list is not cleared in between, so this equality also shows that each announcement
  // reported once and no more.
  EXPECT_EQ(host.achievements,
            (std::vector<int>{Dialog_GetParts::kAchievementAllParts, Dialog_GetParts::kAchievementAllParts}));
}

TEST_F(RewardDialogs, TheSkillOfThePlayersLevelIsShownWithItsIconAndName) {
  // Ordered by skill level, as are the names below: level 3 reads index 2, the plain missile icon
  // with "MISSILE\nLAUNCHER".
  const std::vector<std::string> icons = {
      "ico_special_attack_rocketpunch_norm", "ico_special_attack_rocketpunch_sp",
      "ico_special_attack_missile_norm",     "ico_special_attack_missile_sp",
      "ico_special_attack_sword_norm",       "ico_special_attack_sword_sp"};
  const char* english[] = {"ROCKET\nPUNCH",     "SUPER\nROCKET\nPUNCH",
                           "MISSILE\nLAUNCHER", "SUPER\nMISSILE\nLAUNCHER",
                           "SWORD\nATTACK",     "SUPER\nSWORD\nATTACK"};
  const Table_Level* levels = Table_Game::Get()->Get_LevelTable();
  int seen = 0;
  for (int skill = 1; skill <= Dialog_GetSkill::kSkillLevelCount; ++skill) {
    // The first level of the table that has this skill level.
    int level = 0;
    // Zero means not found yet, which works because player levels count from 1; the second
    // condition ends the search at the first match.
    for (int l = 1; l <= levels->Get_LevelCount() && !level; ++l) {
      if (levels->Get_Levelinfo(l)->Get_SkillLevel() == skill) level = l;
    }
    // A skill level the table doesn't reach can't be shown, so it is passed over. The count after
    // the loop keeps the test from succeeding with hardly anything checked.
    if (!level) continue;
    ++seen;
    SCOPED_TRACE("skill level " + std::to_string(skill));
    // OpenSkill passes no skill along, so the profile's level is what selects the icon and name.
    Property_User::Get()->Set_Level(level);
    Dialog_GetSkill* dialog = OpenSkill();
    EXPECT_EQ(Shown(dialog, icons), std::vector<std::string>{icons[std::size_t(skill - 1)]});
    EXPECT_EQ(TextOf(dialog, "text_skill_name")->string(), english[skill - 1]);
    EXPECT_EQ(TextOf(dialog, "text_1")->string(), "YOU'VE GOT A\nNEW SKILL.");
    dialog->removeFromParent();
    Steps(1);
  }
  EXPECT_GE(seen, 4) << "the level table should reach the super missile";

  engine::Device::setLanguage(engine::Language::Korean);
  Dialog_GetSkill* dialog = OpenSkill();  // still at the last level found
  engine::Text* name = TextOf(dialog, "text_skill_name");
  EXPECT_EQ(name->fontFile(), Table_Text::kKoreanFont);
  // The Korean name starts with a line break. On an empty name substr gives an empty string, so
  // the check fails without throwing.
  EXPECT_EQ(name->string().substr(0, 1), "\n");
  EXPECT_EQ(dialog->Get_OkButton()->pressedImage(), Dialog_GetSkill::kOkPressedKorean);
  EXPECT_EQ(dialog->Get_OkButton()->disabledImage(), Dialog_GetSkill::kOkPressedKorean);
}

TEST_F(RewardDialogs, OkClosesWithTheButtonSoundAndNothingBeneathIsTouched) {
  const Table_GiftPartsInfo gift("BODY", "NOVARK-2");
  for (bool parts : {true, false}) {
    SCOPED_TRACE(parts ? "parts" : "skill");
    // Cleared for each dialog, so the single button sound expected below belongs to this pass.
    Audio().clear();
    engine::Button* ok = parts ? OpenParts(&gift)->Get_OkButton() : OpenSkill()->Get_OkButton();
    ASSERT_NE(ok, nullptr);
    // A full tap outside the button must leave the dialog open, and it must not add a button sound
    // to the count either.
    finger::Down({60, 60});  // a corner of the screen, away from OK
    finger::Up({60, 60});
    Steps(1);
    EXPECT_TRUE(parts ? Dialog_GetParts::Get() != nullptr : Dialog_GetSkill::Get() != nullptr);
    Tap(ok);
    EXPECT_EQ(Dialog_GetParts::Get(), nullptr);
    EXPECT_EQ(Dialog_GetSkill::Get(), nullptr);
    EXPECT_EQ(ButtonSounds(), 1);
  }
  // The tally runs across both passes, so it covers four taps: a corner and an OK for each dialog.
  EXPECT_EQ(beneath->touches, 0);
}

TEST_F(RewardDialogs, WithoutItsLayoutADialogSaysSoOnceAndATapAnywhereClosesIt) {
  namespace fs = std::filesystem;
  // The process id in the name keeps test runs going on at the same time out of each other's
  // folder.
  const fs::path empty =
      fs::temp_directory_path() / ("voltaris_rewards_nolayout_" + std::to_string(::getpid()));
  fs::create_directories(empty);
  Table_Game::Get();  // the tables stay as read from the game's assets
  engine::Files::setAssetRoot(empty);
  const Table_GiftPartsInfo gift("HEAD", "BASIC");
  for (bool parts : {true, false}) {
    SCOPED_TRACE(parts ? "parts" : "skill");
    // Emptied for each dialog, so the one message expected must come from the dialog opened in
    // this pass.
    problems.clear();
    if (parts) {
      OpenParts(&gift);
    } else {
      OpenSkill();
    }
    // An ASSERT, because the next check reads the first message and needs it to exist.
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find(parts ? Dialog_GetParts::kLayoutPath : Dialog_GetSkill::kLayoutPath),
              std::string::npos)
        << problems[0];
    finger::Down({360, 640});
    finger::Up({360, 640});
    Steps(1);
    EXPECT_EQ(Dialog_GetParts::Get(), nullptr);
    EXPECT_EQ(Dialog_GetSkill::Get(), nullptr);
  }
  fs::remove_all(empty);
}

}  // namespace
