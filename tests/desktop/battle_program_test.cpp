// Whole headless battles through the program: a battle without input ends
// lost on its fail screen; the autoplayer solves hints through the
// touch input, and its recording replayed without it gives the same trace;
// an autoplayed win passes the assembly, the attacks and the finisher, with
// the monster's smashes heard before the assembly and after it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "program_run.h"
#include "property/Property_Game.h"

namespace {

class BattleProgram : public ProgramRun {
 protected:
  BattleProgram() : ProgramRun("battle_program") {}
};

TEST_F(BattleProgram, ABattleWithoutInputIsLostAndShowsItsFailScreen) {
  const auto trace = dir / "lost.jsonl";
  // Nobody presses the fail screen's button, so the run is cut short after it opens.
  ASSERT_EQ(run({"--stage", "1-2", "--seed", "9", "--frames", "2400", "--trace", trace.string()}), 0) << err;
  const std::string lines = ReadFile(trace);
  EXPECT_NE(lines.find("\"e\":\"scene\",\"name\":\"Scene_Game\""), std::string::npos);
  // Three hints run out: two cost a battery point each, the third loses.
  EXPECT_NE(lines.find("\"e\":\"battery\",\"value\":2"), std::string::npos);
  EXPECT_NE(lines.find("\"e\":\"battery\",\"value\":1"), std::string::npos);
  EXPECT_NE(lines.find("\"e\":\"battery\",\"value\":0"), std::string::npos);
  const std::size_t fail = lines.find("\"e\":\"state\",\"state\":26");
  ASSERT_NE(fail, std::string::npos);
  EXPECT_NE(lines.find("\"e\":\"dialog\",\"name\":\"Dialog_GameFail\"", fail), std::string::npos);
  EXPECT_EQ(lines.find("\"e\":\"judge\""), std::string::npos) << "nobody touched the board";
}

TEST_F(BattleProgram, AutoplaySolvesHintsAndItsRecordingReplaysTheSameGame) {
  const auto recording = dir / "autoplay.rec";
  const auto first = dir / "first.jsonl";
  const auto second = dir / "second.jsonl";
  ASSERT_EQ(run({"--stage", "1-3", "--frames", "2400", "--autoplay", "--seed", "5", "--record",
                 recording.string(), "--trace", first.string()}),
            0)
      << err;
  const std::string played = ReadFile(first);
  int solved = 0;
  for (std::size_t at = played.find("\"e\":\"judge\""); at != std::string::npos;
       at = played.find("\"e\":\"judge\"", at + 1)) {
    const std::size_t state = played.find("\"state\":", at);
    const int judged = std::stoi(played.substr(state + 8));
    solved += judged >= 6 && judged <= 8;
  }
  EXPECT_GE(solved, 10) << "the autoplayer solves hints through touches";

  ASSERT_EQ(
      run({"--stage", "1-3", "--frames", "2400", "--replay", recording.string(), "--trace", second.string()}),
      0)
      << err;
  EXPECT_EQ(ReadFile(second), played) << "the replay must give the same game, byte for byte";
}

TEST_F(BattleProgram, AutoplayWinsAStageThroughTheAssemblyTheAttacksAndTheFinisher) {
  const auto trace = dir / "won.jsonl";
  ASSERT_EQ(run({"--stage", "1-3", "--autoplay", "--seed", "7", "--trace", trace.string()}), 0) << err;
  const std::string lines = ReadFile(trace);
  // Act 1 stage 3 sends monsters 2 and 3; each is beaten to nothing.
  for (const int monster : {2, 3}) {
    EXPECT_NE(lines.find("\"e\":\"monster\",\"index\":" + std::to_string(monster) + ",\"hp\":0"),
              std::string::npos)
        << "monster " << monster;
  }
  std::size_t at = 0;
  for (const int state : {GAMESTATE_ROBOTCOMBINE, GAMESTATE_ATTACKTEXT, GAMESTATE_ROBOTATTACK,
                          GAMESTATE_FINISH_READY, GAMESTATE_FINISH_OK, GAMESTATE_CLEAR}) {
    at = lines.find("\"e\":\"state\",\"state\":" + std::to_string(state) + "}", at);
    ASSERT_NE(at, std::string::npos) << "state " << state << " in its order";
  }
  // The monster's smashes are heard before the assembly, not during it, and again once the robot stands.
  const std::size_t combine =
      lines.find("\"e\":\"state\",\"state\":" + std::to_string(GAMESTATE_ROBOTCOMBINE) + "}");
  const std::size_t landed =
      lines.find("\"e\":\"state\",\"state\":" + std::to_string(GAMESTATE_ATTACKTEXT) + "}");
  const auto smashes = [&lines](std::size_t from, std::size_t to) {
    int n = 0;
    for (const char* sfx : {"\"e\":\"sfx\",\"id\":3}", "\"e\":\"sfx\",\"id\":4}"}) {
      for (std::size_t i = lines.find(sfx, from); i < to; i = lines.find(sfx, i + 1)) ++n;
    }
    return n;
  };
  EXPECT_GT(smashes(0, combine), 0) << "before the assembly";
  EXPECT_EQ(smashes(combine, landed), 0) << "during the assembly";
  EXPECT_GT(smashes(landed, std::string::npos), 0) << "after the assembly";
}

TEST_F(BattleProgram, AStageRunQuitsWhenPauseExitYesClosesItKeepingTheMusicSwitchedOff) {
  // By hand: the back key pauses, the music box is switched off, then the
  // pause scene's quit and the question's yes.
  const auto recording = dir / "quit.rec";
  {
    std::ofstream out(recording);
    out << "voltaris-input 1 seed=9 design=720x1280 lang=en\n"
           "120 key-pressed 6\n120 key-released 6\n"
           "240 touch-began 470 440\n242 touch-ended 470 440\n"
           "300 touch-began 360 680\n302 touch-ended 360 680\n"
           "400 touch-began 228 487\n402 touch-ended 228 487\n";
  }
  const auto trace = dir / "quit.jsonl";
  ASSERT_EQ(
      run({"--stage", "1-2", "--frames", "2400", "--replay", recording.string(), "--trace", trace.string()}),
      0)
      << err;
  const std::string lines = ReadFile(trace);
  ASSERT_NE(lines.find("\"e\":\"scene\",\"name\":\"Scene_Pause\""), std::string::npos)
      << "the back key paused";
  EXPECT_EQ(lines.find("Scene_Title"), std::string::npos) << "the run ends instead of going to the title";
  const std::size_t last = lines.rfind("{\"f\":");
  ASSERT_NE(last, std::string::npos);
  EXPECT_LT(std::stoi(lines.substr(last + 5)), 480) << "it quit at the yes, not after 2400 frames";
  EXPECT_FALSE(StoredProfile()->Get_IsPlayMusic()) << "the option switched in the pause is kept";
}

}  // namespace
