// Board play driven by real touches: drag picks along neighbours, the refused
// extra cell, the item car picked alone, reverse picks, the pace of cars
// leaving, a miss, the timeout's clue display, the finisher's taps, the
// change-car item, edge touches, the demonstration switch and bad input.
#include <algorithm>
#include <set>

#include "game/board_fixture.h"

namespace {

// Plays hints on a seeded board with finger events and reads back the pick chain, the game state,
// the cars and the recorded sounds. A helper first builds a battle and steps it until a hint is
// set; the test then sends touches and steps frames so the states that follow can run. Touches
// reach the board at once, so the chain and the verdict on a release can be read before the next
// frame, while cars leaving and states ending need frames. Tile pointers belong to the battle last
// built, since building another one replaces the scene.
class BoardPlay : public BoardTest {
 protected:
  /// A fresh battle whose hints have exactly `length` cars, stepped to its first hint.
  void HintOf(int length, unsigned seed = 1) {
    // Build resets the game properties and picks stage 1, where hints run 1 to 3 cars, so stage
    // and length are set after it and before UntilHint lets the hint be drawn.
    Build(seed);
    game->Set_StageNum(0);
    game->Set_HintLength(length);
    UntilHint();
    // Drops the sounds of the deal, so Played() lists only what follows the first hint.
    Audio().clear();
  }
  std::vector<Object_TileData*> Path() const { return board->Get_HintPath(); }
  /// A resting cell next to `tile` that is not in `avoid`, or null.
  Object_TileData* FreeNeighbour(const Object_TileData* tile,
                                 const std::vector<Object_TileData*>& avoid) const {
    // The order of the sides fixes which cell is returned when several would do; a null side is
    // passed over.
    for (TileDataSide side : {TILEDATASIDE_LEFT, TILEDATASIDE_RIGHT, TILEDATASIDE_UP, TILEDATASIDE_DOWN}) {
      Object_TileData* n = tile->Get_TileDataSide(side);
      if (n && std::find(avoid.begin(), avoid.end(), n) == avoid.end()) return n;
    }
    return nullptr;
  }
  // Looks the car up by the tile's grid position, so it gives whatever stands there now; a test
  // that follows a car while it leaves takes a Ref first.
  Object_Car* CarOn(const Object_TileData* tile) const {
    return board->Get_CarData(static_cast<int>(tile->Get_Point().x), static_cast<int>(tile->Get_Point().y));
  }
  /// Steps new battles until the dealt board holds an item car; returns its cell.
  Object_TileData* BoardWithItemCar() {
    // Seeds are tried in a fixed order, so each run stops at the same battle, and the returned
    // cell belongs to that battle.
    for (unsigned seed = 1; seed < 400; ++seed) {
      Build(seed);
      game->Set_ActNum(3);
      game->Set_StageNum(0);
      game->Set_HintLength(2);
      UntilHint();
      for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 4; ++x) {
          if (Tile(x, y)->Get_CarIndex() == INDEX_CAR_ITEM) return Tile(x, y);
        }
      }
    }
    return nullptr;
  }
};

TEST_F(BoardPlay, DragAlongTheHintSolvesItAndCarsLeaveTenFramesApart) {
  HintOf(5);
  const auto path = Path();
  std::vector<engine::Ref<Object_Car>> cars;  // held: a spent car leaves the board
  for (const Object_TileData* tile : path) cars.emplace_back(CarOn(tile));
  Drag(path);
  EXPECT_EQ(Played(),
            (std::vector<std::string>{"carselect0", "carselect1", "carselect2", "carselect3", "carselect4"}));
  // The release alone judges the chain; the first step in the loop below is end-state frame 0.
  EXPECT_EQ(game->Get_GameState(), GAMESTATE_GAME_END);
  // Cars leave on frames 0, 10, 20, 30, 40 of the end state, in pick order, with fly counts 0 to 4.
  for (int frame = 0; frame <= 50; ++frame) {
    Frames(1);
    for (std::size_t i = 0; i < cars.size(); ++i) {
      const bool gone = cars[i]->Get_CarState() == CARSTATE_FLY;
      // Car 3 must still stand at frame 29 and fly from frame 30 on (3 * 10).
      EXPECT_EQ(gone, frame >= static_cast<int>(i) * 10) << "car " << i << " at end-state frame " << frame;
      if (gone) {
        EXPECT_EQ(cars[i]->Get_FlyOrder(), static_cast<int>(i));
      }
    }
    // The last of the five cars leaves on frame 40 and the state holds for ten frames more, so
    // frame 50 is the first that shows the next state.
    if (frame < 50) {
      EXPECT_EQ(game->Get_GameState(), GAMESTATE_GAME_END) << "frame " << frame;
    }
  }
  EXPECT_EQ(game->Get_GameState(), GAMESTATE_GAME_END_CARFLY);
  EXPECT_EQ(game->Get_EnergyPoint(), 1);
  EXPECT_EQ(game->Get_CarFlyCount(), 0);
  EXPECT_TRUE(game->Get_CarHintVector().empty());
  EXPECT_TRUE(board->Get_PickChain().empty());
  for (const Object_TileData* tile : path) EXPECT_EQ(tile->Get_CarIndex(), INDEX_CAR_NONE);
}

