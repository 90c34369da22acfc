// The program on tables with one value out of range: it stops at the start
// with one line naming the table file, the row and the field, and a non-zero
// status, before a battle or a save could make anything of the value; the
// profile already saved stays byte for byte as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/store.h"
#include "program_run.h"
#include "table/Table_Game.h"

namespace {

class TableProgram : public ProgramRun {
 protected:
  TableProgram() : ProgramRun("table_program") {}

  // An asset folder that is the built one but for `table`, in which `from`
  // (once) is replaced by `to`.
  std::filesystem::path AssetsWith(const std::string& table, const std::string& from, const std::string& to) {
    namespace fs = std::filesystem;
    const fs::path assets = dir / "assets";
    fs::create_directories(assets / "Table");
    for (const auto& entry : fs::directory_iterator(VOLTARIS_ASSET_DIR)) {
      if (entry.path().filename() != "Table")
        fs::create_directory_symlink(entry.path(), assets / entry.path().filename());
    }
    for (const auto& entry : fs::directory_iterator(fs::path(VOLTARIS_ASSET_DIR) / "Table")) {
      std::string plain = Table_Game::Get_EncDecryptText(ReadFile(entry.path()));
      if (entry.path().filename() == table) {
        const std::size_t at = plain.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos) plain.replace(at, from.size(), to);
      }
      std::ofstream(assets / "Table" / entry.path().filename(), std::ios::binary)
          << Table_Game::Get_EncDecryptText(plain);
    }
    return assets;
  }
};

TEST_F(TableProgram, AValueOutOfRangeStopsTheStartWithOneLineAndTheProfileUntouched) {
  struct Case {
    const char* name;
    const char* table;
    std::string from, to;
    std::vector<std::string> args;
    std::string line;
  };
  const Case cases[] = {
      // Won, it would have saved negative experience, and the next start set the profile aside.
      {"negative stage experience",
       "stagemonstertable",
       "\"point_exp\": 100",
       "\"point_exp\": -5",
       {"--stage", "1-1", "--autoplay", "--seed", "3"},
       "voltaris: Table/stagemonstertable: act 1 stage 1: point_exp -5 is out of range (0 to 100000)"},
      // A monster numbered -1 is taken for "no monster left", and the battle stands still.
      {"monster index -1",
       "stagemonstertable",
       "{\"index\": 0, \"name\": \"GRUBLOX\"",
       "{\"index\": -1, \"name\": \"GRUBLOX\"",
       {"--frames", "60"},
       "voltaris: Table/stagemonstertable: monster -1: index -1 is out of range (0 to 999)"},
      {"attack that overflows the damage",
       "leveltable",
       "\"attack\": 40,",
       "\"attack\": 2147483647,",
       {"--stage", "1-1", "--frames", "60"},
       "voltaris: Table/leveltable: entry 1: attack 2147483647 is out of range (1 to 100000)"},
      {"negative damage percent",
       "robotparts",
       "\"damagepercent\": 100,",
       "\"damagepercent\": -100,",
       {"--frames", "60"},
       "voltaris: Table/robotparts: attack record of level 1: damagepercent -100 is out of range (1 to "
       "1000)"},
  };
  // A player at level 2 with stage 1 of act 1 cleared.
  const std::string profile =
      "2:30:0:1:1:1:0:0:1:1/1/3:5:0/0/1:3/0/1:1/0/1:2/0/1:4/0/1:5:0/0/1:3/0/1:1/0/1:2/0/1:4/0/1:";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(saves());
    ASSERT_TRUE(engine::KeyValueStore::openShared(saves() / "voltaris.store"));
    ASSERT_TRUE(engine::KeyValueStore::shared().set(Property_User::kStoreKey,
                                                    Table_Game::Get_EncDecryptText(profile)));
    engine::KeyValueStore::openShared({});
    const std::string stored = ReadFile(saves() / "voltaris.store");

    EXPECT_EQ(run(c.args, AssetsWith(c.table, c.from, c.to).string()), 1) << err;
    EXPECT_EQ(err, c.line + "\n");
    EXPECT_EQ(ReadFile(saves() / "voltaris.store"), stored);
  }
}

// What a stage with point_exp -5 used to leave behind: the next start repairs
// the experience, says so on one line, and the player plays on at their level
// with their records and parts, instead of starting again at level 1.
TEST_F(TableProgram, NegativeExperienceSavedEarlierIsRepairedAndTheProfileKept) {
  std::filesystem::create_directories(saves());
  ASSERT_TRUE(engine::KeyValueStore::openShared(saves() / "voltaris.store"));
  const std::string profile =
      "2:-5:0:1:1:1:0:0:1:1/1/3:6:0/0/1:3/0/1:1/0/1:2/0/1:4/0/1:0/1/1:5:0/1/1:3/0/1:1/0/1:2/0/1:4/0/1:";
  ASSERT_TRUE(
      engine::KeyValueStore::shared().set(Property_User::kStoreKey, Table_Game::Get_EncDecryptText(profile)));
  engine::KeyValueStore::openShared({});

  ASSERT_EQ(run({"--stage", "1-3", "--autoplay", "--seed", "7"}), 0) << err;
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  EXPECT_EQ(err.rfind("voltaris: " + (saves() / "voltaris.store").string() + ": ", 0), 0u) << err;
  EXPECT_NE(err.find("experience -5 is now 0"), std::string::npos) << err;

  // 130 experience from 0 toward level 2's 120; both records and the worn head kept.
  const Property_User* user = StoredProfile();
  EXPECT_EQ(user->Get_LoadRepair(), "");
  EXPECT_EQ(user->Get_LoadProblem(), "");
  EXPECT_EQ(user->Get_Level(), 3);
  EXPECT_EQ(user->Get_Exp(), 10);
  EXPECT_TRUE(user->Get_IsClearStage(1, 1));
  EXPECT_TRUE(user->Get_IsClearStage(1, 3));
  ASSERT_NE(user->Get_EquipRobotParts(ROBOTPARTS_HEAD), nullptr);
  EXPECT_EQ(user->Get_EquipRobotParts(ROBOTPARTS_HEAD)->Get_PartsIndex(), 1);
}

}  // namespace
