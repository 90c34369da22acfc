// Checks of the copied fonts: each file the game loads is there, is a TrueType font, and carries its licence.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

std::string AssetPath(const std::string& relative) {
  return std::string(VOLTARIS_ASSET_DIR) + "/" + relative;
}

TEST(Font, EveryFontIsATrueTypeFileWithItsLicenceBeside) {
  struct Case {
    const char* font;
    const char* licence;
  };
  const Case cases[] = {
      {"Font/NanumBarunGothic.ttf", "Font/LICENSE-NanumBarunGothic.txt"},
      {"Font/joystix monospace.ttf", "Font/LICENSE-joystix-monospace-DotGothic16.txt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.font);
    std::ifstream in(AssetPath(c.font), std::ios::binary);
    ASSERT_TRUE(in.good()) << "missing " << AssetPath(c.font);
    unsigned char magic[4] = {};
    in.read(reinterpret_cast<char*>(magic), 4);
    // A file shorter than four bytes stops the test here, so the zeros the buffer starts with are
    // never taken for header bytes.
    ASSERT_EQ(in.gcount(), 4);
    // Either the bytes 00 01 00 00 or the letters "true" pass; an OpenType font with CFF outlines
    // starts with "OTTO" and fails.
    const bool sfnt = magic[0] == 0 && magic[1] == 1 && magic[2] == 0 && magic[3] == 0;
    const bool apple = magic[0] == 't' && magic[1] == 'r' && magic[2] == 'u' && magic[3] == 'e';
    EXPECT_TRUE(sfnt || apple) << "not a TrueType header";
    EXPECT_GT(std::filesystem::file_size(AssetPath(c.font)), 10000u);
    // This also checks that the licence exists: file_size throws for a missing file, which fails
    // the test.
    EXPECT_GT(std::filesystem::file_size(AssetPath(c.licence)), 100u) << c.licence;
  }
}

}  // namespace
