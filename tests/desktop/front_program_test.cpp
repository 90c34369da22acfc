// The program's start through the logo with a damaged profile: a store file
// that cannot be read, or a readable store whose saved profile cannot, is
// kept aside and told in one line, and the game starts on a new profile and
// reaches the title.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/store.h"
#include "program_run.h"
#include "property/Property_User.h"

namespace {

class FrontProgram : public ProgramRun {
 protected:
  FrontProgram() : ProgramRun("front_program") {}
  void SetUp() override {
    ProgramRun::SetUp();
    std::filesystem::create_directories(saves());
  }
  // A headless run on to the title.
  int runToTitle() { return run({"--frames", "60", "--trace", trace()}); }
  std::string trace() const { return (dir / "trace.jsonl").string(); }
};

TEST_F(FrontProgram, ADamagedProfileIsKeptAsideToldOnceAndANewOneStarts) {
  struct Case {
    const char* what;
    std::function<void(const std::filesystem::path& store)> damage;
    std::vector<std::string> said;  // in the one line
    std::filesystem::path keptAs;   // a file beside the store, or "" when kept inside it
  };
  const Case cases[] = {
      {"an unreadable store file",
       [](const std::filesystem::path& store) {
         std::ofstream(store, std::ios::binary) << "\x01\x02 not a store";
       },
       {"voltaris.store"},
       "voltaris.store.corrupt"},
      {"a store whose profile cannot be read",
       [](const std::filesystem::path& store) {
         ASSERT_TRUE(engine::KeyValueStore::openShared(store));
         ASSERT_TRUE(engine::KeyValueStore::shared().set(Property_User::kStoreKey, "no profile in here"));
         engine::KeyValueStore::openShared({});
       },
       {"\"userinfo\" cannot be read", "a new profile starts"},
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(saves());
    std::filesystem::create_directories(saves());
    c.damage(saves() / "voltaris.store");
    ASSERT_EQ(runToTitle(), 0) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    for (const std::string& part : c.said) EXPECT_NE(err.find(part), std::string::npos) << err;
    if (!c.keptAs.empty()) {
      EXPECT_TRUE(std::filesystem::exists(saves() / c.keptAs));
    }
    EXPECT_NE(ReadFile(trace()).find("\"name\":\"Scene_Title\""), std::string::npos) << "the game goes on";
  }
}

TEST_F(FrontProgram, ABrokenTableFileStopsTheStartInOneLineNamingIt) {
  // Only the tables and fonts: the logo reads the tables with the profile,
  // before anything is shown.
  const auto assets = dir / "assets";
  std::filesystem::create_directories(assets);
  for (const char* folder : {"Table", "Font"}) {
    std::filesystem::copy(std::filesystem::path(VOLTARIS_ASSET_DIR) / folder, assets / folder);
  }
  std::filesystem::resize_file(assets / "Table" / "leveltable", 10);
  EXPECT_EQ(run({"--frames", "5"}, assets.string()), 1);
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  EXPECT_EQ(err.rfind("voltaris: Table/leveltable", 0), 0u) << err;
}

}  // namespace
