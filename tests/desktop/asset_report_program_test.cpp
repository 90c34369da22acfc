// The program on assets that lack pictures its layouts name: the game plays
// on without them, and each layout that goes without one says so once, on a
// line of its own naming the layout and the picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>

#include "program_run.h"

namespace {

class AssetReportProgram : public ProgramRun {
 protected:
  AssetReportProgram() : ProgramRun("asset_report_program") {}

  // The built assets as a tree of links to them, without the files `missing`.
  std::filesystem::path AssetsWithout(const std::vector<std::string>& missing) {
    namespace fs = std::filesystem;
    const fs::path built = VOLTARIS_ASSET_DIR;
    const fs::path assets = dir / "assets";
    for (const auto& entry : fs::recursive_directory_iterator(built)) {
      const fs::path relative = entry.path().lexically_relative(built);
      if (entry.is_directory()) {
        fs::create_directories(assets / relative);
      } else if (std::find(missing.begin(), missing.end(), relative.generic_string()) == missing.end()) {
        fs::create_symlink(entry.path(), assets / relative);
      }
    }
    return assets;
  }
};

TEST_F(AssetReportProgram, EachLayoutWithoutAPictureSaysSoOnce) {
  struct Case {
    const char* picture;
    const char* layout;  // the only layout that names it
  };
  const Case cases[] = {
      {"Image/UI/Image/logo_studio.png", "Scene/LogoScene.csb"},
      {"Image/Movie/sky_night.png", "UserNode/Movie/Opening.csb"},  // named by four of its nodes
      {"Image/UI/HUD/dash_row.png", "Scene/GameScene.csb"},
      {"Image/Effect/Sign/sign_ready.png", "UserNode/Effect/ReadyStartSign.csb"},
      {"Image/UI/Tutorial/frame_hint.png", "UserNode/tutorial.csb"},
      // The scene change's cover, the assembly's joints (loaded by the logo), a layout template of the
      // table registry (at start), and the board's radar effect (preloaded by the logo, played by every
      // cell).
      {"Image/UI/SceneChange/shutter_top.png", "Dialog/SceneChangeDialog.csb"},
      {"Image/Joint_anim/joint_plug.png", "UserNode/Joint_anim.csb"},
      {"Image/UI/Image/act_name_plate.png", "UserNode/ActNode.csb"},
      {"Image/Effect/Board/radar_plate.png", "UserNode/Effect/RadarEffect.csb"},
  };
  std::vector<std::string> missing;
  for (const Case& c : cases) missing.push_back(c.picture);
  // From the logo through the opening movie into the tutorial battle, whose tutorial opens by frame 3500.
  ASSERT_EQ(run({"--autoplay", "--seed", "1", "--frames", "4000"}, AssetsWithout(missing).string()), 0)
      << err;

  std::vector<std::string> lines;
  std::istringstream said(err);
  for (std::string line; std::getline(said, line);) lines.push_back(line);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.picture);
    const auto told = std::count_if(lines.begin(), lines.end(), [&c](const std::string& line) {
      return line.find(c.picture) != std::string::npos;
    });
    EXPECT_EQ(told, 1) << err;
    const std::string start = std::string("voltaris: ") + c.layout + ": ";
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
      return line.rfind(start, 0) == 0 && line.find(c.picture) != std::string::npos;
    })) << err;
  }
  EXPECT_EQ(lines.size(), std::size(cases)) << err;
}

}  // namespace
