// Golden screenshots of whole autoplayed battles through the program: the
// robot's assembly mid-way, and a special attack at its impact in the city of
// each act, with the robot and the monster on screen.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "golden.h"
#include "program_run.h"

namespace {

class GoldenCity : public ProgramRun {
 protected:
  GoldenCity() : ProgramRun("golden_city") {}
  /// The picture of `stage` after `frames` autoplayed frames (seed 7), each on a fresh save folder.
  engine::Image Shot(const std::string& stage, int frames) {
    std::filesystem::remove_all(saves());
    const auto png = dir / (stage + ".png");
    EXPECT_EQ(run({"--stage", stage, "--autoplay", "--seed", "7", "--frames", std::to_string(frames),
                   "--screenshot", png.string()}),
              0)
        << err;
    auto image = engine::Image::decodePng(ReadFile(png));
    EXPECT_TRUE(image) << png;
    return image ? *image : engine::Image{};
  }
};

TEST_F(GoldenCity, TheAssemblyMidWay) {
  golden::ExpectMatches(Shot("1-3", 2054), "city_assembly");
}

TEST_F(GoldenCity, ASpecialAttackAtItsImpactInEachAct) {
  // The first rocket punch of each act's third stage lands on these frames.
  golden::ExpectMatches(Shot("1-3", 3716), "city_attack_act1");
  golden::ExpectMatches(Shot("2-3", 3268), "city_attack_act2");
  golden::ExpectMatches(Shot("3-3", 3758), "city_attack_act3");
}

}  // namespace
