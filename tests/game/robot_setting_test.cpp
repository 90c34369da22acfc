// The robot setting dialog, headless, through real taps and drags: no list
// until a tab is chosen and a preview wearing what is equipped, which comes
// back to idling after a flinch; a slot's list
// with owned parts by name and the rest as "???", dimmed and deaf; a tap on
// an owned part equipping it in that slot only, saved, on the preview too; a
// drag over the list equipping nothing; the robot setting hint moved on by the
// head tab and hidden by the first equip; Korean tabs and names; and a slot
// of a single part.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "base/Game_Layout.h"
#include "base/Scene_Parent.h"
#include "engine/device.h"
#include "engine/files.h"
#include "engine/layout.h"
#include "engine/sprite.h"
#include "engine/text.h"
#include "engine/texture.h"
#include "engine/widgets.h"
#include "game/menu_fixture.h"
#include "object/Object_Robot.h"
#include "property/Property_Robot.h"
#include "property/Property_User.h"
#include "scene/Dialog_GetParts.h"
#include "scene/Dialog_RobotSetting.h"
#include "table/Table_Game.h"
#include "table/Table_Text.h"

namespace {

// An empty scene singleton: it gives the dialog a running parent, and Get() reaches it from any
// test.
class Scene_Beneath : public Scene_Instance<Scene_Beneath> {};

// This order fixes what each position means in the vectors Equipped() returns: head, back arm,
// front arm, body, leg. So {0, 0, 0, 0, 2} reads as leg part 2 and part 0 everywhere else.
constexpr RobotParts kSlots[] = {ROBOTPARTS_HEAD, ROBOTPARTS_B_ARM, ROBOTPARTS_F_ARM, ROBOTPARTS_BODY,
                                 ROBOTPARTS_LEG};

class RobotSetting : public MenuTest {
 protected:
  // The base set-up has to come first. The sound log is cleared last, so nothing played while the
  // scene started is counted by a test.
  void SetUp() override {
    MenuTest::SetUp();
    Property_User::Get()->Load_Data();  // a new player's profile, read from the (empty) store
    Start(Scene_Beneath::createScene());
    Audio().clear();
  }

  // Parts the preview should wear must be equipped before this call. A test that opens a second
  // dialog first removes the old one and steps a frame, because `dialog` holds just the latest.
  Dialog_RobotSetting* Open() {
    dialog = Dialog_RobotSetting::createLayer(Scene_Beneath::Get());
    dialog->Set_CloseAction([this] { ++closeActions; });
    Scene_Beneath::Get()->addChild(dialog);
    Steps(1);
    return dialog;
  }
  // Adds to the inventory without equipping; a test that wants the part worn from the start also
  // calls Set_RobotPartsEquip.
  void Own(RobotParts slot, Index_RobotParts index, int level) {
    Property_User::Get()->Set_AddRobotPartsInventory(slot, index, level);
  }
  // The equipped part index of every slot, in kSlots order.
  static std::vector<int> Equipped() {
    // Read from the profile and not from the dialog, so it also works after the profile has been
    // dropped and loaded again.
    std::vector<int> indexes;
    for (RobotParts slot : kSlots)
      indexes.push_back(Property_User::Get()->Get_EquipRobotParts(slot)->Get_PartsIndex());
    return indexes;
  }
  // The placeholder turns a missing text node into a readable mismatch instead of a null
  // dereference.
  static std::string NameOf(const engine::Widget* entry) {
    const auto* text = engine::LayoutLoader::findAs<engine::Text>(entry, "text_partsname");
    return text ? text->string() : "(no name)";
  }
  // The picture a bone of the preview robot shows.
  std::string BoneImage(const char* bone) const {
    // Searches the open dialog's preview, so Open() must have run.
    const auto* sprite = engine::LayoutLoader::findAs<engine::Sprite>(dialog->Get_PreviewRobot(), bone);
    return sprite && sprite->texture() ? sprite->texture()->name() : "(none)";
  }
  // `picture` is a position in the part's own picture list: 0 is the head or the shoulder, 2 of a
  // leg part is the front thigh. Both the part and the position must exist in the table.
  static std::string PartImage(RobotParts slot, Index_RobotParts index, std::size_t picture) {
    return Table_Game::Get()
        ->Get_RobotTable()
        ->Get_RobotPartsInfo(slot, index)
        ->Get_ImagepathVector()[picture];
  }
  static int ButtonSounds() {
    int n = 0;
    // The comparison adds 1 or 0, giving the button sounds since the log was last cleared.
    for (const auto& call : Audio().callsOf("play")) n += call.path == "Sound/sfx_button_hit.ogg";
    return n;
  }

