// The program's asset check over the built assets, and the faults it names:
// missing, cut and oversized pictures (also those only a layout names), cut and damaged
// sounds, and fonts whose tables are garbage, each on a line of its own.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include "app/Asset_Check.h"
#include "app/Game_Reset.h"
#include "engine/files.h"
#include "engine/texture.h"
#include "table/Table_Game.h"

namespace fs = std::filesystem;

namespace {

// Runs Check_Assets over the built assets, which must pass without a word on the error stream, and
// over a temporary copy with files broken on purpose, which must fail with one line for each
// fault. A test that breaks something calls useCopy first, because that makes the copy and points
// the engine's asset root at it. The helpers then read, cut and rewrite whole files as byte
// strings. TearDown points the root back at the built assets before it deletes the copy.
std::string ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const fs::path& file, const std::string& bytes) {
  // An output stream creates a file but not its folders, and paths such as Deep/Er/Nested.csb need
  // new ones.
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

uint32_t BigEndian32(const std::string& b, std::size_t at) {
  // Each byte passes through uint8_t because char may be signed: 0xE0 would otherwise widen to
  // 0xFFFFFFE0 and spoil the higher bytes. The bytes 00 00 01 2C give 300.
  return uint32_t(uint8_t(b[at])) << 24 | uint32_t(uint8_t(b[at + 1])) << 16 |
         uint32_t(uint8_t(b[at + 2])) << 8 | uint32_t(uint8_t(b[at + 3]));
}

// A copy of a font whose table directory is left as it is and whose tables
// named in `tags` (all of them when empty) are overwritten with a byte pattern.
std::string WithGarbageTables(std::string font, const std::vector<std::string>& tags) {
  const std::size_t tables = (uint8_t(font[4]) << 8) | uint8_t(font[5]);
  for (std::size_t i = 0; i < tables; ++i) {
    // The directory follows a 12-byte header with 16 bytes per table, so entry 2 starts at byte
    // 44. The tag comes first in an entry, the table's offset 8 bytes in and its length 12 bytes
    // in.
    const std::size_t entry = 12 + i * 16;
    const std::string tag = font.substr(entry, 4);
    if (!tags.empty() && std::find(tags.begin(), tags.end(), tag) == tags.end()) continue;
    const uint32_t offset = BigEndian32(font, entry + 8), length = BigEndian32(font, entry + 12);
    // The pattern depends on the position alone (11, 48, 85 and so on), so each run damages the
    // font alike. Offset and length stay as they were, which keeps the fault inside the table and
    // not in the directory.
    for (uint32_t k = 0; k < length; ++k) font[offset + k] = char((k * 37 + 11) & 0xFF);
  }
  return font;
}

}  // namespace

