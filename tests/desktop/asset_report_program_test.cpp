// The program on assets that lack pictures its layouts name: the game plays
// on without them, and each layout that goes without one says so once, on a
// line of its own naming the layout and the picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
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

// The PNG at `path` with its compressed pixels made garbage under a correct
// checksum: the file reads whole at load and fails only when it is decoded.
std::string GarbledPixels(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::string png((std::istreambuf_iterator<char>(in)), {});
  auto u32 = [&png](std::size_t at) {
    return uint32_t(uint8_t(png[at])) << 24 | uint32_t(uint8_t(png[at + 1])) << 16 |
           uint32_t(uint8_t(png[at + 2])) << 8 | uint8_t(png[at + 3]);
  };
  for (std::size_t at = 8; at + 12 <= png.size(); at += 12 + u32(at)) {
    if (png.compare(at + 4, 4, "IDAT") != 0) continue;
    const std::size_t length = u32(at);
    for (std::size_t i = 0; i < length; ++i) png[at + 8 + i] = char(0xA5 ^ (i & 0xff));
    uint32_t crc = 0xffffffffu;
    for (std::size_t i = at + 4; i < at + 8 + length; ++i) {
      crc ^= uint8_t(png[i]);
      for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    crc ^= 0xffffffffu;
    for (int i = 0; i < 4; ++i) png[at + 8 + length + std::size_t(i)] = char(crc >> (24 - 8 * i));
    break;
  }
  return png;
}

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

namespace {

// A picture whose pixels fail only when first drawn is said like the others:
// one line of the program's own, naming the file.
TEST_F(AssetReportProgram, APictureThatFailsOnlyWhenDrawnSaysSoOnce) {
  const std::string picture = "Image/UI/Image/logo_studio.png";
  const std::filesystem::path assets = AssetsWithout({picture});
  std::ofstream(assets / picture, std::ios::binary)
      << GarbledPixels(std::filesystem::path(VOLTARIS_ASSET_DIR) / picture);
  ASSERT_EQ(run({"--frames", "8", "--screenshot", (dir / "logo.png").string()}, assets.string()), 0) << err;
  std::vector<std::string> lines;
  std::istringstream said(err);
  for (std::string line; std::getline(said, line);) lines.push_back(line);
  ASSERT_EQ(lines.size(), 1u) << err;
  EXPECT_EQ(lines[0].rfind("voltaris: " + picture + ": corrupt PNG", 0), 0u) << err;
}

}  // namespace