  // Borrowed from the scene: once the dialog is closed or removed, it must not be used until
  // Open() sets it again.
  Dialog_RobotSetting* dialog = nullptr;
  int closeActions = 0;
};

TEST_F(RobotSetting, OpensWithNoListAndAPreviewWearingTheEquippedParts) {
  Own(ROBOTPARTS_HEAD, 3, 1);
  // The front arm gets a part and the back arm keeps part 0, so a preview that mixed up the two
  // arms would show the wrong shoulder below.
  Own(ROBOTPARTS_F_ARM, 5, 2);
  Property_User::Get()->Set_RobotPartsEquip(ROBOTPARTS_HEAD, 3, 1);
  Property_User::Get()->Set_RobotPartsEquip(ROBOTPARTS_F_ARM, 5, 2);
  Open();
  EXPECT_TRUE(dialog->Get_PartsItemList().empty());
  ASSERT_NE(dialog->Get_PartsListView(), nullptr);
  EXPECT_EQ(dialog->Get_PartsListView()->itemCount(), 0u);
  EXPECT_EQ(dialog->Get_PreviewRobot()->Get_RobotState(), ROBOTSTATE_SETTINGPREVIEW);
  EXPECT_EQ(BoneImage("head"), PartImage(ROBOTPARTS_HEAD, 3, 0));
  EXPECT_EQ(BoneImage("F_Shoulder"), PartImage(ROBOTPARTS_F_ARM, 5, 0));
  EXPECT_EQ(BoneImage("B_Shoulder"), PartImage(ROBOTPARTS_B_ARM, 0, 0));
  // The dialog keeps its own selected item per slot; this checks that it starts out equal to the
  // profile.
  for (RobotParts slot : kSlots) {
    EXPECT_EQ(dialog->Get_SelectedPartsItem(slot)->Get_PartsIndex(), slot == ROBOTPARTS_HEAD    ? 3
                                                                     : slot == ROBOTPARTS_F_ARM ? 5
                                                                                                : 0)
        << slot;
  }
  for (engine::Button* tab : dialog->Get_TabButtons()) {
    ASSERT_NE(tab, nullptr);
    // With no slot chosen, no tab is dimmed; later a chosen tab is the one that is not bright.
    EXPECT_TRUE(tab->isBright());
  }
  // The message is evaluated only when the expectation fails, so front() is not called on an empty
  // list.
  EXPECT_TRUE(problems.empty()) << problems.front();
}

TEST_F(RobotSetting, ThePreviewTappedThreeTimesFlinchesAndGoesBackToIdling) {
  Open();
  Object_Robot* robot = dialog->Get_PreviewRobot();
  ASSERT_NE(robot->Get_TouchButton(), nullptr);
  for (int i = 0; i < 3; ++i) Tap(robot->Get_TouchButton());
  EXPECT_EQ(robot->Get_RobotState(), ROBOTSTATE_GAMEDAMAGE);
  // The limit of 600 frames makes a robot stuck in its flinch fail the next check instead of
  // hanging the test.
  for (int i = 0; i < 600 && robot->Get_RobotState() == ROBOTSTATE_GAMEDAMAGE; ++i) Steps(1);
  // The robot comes back to the ordinary idle state, not to the preview state it opened in, and
  // the shared timeline must be playing the idle range too.
  EXPECT_EQ(robot->Get_RobotState(), ROBOTSTATE_GAMEIDLE);
  EXPECT_EQ(Object_Robot::Get_RobotTimeline()->tag(), ROBOTACTION_IDLE);
}

TEST_F(RobotSetting, ASlotListsEveryPartWithOnlyTheOwnedOnesNamedAndTouchable) {
  Open();
  Tap(dialog->Get_TabButton(ROBOTPARTS_BODY));
  EXPECT_EQ(dialog->Get_CurrentSlot(), ROBOTPARTS_BODY);
  for (engine::Button* tab : dialog->Get_TabButtons()) {
    EXPECT_EQ(tab->isBright(), tab != dialog->Get_TabButton(ROBOTPARTS_BODY));
  }
  const auto& entries = dialog->Get_PartsItemList();
  ASSERT_EQ(int(entries.size()), Table_Game::Get()->Get_RobotTable()->Get_PartsCount(ROBOTPARTS_BODY));
  EXPECT_EQ(dialog->Get_PartsListView()->itemCount(), entries.size());
  // An entry's position in the list is its part index. Part 0 is the one a new player already owns
  // and wears.
  EXPECT_EQ(NameOf(entries[0]), "BASIC");
  EXPECT_EQ(entries[0]->color(), Dialog_RobotSetting::kTintWorn);
  EXPECT_TRUE(entries[0]->isTouchEnabled());
  for (std::size_t i = 1; i < entries.size(); ++i) {
    EXPECT_EQ(NameOf(entries[i]), "???") << i;
    EXPECT_EQ(entries[i]->color(), Dialog_RobotSetting::kTintOther) << i;
    EXPECT_FALSE(entries[i]->isTouchEnabled()) << i;
  }
  // A tap on a part not owned changes nothing and makes no sound.
  Audio().clear();
  // Entry 1 is one of the parts not owned, so the profile, the sound log and the worn tint must
  // all stay as they were.
  Tap(entries[1]);
  EXPECT_EQ(Equipped(), (std::vector<int>{0, 0, 0, 0, 0}));
  EXPECT_EQ(ButtonSounds(), 0);
  EXPECT_EQ(entries[0]->color(), Dialog_RobotSetting::kTintWorn);
}

TEST_F(RobotSetting, TappingAnOwnedPartEquipsItInItsSlotOnlyAndSavesIt) {
  Own(ROBOTPARTS_LEG, 2, 3);
  // The same index is owned in a second slot on purpose: an equip that ignored the slot could give
  // {2, 0, 0, 0, 2}.
  Own(ROBOTPARTS_HEAD, 2, 1);
  Open();
  Tap(dialog->Get_TabButton(ROBOTPARTS_LEG));
  // A copy of the entry pointers, good while the legs stay listed. After the tabs change below,
  // the list is fetched from the dialog again.
  const auto entries = dialog->Get_PartsItemList();
  EXPECT_EQ(NameOf(entries[2]),
            Table_Game::Get()->Get_RobotTable()->Get_RobotPartsInfo(ROBOTPARTS_LEG, 2)->Get_Name());
  // Forgets the sound of the tab tap, so the count of one belongs to the part alone.
  Audio().clear();
  Tap(entries[2]);
  EXPECT_EQ(ButtonSounds(), 1);
  EXPECT_EQ(Equipped(), (std::vector<int>{0, 0, 0, 0, 2}));  // only the legs changed
  // The tap picks a part, not a level; level 3 has to come from the inventory entry added above.
  EXPECT_EQ(Property_User::Get()->Get_EquipRobotParts(ROBOTPARTS_LEG)->Get_Level(), 3);
  EXPECT_EQ(dialog->Get_SelectedPartsItem(ROBOTPARTS_LEG)->Get_PartsIndex(), 2);
  EXPECT_EQ(dialog->Get_SelectedPartsItem(ROBOTPARTS_LEG)->Get_Level(), 3);
  EXPECT_EQ(BoneImage("F_thigh"), PartImage(ROBOTPARTS_LEG, 2, 2));
  EXPECT_EQ(BoneImage("head"), PartImage(ROBOTPARTS_HEAD, 0, 0));
  // Entry 0 was worn until now, so this also proves that the old part lost its worn tint.
  for (std::size_t i = 0; i < entries.size(); ++i) {
    EXPECT_EQ(entries[i]->color(), i == 2 ? Dialog_RobotSetting::kTintWorn : Dialog_RobotSetting::kTintOther)
        << i;
  }

  // Back to the legs after another tab: the list shows the new part as worn.
  Tap(dialog->Get_TabButton(ROBOTPARTS_HEAD));
  Tap(dialog->Get_TabButton(ROBOTPARTS_LEG));
  EXPECT_EQ(dialog->Get_PartsItemList()[2]->color(), Dialog_RobotSetting::kTintWorn);
  EXPECT_EQ(dialog->Get_PartsItemList()[0]->color(), Dialog_RobotSetting::kTintOther);

  // The store has it already, before the dialog closes.
  Property_User::Clear();
  // With the profile object dropped, the values can come only from the store. Doing this before
  // the close button is tapped rules out a save made on closing.
  Property_User::Get()->Load_Data();
  EXPECT_EQ(Equipped(), (std::vector<int>{0, 0, 0, 0, 2}));

  Tap(dialog->Get_CloseButton());
  EXPECT_EQ(closeActions, 1);
  // Closing also empties the dialog's singleton, so `dialog` is stale from here on.
  EXPECT_EQ(Dialog_RobotSetting::Get(), nullptr);
}

TEST_F(RobotSetting, ADragOverTheListEquipsNothingAndTheNextTapStillDoes) {
  // The part must be owned: an entry that is not owned ignores touches, and the drag would then
  // prove nothing.
  Own(ROBOTPARTS_HEAD, 1, 1);
  Open();
  Tap(dialog->Get_TabButton(ROBOTPARTS_HEAD));
  engine::Widget* entry = dialog->Get_PartsItemList()[1];
  const engine::Size size = entry->contentSize();
  // Touches are given in world coordinates, so the entry's centre is converted from its own space.
  const engine::Vec2 start = entry->convertToWorldSpace({size.width / 2, size.height / 2});
  // Down and nine small moves: ten touch events, a scroll rather than a tap.
  std::vector<engine::Vec2> path;
  // The finger ends only 9 units from where it began, so distance alone hardly tells this from a
  // tap.
  for (int i = 0; i < 10; ++i) path.push_back({start.x, start.y + float(i)});
  finger::Drag(path, [] { Steps(1); });
  Steps(1);
  EXPECT_EQ(Equipped(), (std::vector<int>{0, 0, 0, 0, 0}));

  // The same part is equipped by a plain tap, which shows that the drag left no state blocking
  // later taps.
  Tap(dialog->Get_PartsItemList()[1]);
  EXPECT_EQ(Equipped(), (std::vector<int>{1, 0, 0, 0, 0}));
}

TEST_F(RobotSetting, TheHeadTabMovesTheHintOnAndTheFirstEquipHidesIt) {
  Game_Layout hint = Load_Layout("UserNode/tutorial_custom.csb");
  ASSERT_TRUE(hint);
  // Order 100 keeps the hint above the dialog, which is added later without an order of its own.
  Scene_Beneath::Get()->addChild(hint.node, 100);
  hint.node->runAction(hint.timeline);
  Own(ROBOTPARTS_HEAD, 1, 1);
  Open();
  // Both callbacks borrow the local `hint`, so they are valid only while this test body runs.
  dialog->Set_HintOverlay([&] { return hint.node; }, [&] { return hint.timeline; });
  Tap(dialog->Get_TabButton(ROBOTPARTS_BODY));
  EXPECT_FALSE(hint.timeline->isPlaying()) << "only the head tab moves the hint";
  Tap(dialog->Get_TabButton(ROBOTPARTS_HEAD));
  EXPECT_TRUE(hint.timeline->isPlaying());
  EXPECT_EQ(hint.timeline->endFrame(), 299);
  // A lower bound and not an exact frame, since the timeline may already have advanced when it is
  // read.
  EXPECT_GE(hint.timeline->currentFrame(), 200);
  EXPECT_TRUE(hint.node->isVisible());
  Tap(dialog->Get_PartsItemList()[1]);
  EXPECT_FALSE(hint.node->isVisible());
}

TEST_F(RobotSetting, OnAKoreanDeviceTabsAndNamesAreKorean) {
  // Set before Open(), so that the dialog is built in Korean.
  engine::Device::setLanguage(engine::Language::Korean);
  const Table_Robot* robot = Table_Game::Get()->Get_RobotTable();
  // Looked up by name, so the test does not depend on the part's row; the index found is used both
  // to own the part and to find its entry.
  const Table_RobotPartsInfo* vodu =
      robot->Get_RobotPartsInfo(Table_Robot::Get_PartsTypeKey(ROBOTPARTS_HEAD), "VODU-2");
  ASSERT_NE(vodu, nullptr);
  Own(ROBOTPARTS_HEAD, vodu->Get_IndexParts(), 1);
  Open();
  EXPECT_EQ(dialog->Get_TabButton(ROBOTPARTS_HEAD)->normalImage(), "Image/UI/Button/bt_ps_head_norm_ko.png");
  EXPECT_EQ(dialog->Get_TabButton(ROBOTPARTS_F_ARM)->pressedImage(),
            "Image/UI/Button/bt_ps_arm1_press_ko.png");
  EXPECT_EQ(dialog->Get_TabButton(ROBOTPARTS_B_ARM)->disabledImage(),
            "Image/UI/Button/bt_ps_arm2_dis_ko.png");
  Tap(dialog->Get_TabButton(ROBOTPARTS_HEAD));
  const auto* name = engine::LayoutLoader::findAs<engine::Text>(
      dialog->Get_PartsItemList()[std::size_t(vodu->Get_IndexParts())], "text_partsname");
  ASSERT_NE(name, nullptr);
  EXPECT_EQ(name->string(), "킹-2");
  // The font is checked along with the text, as the right string alone does not show that a Korean
  // font draws it.
  EXPECT_EQ(name->fontFile(), Table_Text::kKoreanFont);
  EXPECT_TRUE(problems.empty()) << problems.front();
}

TEST_F(RobotSetting, AnArmAnnouncedAsArmOneOrTwoIsUnderTheTabOfThatNumberInBothLanguages) {
  struct Case {
    engine::Language language;
    const char* partsType;
    const char* tabPicture;  // the tab whose picture carries the announced number
  };
  const Case cases[] = {
      {engine::Language::English, "F_ARM", "bt_ps_arm1_norm"},
      {engine::Language::English, "B_ARM", "bt_ps_arm2_norm"},
      {engine::Language::Korean, "F_ARM", "bt_ps_arm1_norm_ko"},
      {engine::Language::Korean, "B_ARM", "bt_ps_arm2_norm_ko"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.partsType) + " " + c.tabPicture);
    engine::Device::setLanguage(c.language);
    // Starts as a slot none of the cases expects, so a lookup that left it unwritten would be
    // noticed.
    RobotParts slot = ROBOTPARTS_HEAD;
    ASSERT_TRUE(Dialog_GetParts::Get_PartsSlot(c.partsType, &slot));
    const std::string label = Dialog_GetParts::Get_PartsSlotLabel(slot);
    // Character 9 of the picture name is the arm number: in "bt_ps_arm1_norm" it is '1', which
    // must also end the announced label.
    EXPECT_EQ(label.back(), c.tabPicture[9]) << "announced as " << label;
    Open();
    engine::Button* tab = nullptr;
    for (engine::Button* button : dialog->Get_TabButtons()) {
      // The tab is found by its picture and not by its slot; asking for the slot's own tab would
      // make the check after the tap prove nothing.
      if (button->normalImage() == std::string("Image/UI/Button/") + c.tabPicture + ".png") tab = button;
    }
    ASSERT_NE(tab, nullptr);
    Tap(tab);
    EXPECT_EQ(dialog->Get_CurrentSlot(), slot) << "the tab of that number lists the announced slot";
    // Takes the dialog down and lets a frame pass before the next case changes the language and
    // opens another.
    dialog->removeFromParent();
    Steps(1);
  }
  EXPECT_TRUE(problems.empty()) << problems.front();
}

