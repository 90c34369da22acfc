// The shipped campaign, loaded from the built assets through the registry:
// its structure, its difficulty curve, its level curve and the robot parts
// collection must hold together as the game's screens and rules expect.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/Game_Reset.h"
#include "engine/files.h"
#include "table/Table_Check.h"
#include "table/Table_Error.h"
#include "table/Table_Game.h"
#include "table/Table_Text.h"

namespace {

// The stage table holds a fourth act for the survival stage, so loops over the story must stop at
// this number and not at Get_MaxAct().
constexpr int kStoryActs = 3;
constexpr int kStagesPerAct = 11;

class ShippedTables : public ::testing::Test {
 protected:
  // Loads the tables once for the whole suite, since the tests only read them. The asset root has
  // to be set before Get(), which reads the files from there.
  static void SetUpTestSuite() {
    Game_Reset();
    engine::Files::setAssetRoot(VOLTARIS_ASSET_DIR);
    tables_ = Table_Game::Get();
  }
  static void TearDownTestSuite() {
    // The reset comes at the end of the suite, and the pointer is cleared with it so that nothing
    // reaches the tables through it afterwards.
    Game_Reset();
    tables_ = nullptr;
  }

  // Story stages in play order.
  static std::vector<const Table_StageInfo*> Campaign() {
    // Acts and stages are looked up by numbers starting at 1. The result is 33 pointers into the
    // loaded tables, valid only as long as those are.
    std::vector<const Table_StageInfo*> stages;
    for (int act = 1; act <= kStoryActs; ++act) {
      for (int stage = 1; stage <= tables_->Get_StageTable()->Get_MaxStageOfAct(act); ++stage) {
        stages.push_back(tables_->Get_StageTable()->Get_TableStageInfo(act, stage));
      }
    }
    return stages;
  }

