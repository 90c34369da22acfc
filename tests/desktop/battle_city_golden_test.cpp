// Golden screenshots of whole autoplayed battles through the program: the
// robot's assembly mid-way, and a special attack at its impact in the city of
// each act, with the robot and the monster on screen.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "desktop_app.h"
#include "golden.h"

namespace {

class GoldenCity : public ::testing::Test {
 protected:
  /// The picture of `stage` after `frames` autoplayed frames (seed 7).
  engine::Image Shot(const std::string& stage, int frames) {
    const auto dir = std::filesystem::path(VOLTARIS_TEST_OUTPUT_DIR) / "golden_city" /
                     ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const auto png = dir / (stage + ".png");
    std::vector<std::string> args = {"voltaris",         "--stage",    stage,
                                     "--autoplay",       "--seed",     "7",
                                     "--headless",       "--frames",   std::to_string(frames),
                                     "--screenshot",     png.string(), "--assets",
                                     VOLTARIS_ASSET_DIR, "--save-dir", (dir / "saves").string()};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    testing::internal::CaptureStderr();
    const int status = voltaris::runProgram(int(argv.size()), argv.data());
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, 0) << err;
    std::ifstream in(png, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    auto image = engine::Image::decodePng(bytes.str());
    EXPECT_TRUE(image) << png;
    return image ? *image : engine::Image{};
  }
};

TEST_F(GoldenCity, TheAssemblyMidWay) {
  golden::ExpectMatches(Shot("1-3", 2000), "city_assembly");
}

TEST_F(GoldenCity, ASpecialAttackAtItsImpactInEachAct) {
  // The first rocket punch of each act's third stage lands on these frames.
  golden::ExpectMatches(Shot("1-3", 3790), "city_attack_act1");
  golden::ExpectMatches(Shot("2-3", 3460), "city_attack_act2");
  golden::ExpectMatches(Shot("3-3", 3540), "city_attack_act3");
}

}  // namespace
