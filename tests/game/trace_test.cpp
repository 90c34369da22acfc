// The event trace: the exact line each event writes (and none while off), the
// battle's hooks (a state only when it changes, judged picks with the state
// chosen, battery and monster hit points only on change, a monster's arrival),
// the hint line with its cells and the whole board, sounds only when they
// start, scenes and dialogs by class name, saves, the same bytes from the same
// seed, and files that cannot be written.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/Game_Reset.h"
#include "base/Dialog_Parent.h"
#include "base/Game_Trace.h"
#include "base/Scene_Parent.h"
#include "game/board_fixture.h"

// Outside any namespace, so their names are plain class names.
class Scene_TraceProbe : public Scene_Instance<Scene_TraceProbe> {};
// A second scene class, so that a push and a pop show up under different names.
class Scene_TraceOther : public Scene_Instance<Scene_TraceOther> {};
// The smallest dialog that can be opened on a layer. It has no content, since only its class name
// reaches the trace.
class Dialog_TraceProbe : public Dialog_Instance<Dialog_TraceProbe> {
 public:
  static constexpr engine::Color4 kBackgroundColor{0, 0, 0, 100};
  static Dialog_TraceProbe* createLayer(Layer_Orvo* parent) { return makeLayer(parent); }
  void SettingDialog() {}
};

namespace {

// getline drops the line ends, and a final newline adds no empty entry. A last line without its
// newline would compare equal too, so the newline itself is checked on the raw text in the file
// test.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The lines of one event kind.
std::vector<std::string> Events(const std::string& text, const std::string& event) {
  std::vector<std::string> found;
  for (const std::string& line : Lines(text)) {
    // The closing quote is part of the pattern, so an event whose name merely begins the same way
    // does not match. Quotes inside a traced name are escaped, so such a name cannot look like an
    // event kind either.
    if (line.find("\"e\":\"" + event + "\"") != std::string::npos) found.push_back(line);
  }
  return found;
}

// Starts each test from a reset game, with the trace going into a string member that outlives the
// test body. Tests act on `game` or the engine, then compare what Take returns.
class Trace : public ::testing::Test {
 protected:
  void SetUp() override {
    Game_Reset();
    engine::Files::setAssetRoot(VOLTARIS_ASSET_DIR);
    engine::KeyValueStore::openShared({});
    game = Property_Game::Get();
    // Opened last, so nothing the set-up does lands in the buffer.
    Game_Trace::Open_Buffer(&trace);
  }
  void TearDown() override { Game_Reset(); }
  // What was traced since the last call.
  std::string Take() {
    std::string taken;
    // The swap empties the member but keeps the same string object, the one the trace was given,
    // so tracing goes on into it.
    taken.swap(trace);
    return taken;
  }

  std::string trace;
  Property_Game* game = nullptr;
};

TEST_F(Trace, EachEventIsOneCompactObjectWithItsFrameAndNothingWhileOff) {
  // Three frames first, so the lines must show a real frame number and not a 0 that could be a
  // default.
  for (int i = 0; i < 3; ++i) engine::Director::instance().step();
  Game_Trace::Trace_Scene("Scene_Game");
  Game_Trace::Trace_Dialog("Dialog_GameClear");
  Game_Trace::Trace_State(GAMESTATE_GAME_PLAY);
  Game_Trace::Trace_Hint({{0, 0}, {1, 0}}, {INDEX_CAR_3, INDEX_CAR_1},
                         {{INDEX_CAR_3, INDEX_CAR_1}, {INDEX_CAR_ITEM, INDEX_CAR_NONE}});
  Game_Trace::Trace_Judge({INDEX_CAR_3, INDEX_CAR_1}, GAMESTATE_GAME_END);
  // No picks must still write an empty list, not drop the field.
  Game_Trace::Trace_Judge({}, GAMESTATE_GAME_RETRY);
  Game_Trace::Trace_Battery(2);
  Game_Trace::Trace_Monster(7, 120, true);
  // Optional fields are left out, not written as false: `appear` is missing here, as are `loop`
  // for a sound, `arg` for a host call without one and `failed` for a good save.
  Game_Trace::Trace_Monster(7, 95, false);
  Game_Trace::Trace_Sfx(17, false);
  Game_Trace::Trace_Music(2, true);
  Game_Trace::Trace_Host("Set_SendAchievementsUnloclk", 1);
  Game_Trace::Trace_Host("Set_SignIn");
  Game_Trace::Trace_Save(true);
  Game_Trace::Trace_Save(false);
  Game_Trace::Trace_Scene("odd \"name\"\\\n\x01");
  EXPECT_EQ(Lines(Take()), (std::vector<std::string>{
                               R"({"f":3,"e":"scene","name":"Scene_Game"})",
                               R"({"f":3,"e":"dialog","name":"Dialog_GameClear"})",
                               R"({"f":3,"e":"state","state":4})",
                               R"({"f":3,"e":"hint","cells":[[0,0],[1,0]],"cars":[3,1],"board":[[3,1],[)" +
                                   std::to_string(INDEX_CAR_ITEM) + ",0]]}",
                               R"({"f":3,"e":"judge","picks":[3,1],"state":6})",
                               R"({"f":3,"e":"judge","picks":[],"state":11})",
                               R"({"f":3,"e":"battery","value":2})",
                               R"({"f":3,"e":"monster","index":7,"hp":120,"appear":true})",
                               R"({"f":3,"e":"monster","index":7,"hp":95})",
                               R"({"f":3,"e":"sfx","id":17})",
                               R"({"f":3,"e":"music","id":2,"loop":true})",
                               R"({"f":3,"e":"host","call":"Set_SendAchievementsUnloclk","arg":1})",
                               R"({"f":3,"e":"host","call":"Set_SignIn"})",
                               R"({"f":3,"e":"save"})",
                               R"({"f":3,"e":"save","failed":true})",
                               R"({"f":3,"e":"scene","name":"odd \"name\"\\\u000a\u0001"})",
                           }));
  EXPECT_TRUE(Game_Trace::Close());
  EXPECT_FALSE(Game_Trace::Is_On());
  // Take has already emptied the buffer, so a single character in it now would come from a call
  // made after Close.
  Game_Trace::Trace_State(3);
  Game_Trace::Trace_Save(true);
  EXPECT_EQ(trace, "");
}

