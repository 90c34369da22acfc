// The puzzle board; see Object_TileMap.h.
#include "object/Object_TileMap.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "base/Game_Trace.h"
#include "property/Property_Game.h"
#include "property/Property_Global.h"
#include "property/Property_User.h"
#include "sound/Sound_Play.h"
#include "table/Table_Game.h"

namespace {

// Frames between two picked cars leaving the board.
constexpr int kCarOutFrames = 10;
// White flash frames of the change-car item.
constexpr int kChangeCarFlash = 5;
// The longest hint the stage data asks for; a longer walk could find no room.
constexpr int kMaxHintLength = 5;
// Odds of an item car: 1 in 30 in act 3, 1 in 50 elsewhere.
constexpr long kItemOddsLastAct = 30;
constexpr long kItemOddsOtherActs = 50;
constexpr int kLastAct = 3;

// Indexed by the length of the chain before the pick: the first car plays SFX_CARSELECT0, the
// fifth SFX_CARSELECT4, and from the sixth on a pick is silent.
constexpr std::array<INDEX_SFXSOUND, 5> kPickSounds = {SFX_CARSELECT0, SFX_CARSELECT1, SFX_CARSELECT2,
                                                       SFX_CARSELECT3, SFX_CARSELECT4};

// The tutorial's first hints: on entering with `from` the hint is these cells and the step becomes `to`.
struct TutorialHint {
  TutorialStep from;
  TutorialStep to;
  std::vector<std::array<int, 2>> cells;  // (column, row)
};

// A function-local static, so the table is built on the first call and then shared. Get_CarHint()
// uses the first row whose `from` equals the current step.
const std::vector<TutorialHint>& TutorialHints() {
  static const std::vector<TutorialHint> hints = {
      {TUTORIALSTEP_NONE, TUTORIALSTEP_FIRSTHINT, {{0, 3}, {1, 3}}},
      {TUTORIALSTEP_FIRSTTOUCH, TUTORIALSTEP_SECONDHINT, {{3, 4}, {3, 3}, {3, 2}}},
      {TUTORIALSTEP_SECONDHINT, TUTORIALSTEP_THIRDHINT, {{2, 1}, {3, 1}, {3, 0}}},
  };
  return hints;
}

bool IsTutorialStage() {
  return Property_User::Get()->Get_IsTutorialStage();
}

}  // namespace

Object_TileMap* Object_TileMap::create(const std::vector<Index_Car>& garage, engine::Size mapSize,
                                       engine::Size cellSize) {
  return engine::autoreleased<Object_TileMap>(garage, mapSize, cellSize);
}

// Builds the fixed part of the board: the cells, their links and an empty car slot per cell. Cars
// come later, from Refill() or Add_Car().
Object_TileMap::Object_TileMap(const std::vector<Index_Car>& garage, engine::Size mapSize,
                               engine::Size cellSize)
    : m_nMapWidth(static_cast<int>(mapSize.width)),
      m_nMapHeight(static_cast<int>(mapSize.height)),
      m_CellSize(cellSize),
      m_CarGarage(garage) {
  m_nObjectType = 3;
  // Cells are numbered row by row from the bottom: on a board 6 wide, the cell at column 2, row 1
  // gets 1 * 6 + 2 = 8.
  int index = 0;
  for (int y = 0; y < m_nMapHeight; ++y) {
    m_TileGrid.emplace_back();
    m_CarGrid.emplace_back();
    for (int x = 0; x < m_nMapWidth; ++x) {
      Object_TileData* tile =
          Object_TileData::create(index++, {static_cast<float>(x), static_cast<float>(y)}, cellSize);
      m_TileGrid.back().push_back(tile);
      addChild(tile);
      // m_CarGrid has the same shape as m_TileGrid, so one (x, y) finds both the cell and its car;
      // null means no car stands there.
      m_CarGrid.back().push_back(nullptr);
    }
  }
  // The links need a second pass, because the right and upper neighbours of a cell do not exist
  // yet while it is being made.
  for (int y = 0; y < m_nMapHeight; ++y) {
    for (int x = 0; x < m_nMapWidth; ++x) {
      for (TileDataSide side : {TILEDATASIDE_LEFT, TILEDATASIDE_RIGHT, TILEDATASIDE_UP, TILEDATASIDE_DOWN}) {
        Get_TileData(x, y)->Set_TileDataSide(side, Get_SideTileData(x, y, side));
      }
    }
  }
}