class AssetCheckTest : public ::testing::Test {
 protected:
  void TearDown() override {
    Game_Reset();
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

TEST_F(AssetCheckTest, EveryBuiltAssetAndEveryLayoutPassesTheCheck) {
  engine::Files::setAssetRoot(VOLTARIS_ASSET_DIR);
  std::ostringstream out, err;
  EXPECT_TRUE(Check_Assets(out, err)) << err.str();
  EXPECT_EQ(err.str(), "");
  // The layout count is taken from the listing, while the 60 sounds and 2 fonts below are fixed
  // numbers that change with the assets.
  const std::size_t layouts = Get_LayoutAssetPaths().size();
  EXPECT_GE(layouts, 1u);
  EXPECT_NE(out.str().find("layouts: " + std::to_string(layouts) + " checked"), std::string::npos)
      << out.str();
  EXPECT_NE(out.str().find("sounds: 60 checked"), std::string::npos) << out.str();
  EXPECT_NE(out.str().find("fonts: 2 checked"), std::string::npos) << out.str();
}

// The layouts checked are those the code and the tables name, not whatever
// *.csb files lie in the folder: every one of them deployed, a missing one a
// fault of its own, a file nothing names left alone.
TEST_F(AssetCheckTest, TheLayoutsCheckedAreTheOnesTheGameNames) {
  std::vector<std::string> deployed;
  for (const auto& entry : fs::recursive_directory_iterator(VOLTARIS_ASSET_DIR)) {
    if (entry.path().extension() == ".csb") {
      deployed.push_back(entry.path().lexically_relative(VOLTARIS_ASSET_DIR).generic_string());
    }
  }
  std::sort(deployed.begin(), deployed.end());
  EXPECT_EQ(Get_LayoutAssetPaths(), deployed);

  useCopy();
  // One of each kind that no other check used to notice: a dialog, a scene, a board piece, a
  // movie, the stage list's hint and a battle effect.
  const char* const removed[] = {
      "Dialog/GameClearDialog.csb", "Scene/GameScene.csb",          "UserNode/Orb.csb",
      "UserNode/Movie/Ending.csb",  "UserNode/tutorial_custom.csb", "UserNode/Effect/Warning.csb"};
  for (const char* layout : removed) fs::remove(copy / layout);
  WriteFile(copy / "Deep/Er/Nested.csb", "{");
  std::ostringstream out, err;
  EXPECT_FALSE(Check_Assets(out, err));
  const std::string faults = err.str();
  for (const char* layout : removed) {
    EXPECT_NE(faults.find(std::string(layout) + ": asset not found"), std::string::npos) << layout << "\n"
                                                                                         << faults;
  }
  EXPECT_EQ(faults.find("Nested.csb"), std::string::npos) << faults;
  EXPECT_EQ(std::count(faults.begin(), faults.end(), '\n'), std::size(removed)) << faults;
  EXPECT_NE(out.str().find("layouts: " + std::to_string(deployed.size()) + " checked"), std::string::npos)
      << out.str();
}

TEST_F(AssetCheckTest, EveryBrokenAssetIsNamedOnALineOfItsOwn) {
  useCopy();
  const std::string font = ReadFile(copy / "Font/NanumBarunGothic.ttf");
  const std::string pixelFont = ReadFile(copy / "Font/joystix monospace.ttf");
  const auto cut = [&](const char* path, std::size_t keep) {
    WriteFile(copy / path, ReadFile(copy / path).substr(0, keep));
  };
  const auto half = [&](const char* path) { cut(path, fs::file_size(copy / path) / 2); };

  // Pictures the code names, and pictures only layouts name.
  fs::remove(copy / "Image/Car/object_car5.png");
  half("Image/UI/Image/title_logo.png");
  fs::remove(copy / "Image/UI/Button/bt_start_press.png");
  // A sound picture, but wider than any the game could draw.
  engine::Image wide{4097, 1, std::vector<uint8_t>(4097 * 4, 0x80)};
  WriteFile(copy / "Image/Car/object_car3.png", wide.encodePng());
  // Sounds: not Ogg, cut within a page, cut between pages, one byte damaged.
  WriteFile(copy / "Sound/sfx_siren.ogg", "OggS but not really");
  half("Sound/music_title.ogg");
  const std::string shortSiren = ReadFile(copy / "Sound/sfx_siren_short.ogg");
  cut("Sound/sfx_siren_short.ogg", shortSiren.find("OggS", shortSiren.size() / 2));
  std::string clear = ReadFile(copy / "Sound/music_clear.ogg");
  clear[clear.size() / 2] ^= 0x55;
  WriteFile(copy / "Sound/music_clear.ogg", clear);
  // Fonts: cut, and whole tables of garbage under a sound table directory.
  cut("Font/joystix monospace.ttf", pixelFont.size() * 2 / 3);
  WriteFile(copy / "Font/NanumBarunGothic.ttf", WithGarbageTables(font, {"loca"}));
  WriteFile(copy / "Font/garbage_glyf.ttf", WithGarbageTables(font, {"glyf"}));
  WriteFile(copy / "Font/garbage_hmtx.ttf", WithGarbageTables(font, {"hmtx"}));
  WriteFile(copy / "Font/garbage_all.ttf", WithGarbageTables(font, {}));
  WriteFile(copy / "Font/latin_only.ttf", pixelFont);
  // A layout naming those fonts and, in its timeline, a missing picture; and a broken layout.
  WriteFile(copy / "UserNode/Effect/Warning.csb", R"({ "nodes": [
    { "type": "text", "text": "A", "font": "Font/garbage_glyf.ttf" },
    { "type": "text", "text": "A", "font": "Font/garbage_hmtx.ttf" },
    { "type": "text", "text": "A", "font": "Font/garbage_all.ttf" },
    { "type": "node", "children": [ { "type": "text", "text": "OK 한", "font": "Font/latin_only.ttf" } ] },
    { "type": "sprite", "name": "flag", "image": "Image/Car/object_car0.png" } ],
  "timeline": { "duration": 10, "tracks": [ { "node": "flag", "property": "image", "keys": [
    { "frame": 0, "value": "Image/Car/object_car0.png" }, { "frame": 5, "value": "Image/missing_key.png" } ] } ] } })");
  WriteFile(copy / "UserNode/Orb.csb", "{ \"nodes\": [");

  const char* const expected[] = {
      "Image/Car/object_car5.png: asset not found",
      "Image/UI/Image/title_logo.png: corrupt PNG: truncated PNG data (named by Scene/TitleScene.csb nodes[",
      "Image/UI/Button/bt_start_press.png: asset not found",
      "Image/Car/object_car3.png: PNG size 4097 x 1 out of range (1 to 4096 pixels a side)",
      "Sound/sfx_siren.ogg: not an Ogg Vorbis stream",
      "Sound/music_title.ogg: cut short: the Ogg page at byte",
      "Sound/sfx_siren_short.ogg: cut short: the last Ogg page does not end the stream",
      "Sound/music_clear.ogg: damaged Ogg page at byte",
      "Font/joystix monospace.ttf: a font table lies beyond the end of the file",
      "Font/NanumBarunGothic.ttf: the glyph for U+0021 draws nothing",
      "Font/garbage_glyf.ttf: the glyph for U+0021 does not load",
      "Font/garbage_hmtx.ttf: the glyph for U+0020 advances",
      "Font/garbage_all.ttf: the font does not open",
      "Font/latin_only.ttf: has no glyph for U+D55C (named by UserNode/Effect/Warning.csb "
      "nodes[3].children[0])",
      "Image/missing_key.png: asset not found under",
      "UserNode/Orb.csb: line 1",
  };
  std::ostringstream out, err;
  EXPECT_FALSE(Check_Assets(out, err));
  const std::string faults = err.str();
  for (const char* line : expected) EXPECT_NE(faults.find(line), std::string::npos) << line << "\n" << faults;
  EXPECT_NE(faults.find("Image/UI/Button/bt_start_press.png: asset not found under " + copy.string() +
                        " (named by Scene/StageSelectScene.csb nodes["),
            std::string::npos)
      << faults;
  EXPECT_NE(faults.find("(named by UserNode/Effect/Warning.csb timeline.tracks[0].keys[1])"),
            std::string::npos)
      << faults;
  EXPECT_EQ(std::count(faults.begin(), faults.end(), '\n'), std::size(expected)) << faults;
}