TEST_F(Trace, BattleStateBatteryAndMonsterOnlyWhenTheyChange) {
  game->Set_GameState(GAMESTATE_READY);  // already the state
  game->Set_GameState(GAMESTATE_GAME_READY);
  game->Set_GameState(GAMESTATE_GAME_READY);
  game->Set_BatteryPoint(3);
  game->Set_BatteryPoint(3);
  game->Set_BatteryPoint(2);
  // Two monsters are queued, but the lines carry the index of the front one: 7 until it leaves the
  // list, then 9. Neither adding a monster nor setting its maximum writes a line.
  game->Set_AddMonster(7);
  game->Set_AddMonster(9);
  game->Set_MonsterMaxHP(100);
  game->Set_MonsterHP(100);  // the monster arrives
  // From 100, a hit of 30 writes 70. A hit of 0 changes nothing and writes nothing, 500 stops at 0
  // and writes that once, and 5 more leave it at 0 without a line.
  game->Set_MonsterDamage(30);
  game->Set_MonsterDamage(0);
  game->Set_MonsterDamage(500);
  game->Set_MonsterDamage(5);                         // already at 0
  game->Set_GameState(GAMESTATE_GAME_MONSTERAPPEAR);  // the dead one leaves the list
  game->Set_MonsterMaxHP(80);
  game->Set_MonsterHP(80);  // the next one arrives whole
  game->Set_MonsterHP(8);   // a failed finisher gives a tenth back
  game->Set_MonsterHP(8);
  EXPECT_EQ(Lines(Take()), (std::vector<std::string>{
                               R"({"f":0,"e":"state","state":3})",
                               R"({"f":0,"e":"battery","value":3})",
                               R"({"f":0,"e":"battery","value":2})",
                               R"({"f":0,"e":"monster","index":7,"hp":100,"appear":true})",
                               R"({"f":0,"e":"monster","index":7,"hp":70})",
                               R"({"f":0,"e":"monster","index":7,"hp":0})",
                               R"({"f":0,"e":"state","state":2})",
                               R"({"f":0,"e":"monster","index":9,"hp":80,"appear":true})",
                               R"({"f":0,"e":"monster","index":9,"hp":8})",
                           }));
}