  static Table_Game* tables_;
};

Table_Game* ShippedTables::tables_ = nullptr;

// A stage stores its act and stage counted from 0, while lookups and messages count from 1. A
// stored act 0 and stage 2 therefore read "act 1 stage 3".
std::string Name(const Table_StageInfo* s) {
  return "act " + std::to_string(s->Get_ActNum() + 1) + " stage " + std::to_string(s->Get_StageNum() + 1);
}

TEST_F(ShippedTables, PassTheAssetCheck) {
  EXPECT_EQ(Find_TableFault(*tables_), "");
  // The layout templates are deployed by the layout build; without them the data tables must still be sound.
  if (!engine::Files::exists("UserNode/ActNode.csb")) {
    // GTEST_SKIP leaves the test here, so the fault search above has already run and only the full
    // check below is passed over.
    GTEST_SKIP() << "layouts are not in the asset folder; checked the data tables only";
  }
  std::ostringstream out, err;
  // The summary goes to the first stream and faults to the second. A good run must leave the
  // second one empty as well as return true.
  EXPECT_TRUE(Check_Tables(out, err)) << err.str();
  EXPECT_EQ(err.str(), "");
  // These counts are written out in full, so adding an act, a stage or a part to the tables means
  // changing them here too.
  EXPECT_NE(out.str().find("acts: 4 (stages per act: 11, 11, 11, 1)"), std::string::npos) << out.str();
  EXPECT_NE(out.str().find("robot parts: 106"), std::string::npos) << out.str();
}

TEST_F(ShippedTables, ThreeStoryActsOfElevenAndTheSurvivalStage) {
  const Table_Stage* stages = tables_->Get_StageTable();
  ASSERT_EQ(stages->Get_MaxAct(), 4);
  for (int act = 1; act <= kStoryActs; ++act) EXPECT_EQ(stages->Get_MaxStageOfAct(act), kStagesPerAct) << act;
  EXPECT_EQ(stages->Get_MaxStageOfAct(4), 1);
  ASSERT_NE(stages->Get_SurvialTableStageInfo(), nullptr);
  // This is the fourth act again, counted from 0.
  EXPECT_EQ(stages->Get_SurvialTableStageInfo()->Get_ActNum(), 3);
}

TEST_F(ShippedTables, MonstersExistAndEveryActEndsOnABoss) {
  const Table_Monster* monsters = tables_->Get_MonsterTable();
  std::vector<const Table_StageInfo*> all = Campaign();
  // The survival stage is not part of the campaign list, but its monsters have to satisfy the same
  // rules.
  all.push_back(tables_->Get_StageTable()->Get_SurvialTableStageInfo());
  for (const Table_StageInfo* stage : all) {
    const std::vector<int> list = stage->Get_MonsterIndexVector();
    EXPECT_GE(list.size(), 1u) << Name(stage);
    EXPECT_LE(list.size(), 5u) << Name(stage);
    for (const int index : list)
      EXPECT_NE(monsters->Get_MonsterInfo(index), nullptr) << Name(stage) << " " << index;
  }
  for (int act = 1; act <= kStoryActs; ++act) {
    const std::vector<int> list =
        tables_->Get_StageTable()->Get_TableStageInfo(act, kStagesPerAct)->Get_MonsterIndexVector();
    // back() on an empty vector is undefined, so the list must be known to have an entry before
    // its last one is taken.
    ASSERT_FALSE(list.empty());
    const Table_MonsterInfo* boss = monsters->Get_MonsterInfo(list.back());
    ASSERT_NE(boss, nullptr);
    // Type 1 marks a boss and 0 a small monster. Only the last monster in the list of stage 11 is
    // looked at, so the order within that list matters.
    EXPECT_EQ(boss->Get_MonsterType(), 1) << "act " << act << " ends on a small monster";
  }
  const Table_MonsterInfo* finalForm = monsters->Get_MonsterInfo(39);
  ASSERT_NE(finalForm, nullptr);
  EXPECT_EQ(finalForm->Get_MonsterType(), 1);
  // The final form is the strongest monster of all.
  for (const Table_MonsterInfo* m : monsters->Get_MonsterList()) {
    // The list contains the final form itself, so the comparison has to allow equality. Another
    // monster with the same hit points would pass too.
    EXPECT_LE(m->Get_MaxHpPoint(), finalForm->Get_MaxHpPoint()) << m->Get_MonsterIndex();
  }
  srand48(3);
  // The final form must stay out of the random draw. If it were one of 40 equally likely monsters,
  // 300 draws would miss it only about once in 2000 seeds.
  for (int i = 0; i < 300; ++i) {
    const Table_MonsterInfo* m = monsters->Get_RandomMonster();
    ASSERT_NE(m, nullptr);
    EXPECT_NE(m->Get_MonsterIndex(), 39);
  }
}

TEST_F(ShippedTables, MonsterImagesFollowTheArtNaming) {
  for (const Table_MonsterInfo* m : tables_->Get_MonsterTable()->Get_MonsterList()) {
    char nn[8];
    // The index is padded to two digits, so monster 5 is looked for as monster_05. A three-digit
    // index would simply use all its digits and still fit the buffer.
    std::snprintf(nn, sizeof nn, "%02d", m->Get_MonsterIndex());
    EXPECT_EQ(m->Get_ImagePath(), std::string("Image/Monster/monster_") + nn + ".png");
    EXPECT_EQ(m->Get_ImageThumbPath(), std::string("Image/Monster/Thumb/monster_") + nn + "_thumb.png");
    EXPECT_EQ(m->Get_ImageClearThumbPath(), std::string("Image/Monster/Thumb/monster_") + nn + "_clear.png");
  }
}

TEST_F(ShippedTables, HintsAndGaragesGrowOverTheCampaign) {
  const std::vector<const Table_StageInfo*> stages = Campaign();
  ASSERT_EQ(stages.size(), 33u);
  for (std::size_t i = 0; i < stages.size(); ++i) {
    const Table_StageInfo* s = stages[i];
    EXPECT_GE(s->Get_HintMin(), 1) << Name(s);
    // Together with the lines around it this keeps 1 <= min <= max <= 5 for each stage.
    EXPECT_LE(s->Get_HintMin(), s->Get_HintMax()) << Name(s);
    EXPECT_LE(s->Get_HintMax(), 5) << Name(s);
    const std::vector<Index_Car> garage = s->Get_CarGarage();
    for (const Index_Car car : garage) EXPECT_NE(car, INDEX_CAR_ITEM) << Name(s);
    // The set drops duplicates, so equal sizes mean that no car is listed twice in one garage.
    EXPECT_EQ(std::set<Index_Car>(garage.begin(), garage.end()).size(), garage.size()) << Name(s);
    // The first stage has no stage before it to compare with.
    if (i == 0) continue;
    const Table_StageInfo* before = stages[i - 1];
    EXPECT_GE(s->Get_HintMin(), before->Get_HintMin()) << Name(s);
    EXPECT_GE(s->Get_HintMax(), before->Get_HintMax()) << Name(s);
    // Only the number of cars must not fall; which cars are in the garage may change from one
    // stage to the next.
    EXPECT_GE(garage.size(), before->Get_CarGarage().size()) << Name(s);
  }
  // The checks in the loop would also pass on a flat curve. These bounds on the first and last
  // stage make sure that it really climbs.
  EXPECT_LE(stages.front()->Get_CarGarage().size(), 5u);
  EXPECT_GE(stages.back()->Get_CarGarage().size(), 12u);
  EXPECT_LE(stages.front()->Get_HintMax(), 3);
  // As the maximum can't go above 5, a minimum of 5 means that the last stage always has exactly
  // five hints.
  EXPECT_EQ(stages.back()->Get_HintMin(), 5);
  for (const Index_Car car : tables_->Get_StageTable()->Get_SurvialTableStageInfo()->Get_CarGarage()) {
    EXPECT_NE(car, INDEX_CAR_ITEM);
  }
}

TEST_F(ShippedTables, LevelCurveClimbs) {
  const Table_Level* levels = tables_->Get_LevelTable();
  ASSERT_GE(levels->Get_LevelCount(), 20);
  EXPECT_EQ(levels->Get_MaxLevel(), levels->Get_LevelCount());
  EXPECT_EQ(levels->Get_Levelinfo(1)->Get_SkillLevel(), 1);
  EXPECT_EQ(levels->Get_Levelinfo(levels->Get_MaxLevel())->Get_SkillLevel(), 6);
  // Levels are numbered from 1, and each is compared with the one before it, so the loop starts at
  // 2.
  for (int k = 2; k <= levels->Get_LevelCount(); ++k) {
    const Table_LevelInfo* now = levels->Get_Levelinfo(k);
    const Table_LevelInfo* before = levels->Get_Levelinfo(k - 1);
    EXPECT_EQ(now->Get_Level(), k);
    // Attack must rise at each level, while the other values may stay level but not drop.
    EXPECT_GT(now->Get_Attack(), before->Get_Attack()) << k;
    EXPECT_GE(now->Get_FinishPoint(), before->Get_FinishPoint()) << k;
    EXPECT_GE(now->Get_ReqExp(), before->Get_ReqExp()) << k;
    EXPECT_GE(now->Get_SkillLevel(), before->Get_SkillLevel()) << k;
    // The skill starts at 1, ends at 6 and rises by at most one per level, so each of the six
    // skills is reached somewhere on the way.
    EXPECT_LE(now->Get_SkillLevel(), before->Get_SkillLevel() + 1) << k;  // No skill is skipped.
  }
  EXPECT_GT(levels->Get_Levelinfo(levels->Get_MaxLevel())->Get_FinishPoint(),
            levels->Get_Levelinfo(1)->Get_FinishPoint());
}

// Plays the campaign once through with the clear dialog's rule (at most one
// level per clear, the excess kept, nothing stored at the top level) and
// records the skill level after each clear.
TEST_F(ShippedTables, APlayerClearingEachStageOnceLearnsTheLastSkillsInActThree) {
  const Table_Level* levels = tables_->Get_LevelTable();
  int level = 1, exp = 0;
  std::vector<int> skillAfter;
  for (const Table_StageInfo* s : Campaign()) {
    if (level < levels->Get_MaxLevel()) {
      exp += s->Get_StageExp();
      // An if and not a loop, so one clear gives one level at most. At level 3, which needs 130, a
      // total of 300 leads to level 4 with 170 left over, and those wait for the next clear.
      if (exp >= levels->Get_Levelinfo(level)->Get_ReqExp()) {
        exp -= levels->Get_Levelinfo(level)->Get_ReqExp();
        ++level;
      }
      // Reaching the top level discards the excess, and the outer condition then keeps later
      // clears from adding more.
      if (level >= levels->Get_MaxLevel()) exp = 0;
    }
    // Entry i is the skill held after clearing stage i, counted from 0 across the campaign, and so
    // the skill the player takes into the stage after it.
    skillAfter.push_back(levels->Get_Levelinfo(level)->Get_SkillLevel());
  }
  ASSERT_EQ(skillAfter.size(), 33u);
  // Entry 21 is the last stage of act 2 (2 * 11 - 1), where skills 5 and 6, the sword attacks,
  // must still be ahead. Entry 31 is the stage before the last, and entry 10 the end of act 1.
  EXPECT_LE(skillAfter[21], 4) << "the sword attacks come before act 3";
  EXPECT_EQ(skillAfter[31], 6) << "the last skill is not ready for the last stage";
  EXPECT_GE(skillAfter[10], 2) << "act 1 teaches no new skill";
  EXPECT_LT(level, levels->Get_MaxLevel()) << "one pass reaches the top level; nothing is left for replays";
  for (const Table_StageInfo* s : Campaign()) EXPECT_GT(s->Get_StageExp(), 0) << Name(s);
}

// Keeps letters and digits only, in lower case: "R UDAR-3" becomes "Image/Robot/Parts/rudar3". The
// caller adds the closing slash to its comparison, so a folder whose name merely starts the same
// way does not match.
std::string Folder(const std::string& name) {
  std::string set;
  for (const char c : name) {
    // The cast is needed because isalnum and tolower are undefined for negative values, which a
    // plain char can have.
    if (std::isalnum(static_cast<unsigned char>(c)))
      set += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return "Image/Robot/Parts/" + set;
}

TEST_F(ShippedTables, TheFullPartsCollectionCanBeWon) {
  const Table_Robot* robot = tables_->Get_RobotTable();
  int total = 0;
  std::set<std::string> names;
  for (int slot = 0; slot < ROBOTPARTS_COUNT; ++slot) {
    const auto parts = static_cast<RobotParts>(slot);
    total += robot->Get_PartsCount(parts);
    // Entry 0 of each slot is the starting part. It must exist before its name is read, and the
    // starting parts of all slots must carry one shared name, that of the head.
    ASSERT_NE(robot->Get_RobotPartsInfo(parts, 0), nullptr);
    EXPECT_EQ(robot->Get_RobotPartsInfo(parts, 0)->Get_Name(),
              robot->Get_RobotPartsInfo(ROBOTPARTS_HEAD, 0)->Get_Name());
    for (int i = 0; i < robot->Get_PartsCount(parts); ++i) {
      const Table_RobotPartsInfo* part = robot->Get_RobotPartsInfo(parts, i);
      ASSERT_NE(part, nullptr);
      names.insert(part->Get_Name());
      // One image folder per set, shared by every slot.
      EXPECT_EQ(part->Get_ImagepathVector().front().substr(0, Folder(part->Get_Name()).size() + 1),
                Folder(part->Get_Name()) + "/")
          << part->Get_Name();
    }
  }
  EXPECT_EQ(total, 106);
  EXPECT_NE(robot->Get_RobotPartsInfo(ROBOTPARTS_HEAD, 1), nullptr);
  EXPECT_EQ(robot->Get_RobotPartsInfo(ROBOTPARTS_HEAD, 0)->Get_ImagepathVector(),
            std::vector<std::string>{"Image/Robot/Parts/basic/head.png"});

  const char* const setNames[] = {"DIVEDUD-1", "DIVEDUD-2",   "DIVEDUD-3",   "R UDAR-1",    "R UDAR-2",
                                  "R UDAR-3",  "RAREVOV O-1", "RAREVOV O-2", "RAREVOV O-3", "VOVAV I-1",
                                  "VOVAV I-2", "VOVAV I-3",   "NOVARK-1",    "NOVARK-2",    "NOVARK-3",
                                  "VODU-1",    "VODU-2",      "VODU-3",      "ZORVIN"};
  // The names were gathered over all slots, so this proves that a set has at least one part, not
  // that it fills each slot.
  for (const char* name : setNames) EXPECT_EQ(names.count(name), 1u) << name << " is not a part";
  // Every set name has a Korean name.
  for (const std::string& name : names) EXPECT_NE(Table_Text::Get_PartsNameText(name), name) << name;

  // Every gift is a part, none is given twice, and together with the starting
  // parts they make the whole collection.
  std::map<const Table_RobotPartsInfo*, std::string> wonAt;
  for (const Table_StageInfo* s : Campaign()) {
    for (const Table_GiftPartsInfo* gift : s->Get_GiftParstInfo()) {
      // A gift refers to its part by slot and name, not by index, so renaming a part in one table
      // breaks its gifts in the other.
      const Table_RobotPartsInfo* part =
          robot->Get_RobotPartsInfo(gift->Get_PartsType(), gift->Get_PartsName());
      ASSERT_NE(part, nullptr) << Name(s) << ": " << gift->Get_PartsType() << " " << gift->Get_PartsName();
      EXPECT_NE(part->Get_IndexParts(), 0) << Name(s) << " gives a starting part";
      // The map is keyed by the address of the part record. emplace refuses a key it already has,
      // and its second result is then false, which exposes a part given twice.
      EXPECT_TRUE(wonAt.emplace(part, Name(s)).second)
          << gift->Get_PartsType() << " " << gift->Get_PartsName() << " is given twice";
    }
  }
  // The gifts are all different and none is a starting part, so adding one starting part per slot
  // gives 106 only if each remaining part is won somewhere.
  EXPECT_EQ(wonAt.size() + ROBOTPARTS_COUNT, 106u);
  // This has to follow the count above: the index operator adds an empty entry when the part is
  // missing, which would raise the size.
  EXPECT_EQ(wonAt[robot->Get_RobotPartsInfo(ROBOTPARTS_HEAD, 1)], "act 1 stage 1");
}

TEST_F(ShippedTables, AttackRecordsForEveryAttackLevel) {
  // The attack records go up to level 8, beyond the six skill levels of the level table.
  for (int level = 1; level <= 8; ++level) {
    const Table_RobotAttackInfo* record = tables_->Get_RobotTable()->Get_RobotAttackInfo(level);
    ASSERT_NE(record, nullptr) << level;
    EXPECT_FALSE(record->Get_AttackPercentList().empty()) << level;
    EXPECT_GT(record->Get_AttackPercent(100, 0), 0) << level;
  }
}

// The shipped tables with one value changed, in an asset folder of their own:
// every number the game computes with has a range, and a value outside it
// stops the start with one line naming the table file, the row and the field.
class OneTableValueChanged : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id in the folder name keeps test processes running side by side from overwriting
    // each other's tables.
    root_ = std::filesystem::temp_directory_path() / ("voltaris_ranges_" + std::to_string(getpid()));
    std::filesystem::create_directories(root_ / "Table");
    for (const char* name : {"stagemonstertable", "leveltable", "robotparts"}) {
      std::ifstream in(std::filesystem::path(VOLTARIS_ASSET_DIR) / "Table" / name, std::ios::binary);
      std::ostringstream bytes;
      bytes << in.rdbuf();
      // The same function decodes the text here and encodes it again in WriteTables, which relies
      // on it being its own inverse.
      shipped_[name] = Table_Game::Get_EncDecryptText(bytes.str());
    }
    engine::Files::setAssetRoot(root_);
  }
  void TearDown() override {
    // The tables loaded from the temporary folder are dropped and the root is set back before the
    // folder goes, so later tests start from the shipped files.
    Table_Game::Clear();
    engine::Files::setAssetRoot(VOLTARIS_ASSET_DIR);
    std::filesystem::remove_all(root_);
  }
  // Writes the shipped tables, with `from` replaced by `to` in table `name`
  // (`from` must occur exactly once there; an empty one changes nothing).
  void WriteTables(const std::string& name, const std::string& from, const std::string& to) {
    // All the files are written each time from the untouched copies, so a change made for one case
    // is gone in the next.
    for (const auto& [file, plain] : shipped_) {
      std::string text = plain;
      if (file == name && !from.empty()) {
        const std::size_t at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        // A search text that occurs twice could change a row other than the one the expected
        // message names. The assertions leave only this helper; the calling test goes on with the
        // failure recorded.
        ASSERT_EQ(text.find(from, at + 1), std::string::npos) << from << " is not unique";
        text.replace(at, from.size(), to);
      }
      // The stream is a temporary, so it is closed at the end of the statement and the bytes are
      // in the file before the tables are read.
      std::ofstream(root_ / "Table" / file, std::ios::binary | std::ios::trunc)
          << Table_Game::Get_EncDecryptText(text);
    }
  }
  // The message the start stops with, or "" when it may go on.
  static std::string StartFault() {
    // Without this, the tables loaded for an earlier case could be handed back and the changed
    // files would not be read.
    Table_Game::Clear();
    try {
      Get_CheckedTables();
    } catch (const Table_Error& error) {
      return error.what();
    }
    return "";
  }