// --- the grid ---

Object_TileData* Object_TileMap::Get_TileData(int x, int y) const {
  // A point off the board gives null rather than a bad index; Move_Car() counts on this when it
  // asks for the column past the last one.
  if (x < 0 || y < 0 || x >= m_nMapWidth || y >= m_nMapHeight) return nullptr;
  return m_TileGrid[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
}

Object_Car* Object_TileMap::Get_CarData(int x, int y) const {
  if (x < 0 || y < 0 || x >= m_nMapWidth || y >= m_nMapHeight) return nullptr;
  return m_CarGrid[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
}

// Looks at the car slot, not at the kind stored in the cell. A point off the board counts as empty
// too, so callers keep x and y in range.
bool Object_TileMap::Check_EmptyCarSpace(int x, int y) const {
  return Get_CarData(x, y) == nullptr;
}

Object_TileData* Object_TileMap::Get_SideTileData(int x, int y, TileDataSide side) const {
  switch (side) {
    case TILEDATASIDE_LEFT:
      return x == 0 ? nullptr : Get_TileData(x - 1, y);
    case TILEDATASIDE_RIGHT:
      return x == m_nMapWidth - 1 ? nullptr : Get_TileData(x + 1, y);
    case TILEDATASIDE_UP:
      return y == m_nMapHeight - 1 ? nullptr : Get_TileData(x, y + 1);
    case TILEDATASIDE_DOWN:
      return y == 0 ? nullptr : Get_TileData(x, y - 1);
  }
  return nullptr;
}

// Puts a new car on the cell at once and records it in three places that must agree: the cell's
// kind, the grid slot, and m_CarList, which drives its updates. The old slot is overwritten, so
// call it for an empty cell.
void Object_TileMap::Add_Car(int x, int y) {
  Object_TileData* tile = Get_TileData(x, y);
  if (!tile || m_CarGarage.empty()) return;
  Property_Game* game = Property_Game::Get();
  const int pick = Table_Random::Get_RandomInt(0, static_cast<int>(m_CarGarage.size()) - 1);
  Index_Car kind = m_CarGarage[static_cast<std::size_t>(pick)];
  // One item car at a time, counting one still flying away.
  const bool itemOnBoard = std::any_of(m_CarList.begin(), m_CarList.end(), [](const Object_Car* car) {
    return car->Get_CarIndex() == INDEX_CAR_ITEM;
  });
  // No item car appears in the tutorial, beside another one, or on the finisher's tapping board.
  // When it does appear it replaces the kind drawn from the garage.
  if (!IsTutorialStage() && !itemOnBoard && game->Get_GameState() != GAMESTATE_FINISH_READY) {
    const long odds = game->Get_ActNum() == kLastAct ? kItemOddsLastAct : kItemOddsOtherActs;
    if (lrand48() % odds == 0) {
      kind = INDEX_CAR_ITEM;
      game->Set_SpecialCarReady(false);
    }
  }
  Object_Car* car = Object_Car::create(kind, tile->position());
  car->Set_TileIndex(tile->Get_Index());
  tile->Set_CarIndex(kind);
  addChild(car);
  // The list outlives the slot: a car that leaves the board loses its slot at once but stays
  // listed, and updated, until it is dead.
  m_CarList.push_back(car);
  Slot(x, y) = car;
}

// Hands the car to the next column if that cell has no kind. The grid changes at once while the
// piece gets the new point and CARSTATE_MOVE, so the board's records run ahead of the picture.
void Object_TileMap::Move_Car(int x, int y) {
  Object_TileData* from = Get_TileData(x, y);
  Object_TileData* to = Get_TileData(x + 1, y);
  if (!from || !to || to->Get_CarIndex() != INDEX_CAR_NONE) return;
  to->Set_CarIndex(from->Get_CarIndex());
  from->Set_CarIndex(INDEX_CAR_NONE);
  Object_Car* car = Slot(x, y);
  Slot(x + 1, y) = car;
  Slot(x, y) = nullptr;
  // The cells and slots are already consistent here; only the piece itself still has to be told.
  if (!car) return;
  car->Set_TilePoint(to->position());
  car->Set_State(CARSTATE_MOVE);
  car->Set_TileIndex(to->Get_Index());
}

// One pass of the refill: cars enter at column 0 and slide towards the last column. `allKinds`
// reports that each cell has a kind, `allIdle` that each slot holds a car at rest. On an empty row
// 4 wide, pass 1 adds a car, pass 2 slides it to column 3, pass 3 adds the next, and pass 7 fills
// the row.
void Object_TileMap::Refill(bool* allKinds, bool* allIdle) {
  *allKinds = true;
  *allIdle = true;
  for (int y = 0; y < m_nMapHeight; ++y) {
    // Ascending order lets a car go all the way in one pass: moved from 0 to 1, it is met again at
    // x = 1 and moved on until the next cell is taken.
    for (int x = 0; x < m_nMapWidth; ++x) {
      // Read before Add_Car(), so a car added in this pass stays in column 0 until the next one.
      const bool empty = Check_EmptyCarSpace(x, y);
      if (x == 0 && Get_TileData(x, y)->Get_CarIndex() == INDEX_CAR_NONE && empty) Add_Car(0, y);
      if (x != m_nMapWidth - 1 && !empty) Move_Car(x, y);
      // Checked after the move, so a cell that has just given its car away counts as empty and
      // keeps the refill going.
      if (Get_TileData(x, y)->Get_CarIndex() == INDEX_CAR_NONE) *allKinds = false;
      const Object_Car* car = Get_CarData(x, y);
      if (!car || car->Get_CarState() != CARSTATE_IDLE) *allIdle = false;
    }
  }
}

// The same test as Refill()'s `allIdle`, but without adding or moving a car.
bool Object_TileMap::Get_BoardAtRest() const {
  for (int y = 0; y < m_nMapHeight; ++y) {
    for (int x = 0; x < m_nMapWidth; ++x) {
      const Object_Car* car = Get_CarData(x, y);
      if (!car || car->Get_CarState() != CARSTATE_IDLE) return false;
    }
  }
  return true;
}

// Picks a random chain of neighbouring cells, keeps it in m_HintPath for the clue cursors and
// autoplay, and returns the kinds on it. Call it on a full board: the draws repeat until they hit
// a cell without the item car, and an empty cell would be accepted as part of the hint.
std::vector<Index_Car> Object_TileMap::Get_CarHint(int length) {
  length = std::clamp(length, 1, kMaxHintLength);
  const auto isItem = [](const Object_TileData* tile) { return tile->Get_CarIndex() == INDEX_CAR_ITEM; };
  Object_TileData* start = nullptr;
  do {
    const int y = Table_Random::Get_RandomInt(0, m_nMapHeight - 1);
    const int x = Table_Random::Get_RandomInt(0, m_nMapWidth - 1);
    start = Get_TileData(x, y);
  } while (isItem(start));

  // A random walk that steps back when it meets itself, so the path never
  // repeats a cell and never loses its start.
  std::vector<Object_TileData*> path{start};
  // Path size plus `remaining` stays length + 1. For length 3 it goes 1 + 3, 2 + 2, 3 + 1 and
  // stops; a step back from 2 + 2 returns to 1 + 3.
  int remaining = length;
  while (remaining != 1) {
    Object_TileData* next = nullptr;
    do {
      // Draws again at the board's edge and beside the item car, which can never be part of a hint
      // since it is picked alone.
      next = path.back()->Get_TileDataSide(static_cast<TileDataSide>(Table_Random::Get_RandomInt(0, 3)));
    } while (!next || isItem(next));
    if (std::find(path.begin(), path.end(), next) != path.end()) {
      path.pop_back();
      ++remaining;
    } else {
      path.push_back(next);
      --remaining;
    }
  }

  // The random walk is thrown away when a tutorial row matches, and the hint then has the row's
  // length, not the one asked for. On other steps the walk stands.
  if (IsTutorialStage()) {
    Property_Game* game = Property_Game::Get();
    for (const TutorialHint& hint : TutorialHints()) {
      if (hint.from != game->Get_TutorialStep()) continue;
      // The tutorial's own cells become the hint path, so its clue cursors point at what it asks for.
      path.clear();
      for (const auto& cell : hint.cells) path.push_back(Get_TileData(cell[0], cell[1]));
      game->Set_TutorialStepOn(hint.from, hint.to);
      break;
    }
  }

  m_HintPath = path;
  std::vector<Index_Car> cars;
  // The kinds are read from the final path, so they also fit the cells the tutorial put in.
  for (const Object_TileData* tile : path) cars.push_back(tile->Get_CarIndex());
  return cars;
}

// Drops the drag without judging it: unlike OnTouchEndEvent(), it does not call
// Set_GameEndCheck(). The cars stay where they are; just the latch, the chain and the marks go.
void Object_TileMap::Set_UncheckAllSelected() {
  m_bTouchLatch = false;
  Property_Game* game = Property_Game::Get();
  if (game->Get_GameTouchState() == GAMETOUCHSTATE_TOUCHING) {
    game->Set_GameTouchState(GAMETOUCHSTATE_RELEASED);
    m_pHeadTile = nullptr;
  }
  m_PickChain.clear();
  for (int y = 0; y < m_nMapHeight; ++y) {
    for (int x = 0; x < m_nMapWidth; ++x) {
      if (Object_Car* car = Get_CarData(x, y)) car->Set_SelectedState(CARSELECTEDSTATE_NONE);
      Object_TileData* tile = Get_TileData(x, y);
      tile->Set_ColorBlock(TILEBLOCKCOLOR_NONE);
      tile->Set_TouchSwitch(false);
    }
  }
}

// --- touches ---

bool Object_TileMap::Is_FinisherIntro(GameState state) {
  return state == GAMESTATE_FINISH_TEXT || state == GAMESTATE_FINISH_INTRO;
}

// Makes an accepted cell the new head and the end of the chain. The sound comes first because it
// is chosen by the chain's length before this pick.
void Object_TileMap::Pick(Object_TileData* tile) {
  if (m_PickChain.size() < kPickSounds.size()) Play_SFX(kPickSounds[m_PickChain.size()]);
  m_pHeadTile = tile;
  m_PickChain.push_back(tile);
}

// A touch means two things: in GAMESTATE_FINISH_READY it taps cars away one by one, and in
// GAMESTATE_GAME_PLAY it starts a drag. In other states it picks nothing.
void Object_TileMap::OnTouchStartEvent(engine::Vec2 point) {
  Property_Game* game = Property_Game::Get();
  const GameState state = game->Get_GameState();
  if (Is_FinisherIntro(state)) return;
  if (state == GAMESTATE_FINISH_READY) {
    // The flag is down in the frame that fills the board, so taps count from the next update on.
    if (!m_bFinishReady) return;
    for (int y = 0; y < m_nMapHeight; ++y) {
      for (int x = 0; x < m_nMapWidth; ++x) {
        const Object_Car* car = Get_CarData(x, y);
        if (Get_TileData(x, y)->Get_Contains(point) && car && car->Get_CarState() == CARSTATE_IDLE)
          Tap_Car(x, y);
      }
    }
    return;
  }
  // With the monster's HP gone there is nothing left to hit, so a drag under way is dropped
  // instead of judged.
  if (game->Get_MonsterHPZero()) {
    Set_UncheckAllSelected();
    return;
  }
  if (state != GAMESTATE_GAME_PLAY || m_bTouchLatch) return;  // a second finger is ignored
  m_bTouchLatch = true;
  // A touch on the edge between cells picks each cell it lies on, as long as
  // they still make a chain of neighbours and the chain did not start on the item car.
  for (int y = 0; y < m_nMapHeight; ++y) {
    for (int x = 0; x < m_nMapWidth; ++x) {
      Object_TileData* tile = Get_TileData(x, y);
      if (!tile->Get_Contains(point)) continue;
      // The head moves during this scan, so the order matters. A touch on the corner shared by
      // (0,0), (1,0), (0,1) and (1,1) can chain (0,0), (1,0), then (1,1); (0,1) is passed over
      // because it is not next to (1,0).
      if (!m_PickChain.empty() &&
          (m_PickChain.front()->Get_CarIndex() == INDEX_CAR_ITEM || !m_pHeadTile->Is_Neighbour(tile))) {
        continue;
      }
      // The cell offers its car to the battle, which may refuse it; the touch switch tells the
      // outcome, and a refused cell stays out of the chain.
      tile->OnTouchStartEvent(point);
      if (tile->Get_TouchSwitch()) Pick(tile);
    }
  }
}

// Shared gate of the move and end events. It is more than a test: when the monster's HP is zero it
// also drops the drag, so that release is never judged.
bool Object_TileMap::Is_DragTouch() {
  const GameState state = Property_Game::Get()->Get_GameState();
  if (Is_FinisherIntro(state) || state == GAMESTATE_FINISH_READY) return false;
  if (Property_Game::Get()->Get_MonsterHPZero()) {
    Set_UncheckAllSelected();
    return false;
  }
  return state == GAMESTATE_GAME_PLAY;
}

void Object_TileMap::OnTouchMoveEvent(engine::Vec2 point) {
  if (!Is_DragTouch() || !m_pHeadTile) return;
  if (m_PickChain.front()->Get_CarIndex() == INDEX_CAR_ITEM) return;  // the item car is picked alone
  for (int y = 0; y < m_nMapHeight; ++y) {
    for (int x = 0; x < m_nMapWidth; ++x) {
      Object_TileData* tile = Get_TileData(x, y);
      // Cells already in the chain are skipped, so dragging back over them neither undoes nor
      // repeats a pick. A diagonal step waits until the finger crosses a cell beside the head.
      if (!tile->Get_Contains(point) || tile->Get_TouchSwitch() || !m_pHeadTile->Is_Neighbour(tile)) continue;
      tile->OnTouchMoveEvent(point);
      if (tile->Get_TouchSwitch()) Pick(tile);
    }
  }
}

void Object_TileMap::OnTouchEndEvent(engine::Vec2) {
  if (!Is_DragTouch()) return;
  Property_Game* game = Property_Game::Get();
  // Lowered before the touch state is checked, so a touch that picked nothing still frees the
  // board for the next one.
  m_bTouchLatch = false;
  if (game->Get_GameTouchState() != GAMETOUCHSTATE_TOUCHING) return;
  game->Set_GameTouchState(GAMETOUCHSTATE_RELEASED);
  game->Set_GameEndCheck();
  m_pHeadTile = nullptr;  // the chain stays for the cars to leave
}

void Object_TileMap::OnTouchCancelEvent() {
  // The latch is up only while a drag is being made: a released (judged)
  // drag's chain belongs to the cars that leave and is not touched here.
  if (!m_bTouchLatch) return;
  Set_UncheckAllSelected();
  Property_Game* game = Property_Game::Get();
  // Outside play the board's own marks are cleared but the battle's selection is left alone.
  if (game->Get_GameState() == GAMESTATE_GAME_PLAY) game->Set_CancelGameSelect();
}

// --- frames ---

void Object_TileMap::Update_Orvo() {
  Property_Game* game = Property_Game::Get();
  switch (game->Get_GameState()) {
    case GAMESTATE_GAME_READY:
      Update_TileMap_GameReady();
      break;
    case GAMESTATE_GAME_PLAY:
      Update_TileMap_GamePlay();
      break;
    case GAMESTATE_GAME_END:
    case GAMESTATE_GAME_END_REVERSE:
    case GAMESTATE_GAME_END_ITEM:
      Update_TileMap_GameEnd();
      break;
    case GAMESTATE_GAME_RETRY:
      Update_TileMap_GameRetry();
      break;
    case GAMESTATE_GAME_DAMAGE:
      Update_TileMap_GameDamage();
      break;
    // The handler names run one step behind the states: GAMESTATE_FINISH_TEXT clears the board
    // through Update_TileMap_FinishReady(), and GAMESTATE_FINISH_READY runs the tapping through
    // Update_TileMap_FinishGame().
    case GAMESTATE_FINISH_TEXT:
      Update_TileMap_FinishReady();
      break;
    case GAMESTATE_FINISH_READY:
      Update_TileMap_FinishGame();
      break;
    case GAMESTATE_FAIL:
      Update_TileMap_GameFail();
      break;
    default:
      break;
  }

  if (game->Get_ChangeCar() && !m_CarGarage.empty()) {
    Play_SFX(SFX_ITEM_CHANGE);
    game->Set_FlashDelay(kChangeCarFlash);
    // Drawn once, outside the loops, so all the cars turn into the same kind. Empty cells and the
    // item car keep what they have.
    const int pick = Table_Random::Get_RandomInt(0, static_cast<int>(m_CarGarage.size()) - 1);
    const Index_Car kind = m_CarGarage[static_cast<std::size_t>(pick)];
    for (int y = 0; y < m_nMapHeight; ++y) {
      for (int x = 0; x < m_nMapWidth; ++x) {
        Object_TileData* tile = Get_TileData(x, y);
        if (tile->Get_CarIndex() == INDEX_CAR_NONE || tile->Get_CarIndex() == INDEX_CAR_ITEM) continue;
        tile->Set_CarIndex(kind);
        if (Object_Car* car = Get_CarData(x, y)) car->Set_ChangeCar(kind);
      }
    }
  }
  // Cleared whether or not it was used, so a request is served at most once and does not wait for
  // a later frame.
  game->Set_ChangeCar(false);
  Update_Car();
}

// Updates each piece in m_CarList, including those flying away that no longer have a slot. The
// sweep clears the list but not the grid, so a car's slot must be null before it is dead; the
// handlers that send cars off do both in one go.
void Object_TileMap::Update_Car() {
  for (Object_Car* car : m_CarList) car->Update_Orvo();
  // Sweep after the walk, so no piece is skipped or visited after it is gone.
  auto dead = std::stable_partition(m_CarList.begin(), m_CarList.end(),
                                    [](Object_Car* car) { return !car->Get_Dead(); });
  for (auto it = dead; it != m_CarList.end(); ++it) (*it)->removeFromParent();
  m_CarList.erase(dead, m_CarList.end());
  // The gaps start to fill while the attack text is up. The flags are not needed here:
  // GAMESTATE_GAME_READY checks the board again before it gives a hint.
  if (Property_Game::Get()->Get_GameState() == GAMESTATE_ATTACKTEXT) {
    bool allKinds = false, allIdle = false;
    Refill(&allKinds, &allIdle);
  }
}

// Runs each frame until the board is full and at rest, then draws the hint and hands it to the
// battle.
void Object_TileMap::Update_TileMap_GameReady() {
  Property_Game* game = Property_Game::Get();
  // Winds the damage countdown up again after it ran to 0. Otherwise the next damage state would
  // end in its first update, without showing the clue cursors.
  if (m_nDamageDelay == 0) m_nDamageDelay = Property_Global::Get()->Get_DamageDelay();
  if (!isVisible()) setVisible(true);
  bool allKinds = false, allIdle = false;
  Refill(&allKinds, &allIdle);
  Set_UncheckAllSelected();
  // Both are needed: a sliding car already gives its new cell a kind, so the board can look full
  // while pieces are still moving.
  if (!allKinds || !allIdle) return;

  // The fallback when the stage has no table row: the length of the previous hint is kept.
  int length = game->Get_HintLength();
  if (const Table_StageInfo* stage =
          Table_Game::Get()->Get_StageTable()->Get_TableStageInfo(game->Get_ActNum(), game->Get_StageNum())) {
    length = Table_Random::Get_RandomInt(stage->Get_HintMin(), stage->Get_HintMax());
  }
  game->Set_HintLength(length);
  const std::vector<Index_Car> hint = Get_CarHint(length);
  game->Set_GameTouchState(GAMETOUCHSTATE_NONE);
  // Must follow Get_CarHint(), because the trace reads the path that call stored in m_HintPath.
  if (Game_Trace::Is_On()) Trace_Hint();
  game->Set_Hint(hint);
}

void Object_TileMap::Trace_Hint() const {
  std::vector<Game_Trace::Cell> cells;
  std::vector<Index_Car> cars;
  for (const Object_TileData* tile : m_HintPath) {
    const engine::Vec2 point = tile->Get_Point();
    cells.push_back({static_cast<int>(point.x), static_cast<int>(point.y)});
    cars.push_back(tile->Get_CarIndex());
  }
  // Indexed as kinds[row][column], with row 0 first, like the grid.
  std::vector<std::vector<Index_Car>> kinds(static_cast<std::size_t>(m_nMapHeight));
  for (int y = 0; y < m_nMapHeight; ++y) {
    for (int x = 0; x < m_nMapWidth; ++x)
      kinds[static_cast<std::size_t>(y)].push_back(Get_TileData(x, y)->Get_CarIndex());
  }
  Game_Trace::Trace_Hint(cells, cars, kinds);
}

void Object_TileMap::Update_TileMap_GamePlay() {
  Property_Game* game = Property_Game::Get();
  if (Property_Global::Get()->Get_Autoplay()) {
    if (game->Get_MonsterHPZero()) {
      Set_UncheckAllSelected();
      return;
    }
    // Autoplay picks the whole hint in one frame, without touch events. The touch switch has to be
    // set as well, since Update_TileMap_GameEnd() sends away only cells that have it.
    for (Object_TileData* tile : m_HintPath) {
      m_PickChain.push_back(tile);
      tile->Set_TouchSwitch(true);
      game->Set_GameSelect(tile->Get_CarIndex());
    }
    game->Set_GameEndCheck();
  }
  if (!m_pHeadTile) return;
  // The marks are renewed each frame: the whole chain first, then the head over its own entry. In
  // the other order the head would look like any other picked cell, and the former head drops back
  // to selected by itself.
  for (Object_TileData* tile : m_PickChain) {
    tile->Set_ColorBlock(TILEBLOCKCOLOR_SELECTED);
    const engine::Vec2 p = tile->Get_Point();
    if (Object_Car* car = Get_CarData(static_cast<int>(p.x), static_cast<int>(p.y))) {
      car->Set_SelectedState(CARSELECTEDSTATE_SELECTED);
    }
  }
  m_pHeadTile->Set_ColorBlock(TILEBLOCKCOLOR_HEAD);
  const engine::Vec2 head = m_pHeadTile->Get_Point();
  if (Object_Car* car = Get_CarData(static_cast<int>(head.x), static_cast<int>(head.y))) {
    car->Set_SelectedState(CARSELECTEDSTATE_HEAD);
  }
}

// Sends the picked cars off one at a time, kCarOutFrames apart, then reports the end. Three cars
// starting from a delay of 0 leave in updates 1, 11 and 21, and Set_CarOutEnd() comes in update
// 31.
void Object_TileMap::Update_TileMap_GameEnd() {
  Property_Game* game = Property_Game::Get();
  if (--m_nCarOutDelay > 0) return;
  for (Object_TileData* tile : m_PickChain) {
    tile->Set_ColorBlock(TILEBLOCKCOLOR_NONE);
    if (!tile->Get_TouchSwitch()) continue;  // already gone
    tile->Set_TouchSwitch(false);
    tile->Set_CarIndex(INDEX_CAR_NONE);
    const engine::Vec2 p = tile->Get_Point();
    const int x = static_cast<int>(p.x), y = static_cast<int>(p.y);
    if (Object_Car* car = Get_CarData(x, y)) {
      // The running count goes along with the car, so each one flying off gets its own number in
      // leaving order.
      car->Set_State(CARSTATE_FLY, game->Get_CarFlyCount());
      game->Set_CarFlyCount(game->Get_CarFlyCount() + 1);
      car->Set_SelectedState(CARSELECTEDSTATE_NONE);
    }
    Slot(x, y) = nullptr;
    game->Set_RemoveHint(false);
    m_nCarOutDelay = kCarOutFrames;
    break;
  }
  // A car that has just left set the delay to 10, so this returns. The code below is reached when
  // the scan found no switch still on, which includes an empty chain.
  if (m_nCarOutDelay > 0) return;
  game->Set_CarOutEnd();
  m_PickChain.clear();
}

// A wrong drag costs no cars: the slots and kinds are untouched, and just the selection is dropped
// before play goes on.
void Object_TileMap::Update_TileMap_GameRetry() {
  Play_SFX(SFX_CARSELECT_MISS);
  Set_UncheckAllSelected();
  Property_Game::Get()->Set_GameRetryEnd();
}

// Finds the cars by their place on the hint path, so the cursor lands on whatever car stands there
// now; an empty slot is passed over.
void Object_TileMap::Show_ClueCursors(bool show) {
  for (const Object_TileData* tile : m_HintPath) {
    const engine::Vec2 p = tile->Get_Point();
    if (Object_Car* car = Get_CarData(static_cast<int>(p.x), static_cast<int>(p.y)))
      car->Set_ShowClueCursor(show);
  }
}

// Shows the clue for the length of the damage delay. With a delay of 30 the first update turns the
// cursors on, and the thirtieth brings the count to 0, ends the state and turns them off.
void Object_TileMap::Update_TileMap_GameDamage() {
  const int delay = Property_Global::Get()->Get_DamageDelay();
  if (m_nDamageDelay == delay) Show_ClueCursors(true);
  if (--m_nDamageDelay < 1) {
    Property_Game::Get()->Set_GameDamageEnd();
    Show_ClueCursors(false);
  }
  // Damage can strike in the middle of a drag. The latch falls even when nothing was picked, and
  // the chain is dropped without being judged.
  m_bTouchLatch = false;
  if (!m_PickChain.empty()) {
    m_pHeadTile = nullptr;
    for (int y = 0; y < m_nMapHeight; ++y) {
      for (int x = 0; x < m_nMapWidth; ++x) {
        Object_TileData* tile = Get_TileData(x, y);
        tile->Set_ColorBlock(TILEBLOCKCOLOR_NONE);
        tile->Set_TouchSwitch(false);
        if (Object_Car* car = Get_CarData(x, y)) car->Set_SelectedState(CARSELECTEDSTATE_NONE);
      }
    }
  }
  m_PickChain.clear();
}

// Keeps the answer on display: unlike the damage state, nothing here turns the cursors off again.
void Object_TileMap::Update_TileMap_GameFail() {
  Show_ClueCursors(true);
  Set_UncheckAllSelected();
}

// Empties the board for the finisher with CARSTATE_OUT, which adds no power, unlike Tap_Car().
// Later frames find no kinds left and do nothing.
void Object_TileMap::Update_TileMap_FinishReady() {
  for (int y = 0; y < m_nMapHeight; ++y) {
    for (int x = 0; x < m_nMapWidth; ++x) {
      Object_TileData* tile = Get_TileData(x, y);
      if (tile->Get_CarIndex() == INDEX_CAR_NONE) continue;
      tile->Set_TouchSwitch(false);
      tile->Set_CarIndex(INDEX_CAR_NONE);
      if (Object_Car* car = Get_CarData(x, y)) {
        car->Set_SelectedState(CARSELECTEDSTATE_NONE);
        car->Set_State(CARSTATE_OUT);
      }
      Slot(x, y) = nullptr;
    }
  }
}

// Sends one car off and adds finish power once, even if the slot is empty, so callers check that a
// car is there first. Clearing the kind matters most: Update_TileMap_FinishGame() counts kinds to
// see when the board is used up.
void Object_TileMap::Tap_Car(int x, int y) {
  Object_TileData* tile = Get_TileData(x, y);
  Object_Car* car = Get_CarData(x, y);
  tile->Set_CarIndex(INDEX_CAR_NONE);
  tile->Set_TouchSwitch(false);
  if (car) {
    car->Set_State(CARSTATE_FLY);
    car->Set_SelectedState(CARSELECTEDSTATE_NONE);
  }
  Slot(x, y) = nullptr;
  Property_Game::Get()->Set_AddFinishPower();
}

// Works in waves: the board is filled again only when the last car has been tapped away, not gap
// by gap.
void Object_TileMap::Update_TileMap_FinishGame() {
  Property_Game* game = Property_Game::Get();
  bool anyCar = false;
  for (const auto& row : m_TileGrid) {
    for (const Object_TileData* tile : row) anyCar = anyCar || tile->Get_CarIndex() != INDEX_CAR_NONE;
  }
  if (!anyCar) {
    for (int y = 0; y < m_nMapHeight; ++y) {
      // Fills each cell directly instead of sliding cars in from column 0 as Refill() does. The
      // state keeps the item car out of this draw.
      for (int x = 0; x < m_nMapWidth; ++x) Add_Car(x, y);
    }
    m_bFinishReady = false;
  } else {
    m_bFinishReady = true;
    game->Set_TutorialStepOn(TUTORIALSTEP_ROBOTATTACK, TUTORIALSTEP_FINISH);
  }
  if (!Property_Global::Get()->Get_Autoplay()) return;
  // Autoplay taps the whole board in one update, including cars added just above, and does not
  // wait for them to be idle as a touch does.
  for (int y = 0; y < m_nMapHeight; ++y) {
    for (int x = 0; x < m_nMapWidth; ++x) {
      if (Get_CarData(x, y)) Tap_Car(x, y);
    }
  }
  game->Set_GameTouchState(GAMETOUCHSTATE_TOUCHING);
}