TEST_F(Trace, JudgedPicksComeWithTheStateChosenAfterItsStateLine) {
  struct Case {
    std::vector<Index_Car> picks;
    const char* picksJson;
    int state;
  };
  // The hint is 1, 2, 3 in every case: the same order ends the round, the reverse order has its
  // own ending, and a lone item car another. A state line is written only on a change, so each
  // case must choose a different state from the case before it; otherwise the first expected line
  // would be missing.
  const Case cases[] = {
      {{INDEX_CAR_1, INDEX_CAR_2, INDEX_CAR_3}, "[1,2,3]", GAMESTATE_GAME_END},
      {{INDEX_CAR_3, INDEX_CAR_2, INDEX_CAR_1}, "[3,2,1]", GAMESTATE_GAME_END_REVERSE},
      // A short pick is a retry; the line still shows what was picked.
      {{INDEX_CAR_1, INDEX_CAR_2}, "[1,2]", GAMESTATE_GAME_RETRY},
      {{INDEX_CAR_ITEM}, nullptr, GAMESTATE_GAME_END_ITEM},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    game->Set_Hint({INDEX_CAR_1, INDEX_CAR_2, INDEX_CAR_3});
    // Drops whatever was traced up to here, so the next Take holds the judgement alone.
    Take();
    for (Index_Car car : c.picks) game->Set_GameSelect(car);
    game->Set_GameEndCheck();
    const std::string state = std::to_string(c.state);
    // The item car's number is taken from the enum, so its case has no fixed text.
    const std::string picks = c.picksJson ? c.picksJson : "[" + std::to_string(INDEX_CAR_ITEM) + "]";
    EXPECT_EQ(Lines(Take()), (std::vector<std::string>{
                                 R"({"f":0,"e":"state","state":)" + state + "}",
                                 R"({"f":0,"e":"judge","picks":)" + picks + R"(,"state":)" + state + "}",
                             }));
  }
}

TEST_F(Trace, SoundsOnlyWhenStartedAndSaves) {
  Effect_Sound* sound = Effect_Sound::Create();
  Property_User* user = Property_User::Get();
  sound->PlaySFX(SFX_BUTTON_HIT);
  sound->PlayMusic(MUSIC_TITLE, true);
  // With both settings off, the same two calls as above start nothing and must add no line. The
  // save below is still traced.
  user->Set_PlaySfx(false);
  user->Set_PlayMusic(false);
  sound->PlaySFX(SFX_BUTTON_HIT);
  sound->PlayMusic(MUSIC_TITLE, true);
  ASSERT_TRUE(user->Save_Data());
  EXPECT_EQ(Lines(Take()),
            (std::vector<std::string>{
                R"({"f":0,"e":"sfx","id":)" + std::to_string(SFX_BUTTON_HIT) + "}",
                R"({"f":0,"e":"music","id":)" + std::to_string(MUSIC_TITLE) + R"(,"loop":true})",
                R"({"f":0,"e":"save"})",
            }));
}

TEST_F(Trace, ScenesWhenTheyStartRunningAndDialogsWhenTheyOpenByClassName) {
  engine::Director& director = engine::Director::instance();
  director.runWithScene(Scene_TraceProbe::createScene());
  EXPECT_EQ(Take(), "");  // not running before the frame
  director.step();
  director.pushScene(Scene_TraceOther::createScene());
  director.step();
  Dialog_TraceProbe::createLayer(Scene_TraceOther::Get());
  director.popScene();  // the scene beneath runs again
  director.step();
  // A scene is traced inside the step that starts it, before the frame count goes up: the first
  // step writes 0 and the second 1. The dialog opens between steps, when the count is already 2,
  // and the third step brings the first scene back in that same frame, so both lines carry 2.
  EXPECT_EQ(Lines(Take()), (std::vector<std::string>{
                               R"({"f":0,"e":"scene","name":"Scene_TraceProbe"})",
                               R"({"f":1,"e":"scene","name":"Scene_TraceOther"})",
                               R"({"f":2,"e":"dialog","name":"Dialog_TraceProbe"})",
                               R"({"f":2,"e":"scene","name":"Scene_TraceProbe"})",
                           }));
}

class BoardTrace : public BoardTest {
 protected:
  void TearDown() override {
    // Closed before the board is taken down, because a test may have traced into a local string
    // that is gone by now and the teardown must not write to it.
    Game_Trace::Close();
    BoardTest::TearDown();
  }
  // A battle from `seed`: its first hint dragged in order, the cars flying off, then the next hint.
  std::string Play(unsigned seed) {
    std::string trace;
    Game_Trace::Open_Buffer(&trace);
    // The trace is already open while the board is built, so anything traced during the build is
    // compared as well.
    Build(seed);
    UntilHint();
    Drag(board->Get_HintPath());
    Frames(60);                                 // the cars fly off
    game->Set_GameState(GAMESTATE_GAME_READY);  // as the battle does next
    UntilHint();
    // Closed while the local string still exists; later events must not reach it.
    Game_Trace::Close();
    return trace;
  }
};