TEST_F(RobotSetting, TheListScrollsToTheWornPartAndASlotOfOnePartStaysAtTheTop) {
  // The last body part worn: the list ends on it.
  const int last = Table_Game::Get()->Get_RobotTable()->Get_PartsCount(ROBOTPARTS_BODY) - 1;
  Own(ROBOTPARTS_BODY, last, 1);
  Property_User::Get()->Set_RobotPartsEquip(ROBOTPARTS_BODY, last, 1);
  Open();
  Tap(dialog->Get_TabButton(ROBOTPARTS_BODY));
  // 100 percent is the bottom of the list.
  EXPECT_NEAR(dialog->Get_PartsListView()->scrolledPercent(), 100.0f, 0.01f);
  dialog->removeFromParent();
  Steps(1);

  // The game's asset folder with a parts table whose head slot has one part.
  namespace fs = std::filesystem;
  const fs::path assets(VOLTARIS_ASSET_DIR);
  // The process id keeps test runs going on at the same time out of each other's folder.
  const fs::path root = fs::temp_directory_path() / ("voltaris_robot_setting_" + std::to_string(::getpid()));
  fs::remove_all(root);
  fs::create_directories(root / "Table");
  // Everything but Table is linked. Table must be a real folder, because writing robotparts
  // through a link would overwrite the game's own table.
  for (const auto& entry : fs::directory_iterator(assets)) {
    if (entry.path().filename() != "Table")
      fs::create_directory_symlink(entry.path(), root / entry.path().filename());
  }
  for (const char* table : {"leveltable", "stagemonstertable"})
    fs::copy_file(assets / "Table" / table, root / "Table" / table);
  const std::string parts = R"({"parts": {
      "head": [{"name": "BASIC", "path": "Image/Robot/Parts/basic"}],
      "body": [{"name": "BASIC", "path": "Image/Robot/Parts/basic"}, {"name": "VODU-1", "path": "Image/Robot/Parts/vodu1"}],
      "frontarm": [{"name": "BASIC", "path": "Image/Robot/Parts/basic"}],
      "backarm": [{"name": "BASIC", "path": "Image/Robot/Parts/basic"}],
      "leg": [{"name": "BASIC", "path": "Image/Robot/Parts/basic"}]},
    "attackinfo": [{"level": 1, "attack_count": 1, "req_energy": 1, "damagepercent": 10, "attack_percent": [100]}]})";
  {
    // The inner block closes the stream, so the whole table is on disk before it is read. Binary
    // mode keeps the encoded bytes unchanged.
    std::ofstream out(root / "Table" / "robotparts", std::ios::binary);
    out << Table_Game::Get_EncDecryptText(parts);
  }
  // The root is switched before the old tables and profile are dropped, so that what is loaded
  // next comes from the new folder.
  engine::Files::setAssetRoot(root);
  Table_Game::Clear();
  Property_User::Clear();
  Property_User::Get()->Load_Data();
  // Stops here if the real parts table is still in use, as the checks below would then say nothing
  // about a single part.
  ASSERT_EQ(Table_Game::Get()->Get_RobotTable()->Get_PartsCount(ROBOTPARTS_HEAD), 1);
  Open();
  Tap(dialog->Get_TabButton(ROBOTPARTS_HEAD));
  ASSERT_EQ(dialog->Get_PartsItemList().size(), 1u);
  EXPECT_EQ(NameOf(dialog->Get_PartsItemList()[0]), "BASIC");
  // With one entry there is no distance to scroll: a position worked out as index over count less
  // one would be 0 / 0, which is NaN.
  const float percent = dialog->Get_PartsListView()->scrolledPercent();
  EXPECT_FALSE(std::isnan(percent));
  EXPECT_EQ(percent, 0.0f);
  EXPECT_FALSE(std::isnan(dialog->Get_PartsListView()->scrollOffset()));
  // Tapping the part already worn must leave every slot as it is.
  Tap(dialog->Get_PartsItemList()[0]);
  EXPECT_EQ(Equipped(), (std::vector<int>{0, 0, 0, 0, 0}));
  Tap(dialog->Get_CloseButton());
  // remove_all deletes the links themselves and does not follow them, so the game's assets stay.
  fs::remove_all(root);
}

}  // namespace