TEST_F(BoardPlay, FlyingCarsSplitWithTheirOrderAndAreRemovedWhenTheirEffectEnds) {
  HintOf(3);
  const auto path = Path();
  Drag(path);
  const std::size_t before = board->Get_CarList().size();
  int frames = 0;
  // The limit of 400 frames ends the loop if a car never goes, and the check after it then fails.
  while (board->Get_CarList().size() > before - 3 && frames < 400) {
    Frames(1);
    ++frames;
  }
  EXPECT_EQ(board->Get_CarList().size(), before - 3) << "flown cars must leave the board";
  const auto played = Played();
  for (const char* split : {"car_split0", "car_split1", "car_split2"}) {
    EXPECT_EQ(std::count(played.begin(), played.end(), split), 1) << split;
  }
  EXPECT_EQ(std::count(played.begin(), played.end(), "car_fly"), 3);
}

TEST_F(BoardPlay, ReversePickIsJudgedReverseAndCarsStillLeaveInPickOrder) {
  HintOf(3, 4);
  auto path = Path();
  // With three cars, equal ends make the hint read the same both ways: kinds 2, 5, 2 reversed are
  // 2, 5, 2, so there would be no reverse to judge.
  if (game->Get_CarHintVector().front() == game->Get_CarHintVector().back())
    GTEST_SKIP() << "palindrome hint";
  std::reverse(path.begin(), path.end());
  const engine::Ref<Object_Car> firstPicked(CarOn(path.front()));
  const engine::Ref<Object_Car> lastPicked(CarOn(path.back()));
  Drag(path);
  EXPECT_EQ(game->Get_GameState(), GAMESTATE_GAME_END_REVERSE);
  Frames(1);
  EXPECT_EQ(firstPicked->Get_CarState(), CARSTATE_FLY);
  EXPECT_NE(lastPicked->Get_CarState(), CARSTATE_FLY);
}

TEST_F(BoardPlay, ExtraCellBeyondTheHintIsRefusedSilently) {
  HintOf(3);
  auto path = Path();
  // A neighbour outside the whole path, so nothing but the hint's length of three can refuse it.
  Object_TileData* extra = FreeNeighbour(path.back(), path);
  ASSERT_NE(extra, nullptr);
  Down(CellOf(path[0]));
  Move(CellOf(path[1]));
  Move(CellOf(path[2]));
  Move(CellOf(extra));
  Frames(1);
  EXPECT_EQ(board->Get_PickChain().size(), 3u);
  EXPECT_FALSE(extra->Get_TouchSwitch());
  EXPECT_EQ(Played().size(), 3u);
  EXPECT_EQ(board->Get_HeadTile(), path[2]);
  // The chain reads at a glance: picked cars white, the head green.
  EXPECT_EQ(CarOn(path[0])->Get_CarSelectedState(), CARSELECTEDSTATE_SELECTED);
  EXPECT_EQ(CarOn(path[2])->Get_CarSelectedState(), CARSELECTEDSTATE_HEAD);
  EXPECT_EQ(path[0]->Get_ColorBlock(), TILEBLOCKCOLOR_SELECTED);
  EXPECT_EQ(path[2]->Get_ColorBlock(), TILEBLOCKCOLOR_HEAD);
  Frames(1);
  EXPECT_TRUE(CarOn(path[0])->Get_WhiteCursor()->isVisible());
  EXPECT_TRUE(CarOn(path[2])->Get_GreenCursor()->isVisible());
  EXPECT_FALSE(CarOn(path[2])->Get_WhiteCursor()->isVisible());
}