TEST_F(BoardTrace, HintNamesItsCellsTheirCarsAndTheWholeBoardBeforeThePlayState) {
  std::string trace;
  Game_Trace::Open_Buffer(&trace);
  UntilHint();
  std::string cells, cars, rows;
  // The expected text is put together from the board itself, so the test does not depend on which
  // hint comes up. Cells and cars are listed in the order of the path.
  for (const Object_TileData* tile : board->Get_HintPath()) {
    cells += (cells.empty() ? "[" : ",[") + std::to_string(int(tile->Get_Point().x)) + "," +
             std::to_string(int(tile->Get_Point().y)) + "]";
    cars += (cars.empty() ? "" : ",") + std::to_string(tile->Get_CarIndex());
  }
  // Row by row from row 0, each with its four columns from left to right: five inner lists of four
  // numbers.
  for (int y = 0; y < 5; ++y) {
    rows += y ? ",[" : "[";
    for (int x = 0; x < 4; ++x) rows += (x ? "," : "") + std::to_string(Tile(x, y)->Get_CarIndex());
    rows += "]";
  }
  const std::string frame = std::to_string(engine::Director::instance().frameCount());
  const std::vector<std::string> lines = Lines(trace);
  // Guards the index below: with fewer than two lines, `size() - 2` would wrap around to a huge
  // number.
  ASSERT_GE(lines.size(), 2u);
  // Only the last two lines are compared, since others may come before the hint. Their order
  // matters: the hint has to stand directly before the change to the play state.
  EXPECT_EQ(lines[lines.size() - 2], R"({"f":)" + frame + R"(,"e":"hint","cells":[)" + cells +
                                         R"(],"cars":[)" + cars + R"(],"board":[)" + rows + "]}");
  EXPECT_EQ(lines.back(), R"({"f":)" + frame + R"(,"e":"state","state":4})");

  // Dragged in order: a select sound per car, then the judgement.
  trace.clear();
  Drag(board->Get_HintPath());
  // Compared with the length of the path, so a car that is picked twice or skipped shows up as a
  // wrong count.
  EXPECT_EQ(Events(trace, "sfx").size(), board->Get_HintPath().size());
  // The picks must equal the hint's cars in the same order, which gives state 6, the ending for a
  // correct order.
  EXPECT_EQ(Events(trace, "judge"),
            (std::vector<std::string>{R"({"f":)" + std::to_string(engine::Director::instance().frameCount()) +
                                      R"(,"e":"judge","picks":[)" + cars + R"(],"state":6})"}));
}

TEST_F(BoardTrace, SameSeedAndInputGiveTheSameBytes) {
  const std::string first = Play(3);
  // One hint before the drag and one after it, with a single judgement between them. This makes
  // sure the comparison below is not between two nearly empty traces.
  EXPECT_EQ(Events(first, "hint").size(), 2u) << first;
  EXPECT_EQ(Events(first, "judge").size(), 1u) << first;
  // The second battle runs in the same process, so this also fails when something left over from
  // the first one changes the board, the order of events or a frame number.
  EXPECT_EQ(Play(3), first);
  EXPECT_NE(Play(4), first);  // the board is really in it
}

TEST(TraceFile, CannotBeOpenedOrWrittenIsToldOnceNamingTheFileAndTheReason) {
  // This test has no fixture, so it resets the director itself; the line read back at the end
  // expects frame 0.
  engine::Director::instance().reset();
  std::string error;
  EXPECT_FALSE(Game_Trace::Open("/no/such/folder/trace.jsonl", &error));
  EXPECT_EQ(error, "/no/such/folder/trace.jsonl: cannot write the trace (No such file or directory)");
  EXPECT_FALSE(Game_Trace::Is_On());

  // Opens, but every write fails: one message, the trace stops, Close says so.
  ASSERT_TRUE(Game_Trace::Open("/dev/full", &error)) << error;
  testing::internal::CaptureStderr();
  Game_Trace::Trace_State(4);
  // By now the trace has stopped, so this second event must not add another message to the
  // captured output.
  Game_Trace::Trace_Battery(2);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(err,
            "voltaris: /dev/full: the trace could not be written (No space left on device); it stops here\n");
  // The failure is remembered until Close, so a caller that looks only at its result still learns
  // that the trace is incomplete.
  EXPECT_FALSE(Game_Trace::Close());

  // A file that works is emptied when opened again, each line whole as written.
  const auto file = std::filesystem::temp_directory_path() / "voltaris_trace_test.jsonl";
  // The temporary stream is destroyed at the end of this statement, so the old text is in the file
  // before the trace opens it.
  std::ofstream(file) << "old run\n";
  ASSERT_TRUE(Game_Trace::Open(file.string(), &error)) << error;
  Game_Trace::Trace_Battery(1);
  std::ifstream in(file);
  const std::string written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(written, "{\"f\":0,\"e\":\"battery\",\"value\":1}\n");  // before Close: flushed per line
  EXPECT_TRUE(Game_Trace::Close());
  std::filesystem::remove(file);
}

}  // namespace
