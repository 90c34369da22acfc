// The program's asset check over the built assets, and the faults it names.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include "app/Asset_Check.h"
#include "engine/files.h"
#include "table/Table_Game.h"

namespace fs = std::filesystem;

class AssetCheckTest : public ::testing::Test {
 protected:
  void TearDown() override {
    Table_Game::Clear();
    engine::Files::setAssetRoot(VOLTARIS_ASSET_DIR);
    if (!copy.empty()) fs::remove_all(copy);
  }
  // A copy of the built assets in which the test may break things.
  void useCopy() {
    copy = fs::temp_directory_path() / ("voltaris-assets-" + std::to_string(::getpid()));
    fs::remove_all(copy);
    fs::copy(VOLTARIS_ASSET_DIR, copy, fs::copy_options::recursive);
    engine::Files::setAssetRoot(copy);
  }
  fs::path copy;
};

TEST_F(AssetCheckTest, EveryImageSoundAndFontTheCodeNamesIsBuiltAndDecodes) {
  engine::Files::setAssetRoot(VOLTARIS_ASSET_DIR);
  std::ostringstream out, err;
  EXPECT_TRUE(Check_Assets(out, err)) << err.str();
  EXPECT_NE(out.str().find("sounds: 60 checked"), std::string::npos) << out.str();
  EXPECT_NE(out.str().find("fonts: 2 checked"), std::string::npos) << out.str();
}

TEST_F(AssetCheckTest, AMissingOrBrokenAssetIsNamed) {
  useCopy();
  struct Case {
    const char* path;
    const char* replacement;  // null: delete the file
    const char* expected;
  };
  const Case cases[] = {
      {"Image/Car/object_car5.png", nullptr, "Image/Car/object_car5.png"},
      {"Sound/sfx_siren.ogg", "OggS but not really", "Sound/sfx_siren.ogg: not an Ogg Vorbis stream"},
      {"Font/joystix monospace.ttf", "hello", "Font/joystix monospace.ttf: too short for a font"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    const fs::path file = copy / c.path;
    const fs::path saved = file.string() + ".saved";
    fs::rename(file, saved);
    if (c.replacement) std::ofstream(file, std::ios::binary) << c.replacement;
    Table_Game::Clear();
    std::ostringstream out, err;
    EXPECT_FALSE(Check_Assets(out, err));
    EXPECT_NE(err.str().find(c.expected), std::string::npos) << err.str();
    fs::remove(file);
    fs::rename(saved, file);
  }
}
