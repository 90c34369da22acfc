// Reading the file-backed tables: scrambling, the text splitter, the member
// reading rules, the stage, monster, level and robot tables built from small
// fixtures, and the one message a broken table file stops with.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/files.h"
#include "table/Table_Error.h"
#include "table/Table_File.h"
#include "table/Table_Game.h"
#include "table/Table_Level.h"
#include "table/Table_Monster.h"
#include "table/Table_Robot.h"
#include "table/Table_Stage.h"
#include "table/Table_Text.h"
#include "voltaris/config.h"

namespace {

// A file that cannot be opened yields an empty string. The expectation then records the failure,
// but the test carries on with the empty text.
std::string ReadFixture(const std::string& name) {
  std::ifstream in(std::string(VOLTARIS_TEST_DATA_DIR) + "/tables/" + name, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  EXPECT_FALSE(text.str().empty()) << "fixture " << name << " is missing";
  return text.str();
}

// A private asset root holding scrambled table files written by the test.
class TableFiles : public ::testing::Test {
 protected:
  // The process id and the test name in the path keep test processes that run at the same time out
  // of each other's files. The Table folder must exist before WriteTable() can create a file in
  // it.
  void SetUp() override {
    root_ = std::filesystem::temp_directory_path() /
            ("voltaris_tables_" + std::to_string(getpid()) + "_" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(root_ / "Table");
    // Saved before the root is replaced, so that TearDown() can put it back for tests that use
    // another root.
    previousRoot_ = engine::Files::assetRoot();
    engine::Files::setAssetRoot(root_);
  }
  void TearDown() override {
    // The old root is restored first, so the game code no longer points at the folder when it is
    // deleted.
    engine::Files::setAssetRoot(previousRoot_);
    std::filesystem::remove_all(root_);
  }
  // Writes `plain` scrambled as the game's table file Table/<name>.
  void WriteTable(const std::string& name, const std::string& plain) {
    // Opening the stream truncates an existing file, so a second call with the same name replaces
    // the table.
    std::ofstream out(root_ / "Table" / name, std::ios::binary);
    // Scrambling is its own inverse, so the function that reads the game's text also produces it.
    const std::string scrambled = Table_Game::Get_EncDecryptText(plain);
    // Scrambled text may contain zero bytes, so the length comes from the string and not from a
    // terminator.
    out.write(scrambled.data(), static_cast<std::streamsize>(scrambled.size()));
  }

  std::filesystem::path root_;
  std::filesystem::path previousRoot_;
};

TEST(TableScramble, IsItsOwnInverseAndKeepsLength) {
  // The explicit length 5 keeps the leading zero byte; without it the string would end at once and
  // be empty. The bytes 0xff and 0x80 cover values that are negative where char is signed.
  const std::vector<std::string> texts = {"", "a", "1:40:0:1:1:1:0:0:", std::string("\0\xff\x80 z", 5),
                                          "{\"StageEdit\": {\"act\": []}}"};
  for (const std::string& text : texts) {
    const std::string once = Table_Game::Get_EncDecryptText(text);
    EXPECT_EQ(once.size(), text.size());
    EXPECT_EQ(Table_Game::Get_EncDecryptText(once), text);
    // Get_DecryptData() takes a raw pointer and a length, yet must undo the same scrambling as the
    // string version.
    EXPECT_EQ(Table_Text::Get_DecryptData(once.data(), once.size()), text);
  }
}

TEST(TableScramble, RepeatsTheKeyEveryEightBytes) {
  // Seventeen characters cover the key twice and start a third pass, so both wrap points, index 8
  // and index 16, are tested.
  const std::string plain = "abcdefghijklmnopq";
  const std::string scrambled = Table_Game::Get_EncDecryptText(plain);
  const std::string key = voltaris::config::kTableKey;
  for (std::size_t i = 0; i < plain.size(); ++i) {
    // The XOR works on promoted ints. Casting both sides to unsigned char compares plain bytes,
    // whatever the sign of char.
    EXPECT_EQ(static_cast<unsigned char>(scrambled[i]), static_cast<unsigned char>(plain[i] ^ key[i % 8]))
        << i;
  }
  // Spells out one wrapped position: 9 % 8 is 1, so the tenth byte uses the second key letter.
  EXPECT_EQ(scrambled[9], static_cast<char>(plain[9] ^ key[1]));
}

TEST(TableScramble, SaveTextNeverScramblesToZeroBytes) {
  // Digits, minus signs, slashes and colons never equal a lowercase key letter.
  const std::string save = "1:40:-3:1/1/3:5:0/0/1:3/0/1:1/0/1:2/0/1:4/0/1:0123456789";
  // XOR gives zero only where the text byte equals the key byte. A zero byte in the save would end
  // it early for code that reads it as a C string.
  for (const char c : Table_Game::Get_EncDecryptText(save)) EXPECT_NE(c, '\0');
}

TEST(TableStringSplit, FieldsAsTheProfileNeedsThem) {
  struct Case {
    std::string text, delimiter;
    std::vector<std::string> fields;
  };
  // A delimiter closes a field and does not open a new one at the end, so "a:b:" has two fields
  // while "a::b" keeps the empty one in the middle. By the same rule ":" is one empty field and an
  // empty text has none. With an empty delimiter the text stays whole.
  const std::vector<Case> cases = {
      {"1/2/3", "/", {"1", "2", "3"}},
      {"5:", ":", {"5"}},
      {"a:b:", ":", {"a", "b"}},
      {"a::b", ":", {"a", "", "b"}},
      {"a", ":", {"a"}},
      {"", ":", {}},
      {":", ":", {""}},
      {"::x", ":", {"", "", "x"}},
      {"a/b:c", ":/", {"a/b", "c"}},  // Only the first character delimits.
      {"abc", "", {"abc"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Table_Game::StringSplit(c.text, c.delimiter), c.fields) << "text \"" << c.text << "\"";
  }
}

TEST_F(TableFiles, StageTableFromFixture) {
  // The table constructors read their file at once, so it has to be written before the table is
  // created.
  WriteTable("stagemonstertable", ReadFixture("stages_small.json"));
  const Table_Stage stages;
  EXPECT_EQ(stages.Get_MaxAct(), 4);
  EXPECT_EQ(stages.Get_MaxStageOfAct(1), 3);
  EXPECT_EQ(stages.Get_MaxStageOfAct(3), 1);
  // Act numbers outside the file fall back to act 1.
  EXPECT_EQ(stages.Get_MaxStageOfAct(0), 3);
  EXPECT_EQ(stages.Get_MaxStageOfAct(9), 3);

  const Table_StageInfo* first = stages.Get_TableStageInfo(1, 1);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->Get_CarGarage(), (std::vector<Index_Car>{INDEX_CAR_1, INDEX_CAR_3, INDEX_CAR_6}));
  EXPECT_EQ(first->Get_MonsterIndexVector(), (std::vector<int>{1, 2}));
  // Stops on a wrong size, because the next lines index the first gift.
  ASSERT_EQ(first->Get_GiftParstInfo().size(), 1u);
  EXPECT_EQ(first->Get_GiftParstInfo()[0]->Get_PartsType(), "HEAD");
  EXPECT_EQ(first->Get_GiftParstInfo()[0]->Get_PartsName(), "ALPHA");
  EXPECT_EQ(first->Get_HintMin(), 2);
  EXPECT_EQ(first->Get_HintMax(), 3);
  EXPECT_EQ(first->Get_StageExp(), 100);

  // No "giftparts" awards nothing; an empty "monster" array has no monsters.
  const Table_StageInfo* second = stages.Get_TableStageInfo(1, 2);
  EXPECT_TRUE(second->Get_GiftParstInfo().empty());
  EXPECT_TRUE(second->Get_MonsterIndexVector().empty());
  // Absent integers read as 0, null array elements as 0; the last car kind is 18.
  const Table_StageInfo* third = stages.Get_TableStageInfo(1, 3);
  EXPECT_EQ(third->Get_MonsterIndexVector(), (std::vector<int>{3, 0}));
  EXPECT_EQ(third->Get_HintMin(), 0);
  EXPECT_EQ(third->Get_StageExp(), 0);
  EXPECT_EQ(third->Get_CarGarage(), (std::vector<Index_Car>{INDEX_CAR_18}));

  const Table_StageInfo* act2stage3 = stages.Get_TableStageInfo(2, 3);
  // The lookup took act 2 and stage 3, and the record reports 1 and 2, because its own numbers
  // count from 0.
  EXPECT_EQ(act2stage3->Get_ActNum(), 1);
  EXPECT_EQ(act2stage3->Get_StageNum(), 2);
  EXPECT_EQ(act2stage3->Get_GiftParstInfo().size(), 2u);

  ASSERT_NE(stages.Get_SurvialTableStageInfo(), nullptr);
  EXPECT_EQ(stages.Get_SurvialTableStageInfo()->Get_MonsterIndexVector(), std::vector<int>{7});
  // A stage lookup outside the table gives null and does not fall back to act 1 as
  // Get_MaxStageOfAct() does. Stage 0 is outside too, since stages count from 1.
  EXPECT_EQ(stages.Get_TableStageInfo(2, 4), nullptr);
  EXPECT_EQ(stages.Get_TableStageInfo(5, 1), nullptr);
  EXPECT_EQ(stages.Get_TableStageInfo(1, 0), nullptr);
}

TEST_F(TableFiles, EmptyOrMissingArraysGiveEmptyTables) {
  // An array may be null, like "act" here, or left out, like "monster". The sections StageEdit and
  // MonsterEdit must still be objects, or the table refuses to load.
  WriteTable("stagemonstertable", R"({"StageEdit": {"act": null}, "MonsterEdit": {}})");
  WriteTable("leveltable", R"({})");
  WriteTable("robotparts", R"({"parts": {"head": null}})");
  const Table_Stage stages;
  EXPECT_EQ(stages.Get_MaxAct(), 0);
  // The fallback to act 1 has no act to fall back to here, and the answer is 0.
  EXPECT_EQ(stages.Get_MaxStageOfAct(1), 0);
  EXPECT_EQ(stages.Get_SurvialTableStageInfo(), nullptr);
  // Monsters come from the same file as the stages, only from its other section.
  const Table_Monster monsters;
  EXPECT_EQ(monsters.Get_MonsterCount(), 0);
  // With no monster to draw, the result is null, so callers must be ready for that.
  EXPECT_EQ(monsters.Get_RandomMonster(), nullptr);
  const Table_Level levels;
  EXPECT_EQ(levels.Get_Levelinfo(1), nullptr);
  EXPECT_EQ(levels.Get_MaxLevel(), 0);
  const Table_Robot robot;
  EXPECT_EQ(robot.Get_PartsCount(ROBOTPARTS_HEAD), 0);
  EXPECT_EQ(robot.Get_RobotAttackInfo(1), nullptr);
  // The built-in parts of the robot table are there all the same.
  EXPECT_NE(robot.Get_RobotTimeline(ROBOTACTION_IDLE), nullptr);
}

TEST_F(TableFiles, MonsterTableFromFixture) {
  WriteTable("stagemonstertable", ReadFixture("stages_small.json"));
  const Table_Monster monsters;
  EXPECT_EQ(monsters.Get_MonsterCount(), 3);
  const Table_MonsterInfo* first = monsters.Get_MonsterInfo(1);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->Get_ImagePath(), "m1.png");
  EXPECT_EQ(first->Get_ImageThumbPath(), "m1t.png");
  EXPECT_EQ(first->Get_ImageClearThumbPath(), "m1c.png");
  EXPECT_FLOAT_EQ(first->Get_MaxHpPoint(), 120.0f);
  EXPECT_EQ(first->Get_MonsterXpos(), 10);
  EXPECT_EQ(first->Get_MonsterYpos(), 20);
  // The later of two records with one index wins.
  const Table_MonsterInfo* three = monsters.Get_MonsterInfo(3);
  ASSERT_NE(three, nullptr);
  EXPECT_EQ(three->Get_ImagePath(), "new.png");
  EXPECT_EQ(three->Get_MonsterType(), 1);
  EXPECT_EQ(three->Get_MonsterYpos(), 0);
  // The first stage of this fixture names monster 2, yet there is no such record. Loading does not
  // compare stages with monsters, so an unknown index shows up only as null at lookup.
  EXPECT_EQ(monsters.Get_MonsterInfo(2), nullptr);
}

TEST_F(TableFiles, RandomMonsterIsAlwaysARealMonsterButNeverTheFinalForm) {
  WriteTable("stagemonstertable", ReadFixture("stages_small.json"));
  const Table_Monster monsters;
  srand48(7);
  std::vector<int> seen;
  // A sample and not a proof: 200 draws give an unwanted record many chances to appear.
  for (int i = 0; i < 200; ++i) {
    const Table_MonsterInfo* m = monsters.Get_RandomMonster();
    ASSERT_NE(m, nullptr);
    ASSERT_NE(m->Get_MonsterIndex(), Table_Monster::kFinalMonsterIndex);
    // The drawn record must be the one the index lookup returns. This matters for index 3, where a
    // later record replaced an earlier one that must not be drawn.
    ASSERT_EQ(monsters.Get_MonsterInfo(m->Get_MonsterIndex()), m);
    seen.push_back(m->Get_MonsterIndex());
  }
  // The loop would also pass if the draw kept returning one monster, so both ordinary monsters
  // have to turn up.
  EXPECT_NE(std::find(seen.begin(), seen.end(), 1), seen.end());
  EXPECT_NE(std::find(seen.begin(), seen.end(), 3), seen.end());

  // A table holding nothing but the final form still yields a monster.
  Table_Monster onlyFinal(Table_File::Parse("t", R"({"MonsterEdit": {}})").Get_Root());
  onlyFinal.Add_MonsterInfo(39, "F", 1, "p", "t", "c", 10, 0, 0, 0);
  ASSERT_NE(onlyFinal.Get_RandomMonster(), nullptr);
  // Index 39 is normally left out of the draw, but is returned when there is nothing else to
  // choose.
  EXPECT_EQ(onlyFinal.Get_RandomMonster()->Get_MonsterIndex(), 39);
}

TEST_F(TableFiles, LevelLookupClampsToTheTable) {
  WriteTable("leveltable", ReadFixture("levels_20.json"));
  const Table_Level levels;
  EXPECT_EQ(levels.Get_LevelCount(), 20);
  EXPECT_EQ(levels.Get_Levelinfo(1)->Get_Level(), 1);
  EXPECT_EQ(levels.Get_Levelinfo(7)->Get_ReqExp(), 700);
  // Comparing pointers shows that level 35 gets the very record of level 20, not a copy or an
  // extrapolated one.
  EXPECT_EQ(levels.Get_Levelinfo(20), levels.Get_Levelinfo(35));
  EXPECT_EQ(levels.Get_Levelinfo(20)->Get_Level(), 20);
  EXPECT_EQ(levels.Get_MaxLevel(), 20);
  // The lower end is clamped as well, so level 0 reads the record of level 1. Only an empty table
  // gives null.
  EXPECT_EQ(levels.Get_Levelinfo(0), levels.Get_Levelinfo(1));
}

TEST_F(TableFiles, RobotPartsFromFixture) {
  WriteTable("robotparts", ReadFixture("robot_small.json"));
  const Table_Robot robot;
  EXPECT_EQ(robot.Get_PartsCount(ROBOTPARTS_HEAD), 1);
  EXPECT_EQ(robot.Get_PartsCount(ROBOTPARTS_LEG), 2);
  // A slot that has no parts counts 0 and is not a fault.
  EXPECT_EQ(robot.Get_PartsCount(ROBOTPARTS_BODY), 0);
  EXPECT_EQ(robot.Get_RobotPartsInfo(ROBOTPARTS_LEG, 0)->Get_Name(), "ALPHA");
  // The index of a part is its position in its slot's list, so reordering the file changes which
  // part an index means.
  EXPECT_EQ(robot.Get_RobotPartsInfo(ROBOTPARTS_LEG, 1)->Get_Name(), "BETA");
  EXPECT_EQ(robot.Get_RobotPartsInfo(ROBOTPARTS_LEG, 1)->Get_IndexParts(), 1);
  EXPECT_EQ(robot.Get_RobotPartsInfo(ROBOTPARTS_LEG, 2), nullptr);
  // A part gives one path, and its slot decides the image names below it: four for a leg, three
  // for an arm, one for a head. The order of the list is part of the check.
  EXPECT_EQ(robot.Get_RobotPartsInfo(ROBOTPARTS_LEG, 1)->Get_ImagepathVector(),
            (std::vector<std::string>{"L1/B_Thigh.png", "L1/B_feet.png", "L1/F_thigh.png", "L1/F_feet.png"}));
  EXPECT_EQ(robot.Get_RobotPartsInfo(ROBOTPARTS_HEAD, 0)->Get_ImagepathVector(),
            std::vector<std::string>{"Image/Robot/Parts/alpha/head.png"});

  // "frontarm" fills slot 1, whose images carry the B_ prefix.
  const Table_RobotPartsInfo* arm = robot.Get_RobotPartsInfo("B_ARM", "ALPHA");
  ASSERT_NE(arm, nullptr);
  EXPECT_EQ(arm->Get_RobotParts(), ROBOTPARTS_B_ARM);
  EXPECT_EQ(arm->Get_ImagepathVector(),
            (std::vector<std::string>{"P/B_Shoulder.png", "P/B_altong.png", "P/B_arm.png"}));

  struct Lookup {
    const char* key;
    const char* name;
    bool found;
  };
  // Slot key and part name must match exactly, including case, and a pair without a part gives
  // null. ALPHA has a B_ARM but no F_ARM in this fixture.
  const Lookup lookups[] = {
      {"HEAD", "ALPHA", true},   {"LEG", "BETA", true},    {"F_ARM", "ALPHA", false},
      {"ARM 1", "ALPHA", false}, {"head", "ALPHA", false}, {"HEAD", "alpha", false},
      {"", "ALPHA", false},
  };
  for (const Lookup& l : lookups) {
    EXPECT_EQ(robot.Get_RobotPartsInfo(std::string(l.key), std::string(l.name)) != nullptr, l.found)
        << l.key << " / " << l.name;
  }
}

TEST_F(TableFiles, AttackRecordsAndDamagePerHit) {
  WriteTable("robotparts", ReadFixture("robot_small.json"));
  const Table_Robot robot;
  ASSERT_NE(robot.Get_RobotAttackInfo(1), nullptr);
  EXPECT_FLOAT_EQ(robot.Get_RobotAttackInfo(1)->Get_DamagePercent(), 37.0f);  // 37.9 truncated.
  EXPECT_EQ(robot.Get_RobotAttackInfo(1)->Get_AttackCount(), 2);
  EXPECT_EQ(robot.Get_RobotAttackInfo(1)->Get_RequireEnergy(), 3);
  // Attack records are looked up by exact level. A level without a record gives null and is not
  // clamped as in the level table.
  EXPECT_EQ(robot.Get_RobotAttackInfo(2), nullptr);

  // The first record of a level is the one found: power 200, 50 %, hits 30 and 70.
  const Table_RobotAttackInfo* record = robot.Get_RobotAttackInfo(3);
  EXPECT_FLOAT_EQ(record->Get_DamagePercent(), 50.0f);
  struct Hit {
    int power, index, damage;
  };
  // Damage is power times the record's percent times the hit's share: 200 at 50 % is 100, split
  // into 30 and 70. Hit indexes outside the list, 2, 9 and -1, use the first share. Power 7 gives
  // 3.5, and 70 % of that is 2.45, which ends as 2.
  const Hit hits[] = {{200, 0, 30},  {200, 1, 70}, {200, 2, 30}, {200, 9, 30},
                      {200, -1, 30}, {7, 1, 2},    {0, 0, 0}};
  for (const Hit& h : hits) {
    EXPECT_EQ(record->Get_AttackPercent(h.power, h.index), h.damage)
        << "power " << h.power << " hit " << h.index;
  }
  // Entries that are not integers read as 0.
  EXPECT_EQ(robot.Get_RobotAttackInfo(4)->Get_AttackPercentList(), (std::vector<int>{0, 0, 40}));
}

TEST(TableRobotBuiltIn, TimelinesAndStepTables) {
  // The file part is empty here, so what the test finds is built into the table and does not
  // depend on an asset.
  const Table_Robot robot(Table_File::Parse("t", R"({"parts": {}})").Get_Root());
  struct Range {
    RobotAction action;
    int start, end;
  };
  // Start and end number of each action. FAIL and DAMAGE both start at 1655, and DAMAGE stops
  // earlier, at 1720.
  const Range ranges[] = {{ROBOTACTION_IDLE, 35, 68},
                          {ROBOTACTION_FAIL, 1655, 1815},
                          {ROBOTACTION_DAMAGE, 1655, 1720},
                          {ROBOTACTION_CLEAR, 208, 255},
                          {ROBOTACTION_FINISHFAIL, 1861, 1870},
                          {ROBOTACTION_ATTACK_8, 1260, 1649},
                          {ROBOTACTION_FINISHATTACK_2, 1975, 2130}};
  for (const Range& r : ranges) {
    const Table_RobotTimeline* t = robot.Get_RobotTimeline(r.action);
    ASSERT_NE(t, nullptr) << r.action;
    EXPECT_EQ(t->Get_StartNum(), r.start) << r.action;
    EXPECT_EQ(t->Get_EndNum(), r.end) << r.action;
  }
  // A value without a timeline gives null.
  EXPECT_EQ(robot.Get_RobotTimeline(static_cast<RobotAction>(18)), nullptr);

  // Values below 100 are level 0. From 100 on a level spans 50: 149 is still level 1, 150 is level
  // 2, 499 is (499 - 100) / 50 + 1 = 8. Level 9 starts at 500 and is the cap, so 10000 stays
  // there.
  const std::pair<int, int> levels[] = {{-5, 0},  {99, 0},  {100, 1}, {149, 1},
                                        {150, 2}, {499, 8}, {500, 9}, {10000, 9}};
  for (const auto& [value, level] : levels) EXPECT_EQ(robot.Get_AttackLevel(value), level) << value;
  for (int level = 1; level <= 8; ++level) EXPECT_EQ(robot.Get_AttackPower(level), 10 * level);
}

// Every broken table file stops with one message naming the file and the fault.
TEST_F(TableFiles, BrokenFilesNameTheFileAndTheFault) {
  struct Case {
    const char* name;
    const char* table;  // Which table reads it: "stage", "monster", "level" or "robot".
    // A std::string, so that the last case can carry a zero byte: its text is 19 characters long,
    // and the length 20 takes in the byte behind it.
    std::string plain;  // Empty: the file is not written at all.
    // Only a part of the expected text, so a case can leave out the parser's own wording.
    std::string message;
  };
  // Messages give the path to the faulty value with indexes from 0, so act[1] is the second act.
  // In the "not json" case byte 19, also counted from 0, is the bracket after the stray comma. The
  // car cases sit on both sides of the limit's meaning: 18 is the first number refused, and the
  // largest int must be refused in the same way.
  const std::vector<Case> cases = {
      {"missing file", "level", "", "Table/leveltable: asset not found"},
      {"not json", "level", "{\"array_level\": [1,]}",
       "Table/leveltable: not valid JSON after descrambling: Invalid value. (at byte 19)"},
      {"trailing text", "level", "{} x", "Table/leveltable: not valid JSON after descrambling"},
      {"root not object", "level", "[]", "Table/leveltable: the document is not a JSON object"},
      {"no section", "stage", "{\"MonsterEdit\": {}}",
       "Table/stagemonstertable: missing object member \"StageEdit\""},
      {"section not object", "monster", "{\"MonsterEdit\": []}",
       "Table/stagemonstertable: missing object member \"MonsterEdit\""},
      {"act without name", "stage", "{\"StageEdit\": {\"act\": [{\"name\": \"A\"}, {}]}}",
       "Table/stagemonstertable: StageEdit.act[1]: missing string member \"name\""},
      {"gift without name", "stage",
       "{\"StageEdit\": {\"act\": [{\"name\": \"A\", \"stage\": [{\"giftparts\": [{\"partstype\": "
       "\"HEAD\"}]}]}]}}",
       "Table/stagemonstertable: StageEdit.act[0].stage[0].giftparts[0]: missing string member "
       "\"partsname\""},
      {"car out of range", "stage",
       "{\"StageEdit\": {\"act\": [{\"name\": \"A\", \"stage\": [{\"car\": [0, 18]}]}]}}",
       "Table/stagemonstertable: StageEdit.act[0].stage[0].car[1]: car 18 is not one of 0 to 17"},
      {"car huge", "stage",
       "{\"StageEdit\": {\"act\": [{\"name\": \"A\", \"stage\": [{\"car\": [2147483647]}]}]}}",
       "car 2147483647 is not one of 0 to 17"},
      {"string as integer", "monster", "{\"MonsterEdit\": {\"monster\": [{\"index\": \"4\"}]}}",
       "Table/stagemonstertable: MonsterEdit.monster[0].index: not an integer"},
      {"integer too large", "level", "{\"array_level\": [{\"level\": 1e12}]}",
       "Table/leveltable: array_level[0].level: not an integer"},
      {"array not array", "level", "{\"array_level\": {}}", "Table/leveltable: array_level: not an array"},
      {"element not object", "level", "{\"array_level\": [3]}",
       "Table/leveltable: array_level[0]: not an object"},
      {"part without path", "robot",
       "{\"parts\": {\"head\": [{\"name\": \"A\", \"path\": \"a\"}, {\"name\": \"B\", \"path\": \"b\"}, "
       "{\"name\": "
       "\"C\", \"path\": \"c\"}, {\"name\": \"D\"}]}}",
       "Table/robotparts: parts.head[3]: missing string member \"path\""},
      {"path not string", "robot", "{\"parts\": {\"leg\": [{\"name\": \"A\", \"path\": 5}]}}",
       "Table/robotparts: parts.leg[0]: missing string member \"path\""},
      {"no parts", "robot", "{\"attackinfo\": []}", "Table/robotparts: missing object member \"parts\""},
      {"percent not number", "robot", "{\"parts\": {}, \"attackinfo\": [{\"damagepercent\": \"50\"}]}",
       "Table/robotparts: attackinfo[0].damagepercent: not a number"},
      {"zero byte", "level", std::string("{\"array_level\": []}\0", 20), "not valid JSON after descrambling"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears the file of the previous case. Otherwise the cases that read the same table name
    // could find it, and "missing file" would depend on its place in the list.
    std::filesystem::remove_all(root_ / "Table");
    std::filesystem::create_directories(root_ / "Table");
    const std::string table = c.table;
    // The stage and monster tables share one file, so both end in the last branch.
    const std::string file = table == "level"   ? "leveltable"
                             : table == "robot" ? "robotparts"
                                                : "stagemonstertable";
    if (!c.plain.empty()) WriteTable(file, c.plain);
    std::string message;
    // Constructing the temporary is the test, since the constructor reads the file and throws. If
    // nothing is thrown, the message stays empty and the search below fails.
    try {
      if (table == "stage") Table_Stage{};
      if (table == "monster") Table_Monster{};
      if (table == "level") Table_Level{};
      if (table == "robot") Table_Robot{};
    } catch (const Table_Error& error) {
      message = error.what();
    }
    EXPECT_NE(message.find(c.message), std::string::npos) << "got: " << message;
  }
}

TEST_F(TableFiles, RegistryLeavesNothingBehindWhenAFileIsBroken) {
  // These two files are sound, so the registry has already built some tables when the missing
  // level file stops it.
  WriteTable("robotparts", ReadFixture("robot_small.json"));
  WriteTable("stagemonstertable", ReadFixture("stages_small.json"));
  // No level table: the last table the registry builds fails.
  Table_Game::Clear();
  // Get() must not keep a half-built registry after the throw. If it did, the next call could
  // return that one and would not read the level file written below.
  EXPECT_THROW(Table_Game::Get(), Table_Error);
  WriteTable("leveltable", ReadFixture("levels_20.json"));
  Table_Game* tables = Table_Game::Get();
  ASSERT_NE(tables, nullptr);
  EXPECT_EQ(tables->Get_LevelTable()->Get_MaxLevel(), 20);
  EXPECT_EQ(tables->Get_StageTable()->Get_MaxAct(), 4);
  // Further calls return the same registry until Clear(), so pointers taken from it stay usable up
  // to then.
  EXPECT_EQ(Table_Game::Get(), tables);
  // Clear forgets the registry; the next Get reads the files again.
  Table_Game::Clear();
  WriteTable("leveltable", R"({"array_level": [{"level": 1, "reqexp": 10}]})");
  // The value 1 can only come from the new file, because the earlier one had 20 levels.
  EXPECT_EQ(Table_Game::Get()->Get_LevelTable()->Get_MaxLevel(), 1);
  // The registry was built from this test's temporary files, so it is dropped before another test
  // can pick it up.
  Table_Game::Clear();
}

}  // namespace