TEST_F(BoardPlay, DiagonalJumpAndBackStepsAddNothing) {
  // Five cars leave room in the chain, so each refusal below comes from the cell's position.
  HintOf(5);
  Down(Cell(1, 1));
  Move(Cell(2, 2));  // diagonal
  Move(Cell(3, 1));  // a jump over (2, 1)
  Move(Cell(1, 2));  // a neighbour: joins
  Move(Cell(1, 1));  // back over a picked cell
  Frames(1);
  ASSERT_EQ(board->Get_PickChain().size(), 2u);
  EXPECT_EQ(board->Get_PickChain()[0], Tile(1, 1));
  EXPECT_EQ(board->Get_PickChain()[1], Tile(1, 2));
}

TEST_F(BoardPlay, MissPlaysTheMissSoundOnceAndTheNextDragStartsFresh) {
  HintOf(3);
  const auto path = Path();
  Down(CellOf(path[0]));
  Up(CellOf(path[0]));  // one car of three: a miss
  EXPECT_EQ(game->Get_GameState(), GAMESTATE_GAME_RETRY);
  // Two frames are enough to leave the retry state, and the miss sound must not repeat in them.
  Frames(2);
  EXPECT_EQ(game->Get_GameState(), GAMESTATE_GAME_PLAY);
  const auto played = Played();
  EXPECT_EQ(std::count(played.begin(), played.end(), "carselect_miss"), 1);
  EXPECT_TRUE(board->Get_PickChain().empty());
  EXPECT_EQ(CarOn(path[0])->Get_CarState(), CARSTATE_IDLE) << "a missed car stays";
  Audio().clear();
  Drag(path);
  EXPECT_EQ(Played().front(), "carselect0");
  EXPECT_EQ(game->Get_GameState(), GAMESTATE_GAME_END);
}

TEST_F(BoardPlay, ItemCarIsPickedAloneAndGivesItsItem) {
  Object_TileData* item = BoardWithItemCar();
  ASSERT_NE(item, nullptr) << "no seed dealt an item car";
  const engine::Ref<Object_Car> car(CarOn(item));
  const int kind = car->Get_ItemKind();
  EXPECT_TRUE(kind >= ITEMMODE_ASSISTBOT && kind <= ITEMMODE_TIMESLOW);
  EXPECT_NE(kind, ITEMMODE_RECOVER) << "the recover item only comes with one battery point left";
  Object_TileData* next = FreeNeighbour(item, {item});
  Down(CellOf(item));
  Move(CellOf(next));
  Frames(1);
  // The hint length is 2, so there was room for a second car; the item car alone stops the chain.
  EXPECT_EQ(board->Get_PickChain().size(), 1u) << "a chain started on the item car never grows";
  Up(CellOf(next));
  EXPECT_EQ(game->Get_GameState(), GAMESTATE_GAME_END_ITEM);
  Frames(1);
  EXPECT_EQ(car->Get_CarState(), CARSTATE_FLY);
  EXPECT_EQ(game->Get_ItemMode(), kind);
  Frames(10);
  EXPECT_EQ(game->Get_GameState(), GAMESTATE_GAME_END_RESULT_GETITEM);
  EXPECT_EQ(game->Get_ItemMode(), kind) << "nothing else flew to wipe the item";
}

TEST_F(BoardPlay, EdgeTouchPicksBothCellsOnlyWhenTheHintHasRoom) {
  // On the edge between two cells a touch hits both; a one-car hint takes only
  // the first, and the refused car must stay on the board.
  HintOf(1);
  // A fraction of 1.0 puts the point at world x (1 + 1) * 180 = 360, the line both cells share.
  Down(Cell(1, 2, 1.0f, 0.5f));  // the edge of (1, 2) and (2, 2)
  Up(Cell(1, 2, 1.0f, 0.5f));
  ASSERT_EQ(board->Get_PickChain().size(), 1u);
  EXPECT_EQ(board->Get_PickChain()[0], Tile(1, 2));
  EXPECT_FALSE(Tile(2, 2)->Get_TouchSwitch());
  const engine::Ref<Object_Car> neighbour(CarOn(Tile(2, 2)));
  // Long enough for the end state to run out and for a wrongly marked neighbour to leave with the
  // picked car.
  Frames(30);
  EXPECT_EQ(neighbour->Get_CarState(), CARSTATE_IDLE);
  EXPECT_NE(Tile(2, 2)->Get_CarIndex(), INDEX_CAR_NONE);

  HintOf(3);
  Down(Cell(1, 2, 1.0f, 0.5f));
  Frames(1);
  ASSERT_EQ(board->Get_PickChain().size(), 2u);
  EXPECT_EQ(board->Get_PickChain()[1], Tile(2, 2));
  EXPECT_EQ(board->Get_HeadTile(), Tile(2, 2));
  EXPECT_EQ(Played(), (std::vector<std::string>{"carselect0", "carselect1"}));
}

