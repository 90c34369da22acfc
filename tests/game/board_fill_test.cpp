// The board's filling and its hints: the refill pass frame by frame, a gap in
// a row, the item car's limits, hints as chains of neighbours over many seeds,
// the tutorial's fixed hints, and a missing effect layout.
#include <filesystem>
#include <set>

#include "engine/layout.h"
#include "game/board_fixture.h"

namespace {

using BoardFill = BoardTest;

// Which cells of the car grid hold a piece, row 0 first, as "x" and ".".
std::string Occupancy(const Object_TileMap* board) {
  std::string rows;
  for (int y = 0; y < board->Get_MapHeight(); ++y) {
    for (int x = 0; x < board->Get_MapWidth(); ++x) rows += board->Get_CarData(x, y) ? 'x' : '.';
    // Each row closes with a slash, so on this board of four columns row y starts at character 5 *
    // y, and the first four characters are row 0.
    rows += '/';
  }
  return rows;
}

TEST_F(BoardFill, RefillAddsAtColumnZeroEveryOtherFrameAndSlidesRight) {
  // The fixture's first frame was the board's first.
  EXPECT_EQ(Occupancy(board), "x.../x.../x.../x.../x.../");
  // The grid records where a car is heading, not where its picture is: in one update the car jumps
  // from column 0 to column 3, the last free cell, while its picture still has to slide there.
  // Nothing enters in that frame, and the next one fills column 0 again.
  Frames(1);
  EXPECT_EQ(Occupancy(board), "...x/...x/...x/...x/...x/");
  Frames(1);
  EXPECT_EQ(Occupancy(board), "x..x/x..x/x..x/x..x/x..x/");
  // Cells and pieces agree, and every piece belongs to the cell it heads for.
  for (int y = 0; y < 5; ++y) {
    for (int x = 0; x < 4; ++x) {
      const Object_Car* car = board->Get_CarData(x, y);
      // A cell's car index and the grid's piece are two records of the same fact, so an empty cell
      // must show INDEX_CAR_NONE and a null piece together.
      EXPECT_EQ(Tile(x, y)->Get_CarIndex() != INDEX_CAR_NONE, car != nullptr);
      if (car) {
        EXPECT_EQ(car->Get_TileIndex(), Tile(x, y)->Get_Index());
      }
    }
  }
  // No hint until all 20 cells hold resting cars.
  while (!board->Get_BoardAtRest()) {
    EXPECT_EQ(game->Get_GameState(), GAMESTATE_GAME_READY);
    Frames(1);
  }
  EXPECT_EQ(Occupancy(board), "xxxx/xxxx/xxxx/xxxx/xxxx/");
  // The hint is dealt by the update that finds the board at rest, hence one frame more.
  Frames(1);
  EXPECT_EQ(game->Get_GameState(), GAMESTATE_GAME_PLAY);
  EXPECT_EQ(board->Get_CarList().size(), 20u);
}

TEST_F(BoardFill, NewCarSlidesInFromTheLeftAndRestsNearItsCell) {
  game->Set_GameState(GAMESTATE_READY);
  board->Add_Car(0, 2);
  const Object_Car* car = board->Get_CarData(0, 2);
  ASSERT_NE(car, nullptr);
  EXPECT_FLOAT_EQ(car->Get_Picture()->position().x, -10);
  EXPECT_FLOAT_EQ(car->Get_Picture()->position().y, 258.5f);
  int frames = 0;
  // The limit of 100 frames makes a car that never settles fail the state check below instead of
  // looping forever.
  while (car->Get_CarState() == CARSTATE_MOVE && frames < 100) {
    Frames(1);
    ++frames;
  }
  EXPECT_EQ(car->Get_CarState(), CARSTATE_IDLE);
  // The stop is checked as a range: up to five points short of 90, but not past it.
  EXPECT_GE(car->Get_Picture()->position().x, 85);
  EXPECT_LE(car->Get_Picture()->position().x, 90);
}

TEST_F(BoardFill, GapInARowStopsTheIncomingCarAtTheGap) {
  game->Set_GameState(GAMESTATE_READY);
  board->Add_Car(3, 0);
  board->Add_Car(2, 0);
  board->Add_Car(0, 0);
  // Row 0 now reads "x.xx" with its one gap at column 1. The pass moves the car from column 0 into
  // it, and the car in column 2 keeps it from going further.
  game->Set_GameState(GAMESTATE_GAME_READY);
  Frames(1);
  EXPECT_EQ(Occupancy(board).substr(0, 4), ".xxx");
  EXPECT_EQ(board->Get_CarData(1, 0)->Get_TileIndex(), 1);
  EXPECT_EQ(board->Get_CarData(1, 0)->Get_CarState(), CARSTATE_MOVE);
}

TEST_F(BoardFill, NeverASecondItemCarAndNoneInTutorialOrFinisher) {
  int boardsWithItem = 0;
  for (unsigned seed = 1; seed <= 60; ++seed) {
    Build(seed);
    game->Set_ActNum(3);  // the richest odds: 1 in 30
    for (int i = 0; i < 120; ++i) {
      Frames(1);
      ASSERT_LE(CountCars(INDEX_CAR_ITEM), 1) << "seed " << seed << " frame " << i;
    }
    // The check above holds the count to 0 or 1, so the sum is the number of boards that ended
    // with an item car. At 1 in 30 for each of 20 cars about half of the 60 boards would have one,
    // so asking for more than 5 leaves a wide margin and still shows that the limit was put to the
    // test.
    boardsWithItem += CountCars(INDEX_CAR_ITEM);
  }
  EXPECT_GT(boardsWithItem, 5) << "item cars should come now and then";

  for (unsigned seed = 1; seed <= 20; ++seed) {
    Build(seed);
    game->Set_ActNum(3);
    Property_User::Get()->Set_TutorialStage(true);
    Frames(60);
    EXPECT_EQ(CountCars(INDEX_CAR_ITEM), 0) << "tutorial, seed " << seed;
    // With the tutorial flag off and no item car on the board, neither the tutorial nor the limit
    // of one can keep item cars out below; only the finisher state can.
    Property_User::Get()->Set_TutorialStage(false);
    game->Set_GameState(GAMESTATE_FINISH_READY);
    for (int y = 0; y < 5; ++y) {
      for (int x = 0; x < 4; ++x)
        board->Add_Car(x, y);  // over the full board: pieces the finisher would deal
    }
    EXPECT_EQ(CountCars(INDEX_CAR_ITEM), 0) << "finisher, seed " << seed;
  }
}

TEST_F(BoardFill, HintsAreChainsOfNeighboursAvoidingTheItemCar) {
  for (unsigned seed = 1; seed <= 150; ++seed) {
    Build(seed);
    game->Set_StageNum(0);  // no stage record: the length set here is used
    // Lengths run from 1 to 5, thirty seeds each: seed 4 gives 5, seed 5 gives 1.
    const int length = 1 + static_cast<int>(seed % 5);
    game->Set_HintLength(length);
    UntilHint();
    const auto& path = board->Get_HintPath();
    const auto hint = game->Get_CarHintVector();
    ASSERT_EQ(static_cast<int>(path.size()), length) << "seed " << seed;
    ASSERT_EQ(hint.size(), path.size());
    std::set<const Object_TileData*> seen;
    for (std::size_t i = 0; i < path.size(); ++i) {
      EXPECT_TRUE(seen.insert(path[i]).second) << "cell visited twice, seed " << seed;
      EXPECT_NE(path[i]->Get_CarIndex(), INDEX_CAR_ITEM) << "seed " << seed;
      EXPECT_EQ(hint[i], path[i]->Get_CarIndex());
      if (i > 0) {
        const engine::Vec2 a = path[i - 1]->Get_Point(), b = path[i]->Get_Point();
        // The column and row distances must add up to exactly 1: (1,3) to (2,3) passes, while a
        // diagonal step gives 2.
        EXPECT_EQ(std::abs(a.x - b.x) + std::abs(a.y - b.y), 1) << "not 4-neighbours, seed " << seed;
      }
    }
  }
}

TEST_F(BoardFill, HintLengthComesFromTheStage) {
  std::set<int> lengths;
  for (unsigned seed = 1; seed <= 30; ++seed) {
    Build(seed);  // act 1 stage 1: 2 to 3 cars
    UntilHint();
    lengths.insert(static_cast<int>(game->Get_CarHintVector().size()));
  }
  // Comparing whole sets fails on a length outside the range and also when one of the two lengths
  // never came up.
  EXPECT_EQ(lengths, (std::set<int>{2, 3}));
}

TEST_F(BoardFill, TutorialHintsAreItsFixedCellsAndBecomeTheHintPath) {
  struct Case {
    TutorialStep from, to;
    std::vector<std::pair<int, int>> cells;
  };
  // Cells are column, then row, in path order. The cases are not chained: each builds its own
  // board and sets its own starting step.
  const Case cases[] = {
      {TUTORIALSTEP_NONE, TUTORIALSTEP_FIRSTHINT, {{0, 3}, {1, 3}}},
      {TUTORIALSTEP_FIRSTTOUCH, TUTORIALSTEP_SECONDHINT, {{3, 4}, {3, 3}, {3, 2}}},
      {TUTORIALSTEP_SECONDHINT, TUTORIALSTEP_THIRDHINT, {{2, 1}, {3, 1}, {3, 0}}},
  };
  for (const Case& c : cases) {
    Build(3);
    // Flag and step have to be set before the board settles, because the hint is chosen then.
    Property_User::Get()->Set_TutorialStage(true);
    game->Set_TutorialStep(c.from);
    UntilHint();
    EXPECT_EQ(game->Get_TutorialStep(), c.to);
    EXPECT_TRUE(game->Get_OnTutorial());
    const auto& path = board->Get_HintPath();
    ASSERT_EQ(path.size(), c.cells.size());
    for (std::size_t i = 0; i < path.size(); ++i) {
      EXPECT_EQ(path[i], Tile(c.cells[i].first, c.cells[i].second)) << "step " << c.from << " cell " << i;
      EXPECT_EQ(game->Get_CarHintVector()[i], path[i]->Get_CarIndex());
    }
  }
  // Past the scripted hints the tutorial draws random ones and leaves the step alone.
  Build(3);
  Property_User::Get()->Set_TutorialStage(true);
  game->Set_TutorialStep(TUTORIALSTEP_ROBOTCOMBINE);
  UntilHint();
  EXPECT_EQ(game->Get_TutorialStep(), TUTORIALSTEP_ROBOTCOMBINE);
  // The tutorial stage flag is still set here; Get_OnTutorial is true only for the scripted hints.
  EXPECT_FALSE(game->Get_OnTutorial());
}

TEST_F(BoardFill, UncheckDuringReleasedLeavesTheTouchState) {
  game->Set_GameTouchState(GAMETOUCHSTATE_RELEASED);
  board->Set_UncheckAllSelected();
  EXPECT_EQ(game->Get_GameTouchState(), GAMETOUCHSTATE_RELEASED);
  // From TOUCHING the same call does change the state, so clearing the selection also ends the
  // touch.
  game->Set_GameTouchState(GAMETOUCHSTATE_TOUCHING);
  board->Set_UncheckAllSelected();
  EXPECT_EQ(game->Get_GameTouchState(), GAMETOUCHSTATE_RELEASED);
}

TEST_F(BoardFill, CellNeighboursStopAtTheEdges) {
  EXPECT_EQ(Tile(0, 2)->Get_TileDataSide(TILEDATASIDE_LEFT), nullptr);
  EXPECT_EQ(Tile(3, 2)->Get_TileDataSide(TILEDATASIDE_RIGHT), nullptr);
  // Rows count upward, so row 4 has nothing above it and row 0 nothing below.
  EXPECT_EQ(Tile(1, 4)->Get_TileDataSide(TILEDATASIDE_UP), nullptr);
  EXPECT_EQ(Tile(1, 0)->Get_TileDataSide(TILEDATASIDE_DOWN), nullptr);
  EXPECT_EQ(Tile(1, 2)->Get_TileDataSide(TILEDATASIDE_LEFT), Tile(0, 2));
  EXPECT_EQ(Tile(1, 2)->Get_TileDataSide(TILEDATASIDE_RIGHT), Tile(2, 2));
  EXPECT_EQ(Tile(1, 2)->Get_TileDataSide(TILEDATASIDE_UP), Tile(1, 3));
  EXPECT_EQ(Tile(1, 2)->Get_TileDataSide(TILEDATASIDE_DOWN), Tile(1, 1));
  // A value that names none of the four sides gives null, not some other cell.
  EXPECT_EQ(Tile(1, 2)->Get_TileDataSide(static_cast<TileDataSide>(7)), nullptr);
  // Cells are numbered row by row from row 0: 2 * 4 + 1 = 9.
  EXPECT_EQ(Tile(1, 2)->Get_Index(), 9);
}

TEST_F(BoardFill, MissingAssetsAreReportedOnceEachAndTheBoardStillPlays) {
  const std::string empty = ::testing::TempDir() + "board_no_assets";
  std::filesystem::create_directories(empty);
  engine::Files::setAssetRoot(empty);
  assetProblems.clear();
  Set_AssetProblemSink([this](const std::string& message) { assetProblems.push_back(message); });
  // The fixture's board was built with the real assets, so a new one has to be created after the
  // root has changed for its layouts to be missing.
  scene->removeChild(board);
  board = Object_TileMap::create({INDEX_CAR_1, INDEX_CAR_2}, {4, 5}, {180, 105});
  scene->addChild(board);
  UntilHint();
  int radar = 0;
  for (const std::string& message : assetProblems) {
    radar += message.find("UserNode/Effect/RadarEffect.csb") != std::string::npos;
  }
  EXPECT_EQ(radar, 1) << "twenty cells, one message";
  const std::set<std::string> distinct(assetProblems.begin(), assetProblems.end());
  // The set drops repeats, so equal sizes mean that no message came twice.
  EXPECT_EQ(distinct.size(), assetProblems.size());
  // The asset root is shared by the whole process, so it is put back for the tests that run after
  // this one.
  engine::Files::setAssetRoot(VOLTARIS_ASSET_DIR);
}

}  // namespace