  std::filesystem::path root_;
  // Decoded table text by file name, filled in SetUp and only read afterwards; replacements are
  // made in a copy.
  std::map<std::string, std::string> shipped_;
};

TEST_F(OneTableValueChanged, AValueOutOfRangeStopsTheStartNamingTheRowAndTheField) {
  struct Case {
    const char* table;
    std::string from, to;
    std::string fault;  // the whole message; "" when the value is accepted
  };
  // A single field such as the type occurs in many rows, so the search text takes in the index and
  // name to be unique.
  const std::string monster0 = "{\"index\": 0, \"name\": \"GRUBLOX\", \"type\": 0,";
  const std::string monster5 = "{\"index\": 5, \"name\": \"PYLOX\", \"type\": 0,";
  // Values on the limit, such as 100000 experience or 1 hit point, are paired with an empty fault
  // to show that the limits belong to the range. For hp 2147483647 the message shows 2147483648,
  // the nearest number a float can hold, and 1e300 is reported as that same number. Range messages
  // count acts and stages from 1, while the path in the car message counts from 0.
  const Case cases[] = {
      // Experience rewards: a negative one would be saved as negative experience.
      {"stagemonstertable", "\"point_exp\": 130", "\"point_exp\": -5",
       "Table/stagemonstertable: act 1 stage 3: point_exp -5 is out of range (0 to 100000)"},
      {"stagemonstertable", "\"point_exp\": 130", "\"point_exp\": 2147483647",
       "Table/stagemonstertable: act 1 stage 3: point_exp 2147483647 is out of range (0 to 100000)"},
      {"stagemonstertable", "\"point_exp\": 130", "\"point_exp\": 100000", ""},
      {"stagemonstertable", "\"point_exp\": 130", "\"point_exp\": 0", ""},
      // Monster indexes: -1 is what the battle takes for "no monster".
      {"stagemonstertable", monster0, "{\"index\": -1, \"name\": \"GRUBLOX\", \"type\": 0,",
       "Table/stagemonstertable: monster -1: index -1 is out of range (0 to 999)"},
      {"stagemonstertable", monster5 + " \"path\": \"Image/Monster/monster_05.png\"",
       "{\"index\": 5, \"name\": \"PYLOX\", \"type\": 2, \"path\": \"Image/Monster/monster_05.png\"",
       "Table/stagemonstertable: monster 5: type is not 0 or 1"},
      {"stagemonstertable", "\"hp\": 110,", "\"hp\": 0,",
       "Table/stagemonstertable: monster 5: hp 0 is out of range (1 to 1000000)"},
      {"stagemonstertable", "\"hp\": 110,", "\"hp\": 2147483647,",
       "Table/stagemonstertable: monster 5: hp 2147483648 is out of range (1 to 1000000)"},
      {"stagemonstertable", "\"hp\": 110,", "\"hp\": 1,", ""},
      {"stagemonstertable", "\"hp\": 110, \"exp\": 28, \"x\": 20,", "\"hp\": 110, \"exp\": 28, \"x\": -5000,",
       "Table/stagemonstertable: monster 5: x -5000 is out of range (-2000 to 2000)"},
      // A car kind outside the 18 is refused as the file is read.
      {"stagemonstertable",
       "\"car\": [0, 1, 2, 3],\n            \"giftparts\": [\n              {\"partstype\": "
       "\"HEAD\", \"partsname\": \"DIVEDUD-1\"}",
       "\"car\": [0, 1, 2, 30],\n            \"giftparts\": [\n              {\"partstype\": \"HEAD\", "
       "\"partsname\": \"DIVEDUD-1\"}",
       "Table/stagemonstertable: StageEdit.act[0].stage[0].car[3]: car 30 is not one of 0 to 17"},
      // The level curve: experience needed, attack, skill and finish points.
      {"leveltable", "{\"level\": 3, \"reqexp\": 130,", "{\"level\": 3, \"reqexp\": -1,",
       "Table/leveltable: entry 3: reqexp -1 is out of range (1 to 1000000)"},
      {"leveltable", "\"attack\": 49,", "\"attack\": 2147483647,",
       "Table/leveltable: entry 3: attack 2147483647 is out of range (1 to 100000)"},
      {"leveltable", "\"skilllevel\": 1, \"finishpoint\": 17}", "\"skilllevel\": 7, \"finishpoint\": 17}",
       "Table/leveltable: entry 3: skilllevel 7 is out of range (1 to 6)"},
      {"leveltable", "\"finishpoint\": 17}", "\"finishpoint\": 0}",
       "Table/leveltable: entry 3: finishpoint 0 is out of range (1 to 1000)"},
      {"leveltable", "\"finishpoint\": 17}", "\"finishpoint\": 1000}", ""},
      // Damage and attack percents of the attack records.
      {"robotparts", "\"damagepercent\": 120", "\"damagepercent\": 0",
       "Table/robotparts: attack record of level 2: damagepercent 0 is out of range (1 to 1000)"},
      {"robotparts", "\"damagepercent\": 120", "\"damagepercent\": 1e300",
       "Table/robotparts: attack record of level 2: damagepercent 2147483648 is out of range (1 to 1000)"},
      {"robotparts", "\"attack_percent\": [15, 15, 15, 15, 20, 20]",
       "\"attack_percent\": [15, 15, 15, 15, -20, 20]",
       "Table/robotparts: attack record of level 6: attack_percent[4] -20 is out of range (0 to 1000)"},
      {"robotparts", "\"attack_percent\": [15, 15, 15, 15, 20, 20]", "\"attack_percent\": []",
       "Table/robotparts: attack record of level 6: has no attack percent"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.to);
    WriteTables(c.table, c.from, c.to);
    // Compares the whole message, so a case also fails if another rule stops the start first.
    EXPECT_EQ(StartFault(), c.fault);
  }
  // A start refused leaves no registry behind: a later Get() reads the files again.
  WriteTables("leveltable", "\"finishpoint\": 17}", "\"finishpoint\": 0}");
  EXPECT_NE(StartFault(), "");
  // The empty search text puts the shipped tables back unchanged.
  WriteTables("leveltable", "", "");
  // Get() is called without a Clear() in between, so tables kept from the refused start would show
  // up here as a fault.
  EXPECT_EQ(Find_TableFault(*Table_Game::Get()), "");
}

}  // namespace
