// The whole game through the program, headless, from a fresh save folder: the
// autoplayer walks the real menus from the logo, wins every story stage, sits
// through the movies, and the profile the next start reads holds every
// record. Under the sanitizers, where frames cost many times more, the run
// stops after the first act's movie.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "program_run.h"
#include "property/Property_User.h"
#include "table/Table_Game.h"
#include "table/Table_Stage.h"

namespace {

constexpr bool kWholeCampaign = !kUnderSanitizers;

// With seed 1 the campaign ends on the title near frame 245,000, and act 1's
// movie starts near 77,000; the margins allow for lost stages played again.
constexpr int kCampaignFrames = 300000;
constexpr int kFirstActFrames = 90000;

bool Has(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

class Campaign : public ProgramRun {
 protected:
  Campaign() : ProgramRun("campaign") {}
  int run(int frames, const std::filesystem::path& trace) {
    return ProgramRun::run(
        {"--autoplay", "--seed", "1", "--frames", std::to_string(frames), "--trace", trace.string()});
  }
};

TEST_F(Campaign, AutoplayFromTheLogoWinsTheStoryThroughTheMenusAndTheMovies) {
  const auto trace = dir / "campaign.jsonl";
  const int lastAct = kWholeCampaign ? 3 : 1;
  ASSERT_EQ(run(kWholeCampaign ? kCampaignFrames : kFirstActFrames, trace), 0) << err;
  const std::string lines = ReadFile(trace);

  // The front door, the opening movie, the tutorial battle and the menus between battles.
  std::size_t at = 0;
  for (const char* scene : {"Scene_Logo", "Scene_Title", "Scene_ActSelect", "Scene_MoviePlayer", "Scene_Game",
                            "Scene_StageSelect", "Scene_Game"}) {
    at = lines.find(std::string("\"e\":\"scene\",\"name\":\"") + scene + "\"", at);
    ASSERT_NE(at, std::string::npos) << scene << " in its order";
    ++at;
  }
  // Achievement 0 when the opening starts, then one for each act's last stage.
  for (int achievement = 0; achievement <= lastAct; ++achievement) {
    EXPECT_TRUE(
        Has(lines, "\"call\":\"Set_SendAchievementsUnloclk\",\"arg\":" + std::to_string(achievement) + "}"))
        << "achievement " << achievement;
  }
  if (kWholeCampaign) {
    // After the ending the game is back on the title.
    const std::size_t ending = lines.rfind("\"e\":\"scene\",\"name\":\"Scene_MoviePlayer\"");
    ASSERT_NE(ending, std::string::npos);
    EXPECT_TRUE(Has(lines.substr(ending), "\"e\":\"scene\",\"name\":\"Scene_Title\""));
  }

  Property_User* user = StoredProfile();
  ASSERT_TRUE(user->Get_LoadProblem().empty()) << user->Get_LoadProblem();
  int stages = 0;
  for (int act = 1; act <= lastAct; ++act) {
    for (int stage = 1; stage <= Table_Game::Get()->Get_StageTable()->Get_MaxStageOfAct(act); ++stage) {
      EXPECT_NE(user->Get_ClearStage(act, stage), nullptr) << "stage " << act << "-" << stage;
      ++stages;
    }
  }
  EXPECT_EQ(stages, kWholeCampaign ? 33 : 11);
  EXPECT_GE(int(user->Get_StageList().size()), stages);
  EXPECT_TRUE(user->Get_IsPlayOpeningMovie());
}

}  // namespace