TEST_F(BoardPlay, CornerTouchKeepsTheChainOfNeighbours) {
  HintOf(5);
  // World point (360, 330), shared by (1, 1), (2, 1), (1, 2) and (2, 2).
  Down(Cell(1, 1, 1.0f, 1.0f));  // the corner of four cells
  Frames(1);
  const auto& chain = board->Get_PickChain();
  // How many of the four join is left open; what counts is that no link is diagonal, as (1, 1) to
  // (2, 2) would be.
  ASSERT_GE(chain.size(), 2u);
  for (std::size_t i = 1; i < chain.size(); ++i) EXPECT_TRUE(chain[i - 1]->Is_Neighbour(chain[i]));
}

TEST_F(BoardPlay, TimeoutShowsTheSolutionForSixtyFramesThenDealsANewHint) {
  HintOf(3);
  const auto path = Path();
  Down(CellOf(path[0]));  // a drag in progress when time runs out
  Frames(1);
  game->Set_GameState(GAMESTATE_GAME_DAMAGE);
  for (int frame = 0; frame < 60; ++frame) {
    Frames(1);
    // The clue shows after steps 0 to 58; step 59, the sixtieth, hides it and moves the state on,
    // which is checked after the loop.
    if (frame < 59) {
      for (const Object_TileData* tile : path) EXPECT_TRUE(CarOn(tile)->Get_ShowClueCursor()) << frame;
      EXPECT_EQ(game->Get_GameState(), GAMESTATE_GAME_DAMAGE);
    }
  }
  EXPECT_EQ(game->Get_GameState(), GAMESTATE_GAME_READY);
  for (const Object_TileData* tile : path) EXPECT_FALSE(CarOn(tile)->Get_ShowClueCursor());
  EXPECT_TRUE(board->Get_PickChain().empty());
  EXPECT_FALSE(path[0]->Get_TouchSwitch());
  // One frame is enough because the board is still full and nothing has to be dealt.
  Frames(1);
  EXPECT_EQ(game->Get_GameState(), GAMESTATE_GAME_PLAY) << "same cars, a new hint";
}

TEST_F(BoardPlay, ClueCursorShrinksInOnceAndResetsWhenHidden) {
  HintOf(2);
  Object_Car* car = CarOn(Path()[0]);
  car->Set_ShowClueCursor(true);
  Frames(6);
  const float shrunk = car->Get_BlueCursor()->scaleX();
  EXPECT_LT(shrunk, 1.5f);
  car->Set_ShowClueCursor(true);  // already shown: no second shrink from 1.5
  Frames(1);
  // A restart would put the scale back near 1.5; equal is allowed in case the shrink has already
  // ended.
  EXPECT_LE(car->Get_BlueCursor()->scaleX(), shrunk);
  car->Set_ShowClueCursor(false);
  EXPECT_FLOAT_EQ(car->Get_BlueCursor()->scaleX(), 1.5f);
  EXPECT_FALSE(car->Get_BlueCursor()->isVisible());
}

TEST_F(BoardPlay, FinisherClearsTheBoardDealsAgainAndTakesTapsOnRestingCarsOnly) {
  HintOf(2);
  game->Set_GameState(GAMESTATE_FINISH_TEXT);
  Frames(1);
  for (int y = 0; y < 5; ++y) {
    // The grid lets go of the cars in the first frame while the car list keeps them until they
    // have driven out, hence no car at a cell but 20 in the list.
    for (int x = 0; x < 4; ++x) EXPECT_EQ(board->Get_CarData(x, y), nullptr);
  }
  EXPECT_EQ(board->Get_CarList().size(), 20u) << "the pieces drive out before they go";
  Frames(40);
  EXPECT_TRUE(board->Get_CarList().empty());

  game->Set_GameState(GAMESTATE_FINISH_READY);
  Frames(1);  // deals a full board
  EXPECT_EQ(board->Get_CarList().size(), 20u);
  EXPECT_FALSE(board->Get_FinishReady());
  Frames(1);
  EXPECT_TRUE(board->Get_FinishReady());
  // The board already reports itself ready here, so it is the car's sliding that makes this tap
  // count for nothing.
  Down(Cell(0, 0));  // still sliding in
  Up(Cell(0, 0));
  EXPECT_NE(board->Get_CarData(0, 0), nullptr);
  EXPECT_EQ(game->Get_FinishPowerPoint(), 0);
  Frames(30);
  const engine::Ref<Object_Car> car(board->Get_CarData(0, 0));
  ASSERT_EQ(car->Get_CarState(), CARSTATE_IDLE);
  Down(Cell(0, 0));
  Up(Cell(0, 0));
  EXPECT_EQ(car->Get_CarState(), CARSTATE_FLY);
  EXPECT_EQ(board->Get_CarData(0, 0), nullptr);
  EXPECT_EQ(game->Get_FinishPowerPoint(), 1);
}

TEST_F(BoardPlay, ChangeCarTurnsEveryOrdinaryCarIntoOneKindButNeverTheItemCar) {
  Object_TileData* item = BoardWithItemCar();
  ASSERT_NE(item, nullptr);
  game->Set_ChangeCar(true);
  Frames(1);
  EXPECT_FALSE(game->Get_ChangeCar());
  EXPECT_EQ(item->Get_CarIndex(), INDEX_CAR_ITEM);
  EXPECT_EQ(CarOn(item)->Get_CarIndex(), INDEX_CAR_ITEM);
  std::set<Index_Car> kinds;
  for (int y = 0; y < 5; ++y) {
    for (int x = 0; x < 4; ++x) {
      if (Tile(x, y) == item) continue;
      kinds.insert(Tile(x, y)->Get_CarIndex());
      EXPECT_EQ(board->Get_CarData(x, y)->Get_CarIndex(), Tile(x, y)->Get_CarIndex());
    }
  }
  // The other 19 cells must agree on one kind; which one it is does not matter here.
  EXPECT_EQ(kinds.size(), 1u);
  EXPECT_EQ(game->Get_FlashDelay(), 5) << "the white flash";
  const auto played = Played();
  EXPECT_EQ(std::count(played.begin(), played.end(), "item_change"), 1);
}

TEST_F(BoardPlay, DemonstrationSwitchSolvesEveryHintByItself) {
  // Set before the battle is built: Build leaves this switch alone, so it holds from the first
  // hint on.
  Property_Global::Get()->Set_Autoplay(true);
  HintOf(4);
  Frames(1);
  EXPECT_EQ(game->Get_GameState(), GAMESTATE_GAME_END);
  // Four cars leave on frames 0, 10, 20 and 30 and the state closes on 40, so 60 frames cover it.
  Frames(60);
  EXPECT_EQ(game->Get_EnergyPoint(), 1);
}

TEST_F(BoardPlay, BadTouchesPickNothingAndChangeNothing) {
  HintOf(3);
  const auto path = Path();
  Move(CellOf(path[1]));  // a move with no touch down
  Up(CellOf(path[1]));
  // World y 40 lies under the board's origin at 120, which makes it -80 on the board.
  Down({360, 40});  // below the board
  Move(CellOf(path[0]));
  Up({5000, -5000});  // released far away
  Frames(1);
  EXPECT_TRUE(board->Get_PickChain().empty());
  EXPECT_EQ(game->Get_GameState(), GAMESTATE_GAME_PLAY);
  // NONE and not RELEASED, because no drag ever began.
  EXPECT_EQ(game->Get_GameTouchState(), GAMETOUCHSTATE_NONE);
  EXPECT_TRUE(Played().empty());

  // A second finger while one is down goes nowhere.
  Down(CellOf(path[0]));
  Down(CellOf(path[2]));
  Frames(1);
  ASSERT_EQ(board->Get_PickChain().size(), 1u);
  EXPECT_EQ(board->Get_PickChain()[0], path[0]);
}

TEST_F(BoardPlay, AnyTouchWhileTheMonsterHasNoHitPointsCancelsTheDrag) {
  HintOf(3);
  const auto path = Path();
  Down(CellOf(path[0]));
  Frames(1);
  game->Set_MonsterDamage(1000);
  // The right next cell of the hint, which would otherwise join; the move itself cancels the drag,
  // with no frame in between.
  Move(CellOf(path[1]));
  EXPECT_TRUE(board->Get_PickChain().empty());
  EXPECT_EQ(game->Get_GameTouchState(), GAMETOUCHSTATE_RELEASED);
}

}  // namespace
