// The puzzle board: 4 columns by 5 rows of cells on which car pieces stand.
//
// Each row is a lane: new cars enter at column 0 and slide right until they
// meet another, so a row fills from the right. Once every cell holds a resting
// car the board draws a hint (a random chain of neighbouring cells) and hands
// its car kinds to the battle. A finger drag picks a chain of neighbouring
// cells; the release is judged by the battle state, and the board then sends
// the picked cars flying one by one, punishes a miss, shows the solution after
// a timeout, and clears and re-deals itself for the finisher, when the player
// taps cars away. Grid coordinates are (column, row), row 0 at the bottom; the
// board's origin is the bottom-left corner of cell (0, 0), and touches arrive in
// board coordinates.
#pragma once

#include <vector>

#include "base/Game_Orvo.h"
#include "object/Object_Car.h"
#include "object/Object_TileData.h"
#include "table/Table_Types.h"

class Object_TileMap : public Game_Orvo {
 public:
  /// A new, empty board dealing the kinds of `garage` (a kind listed twice
  /// comes twice as often), with `mapSize` cells of `cellSize` points.
  static Object_TileMap* create(const std::vector<Index_Car>& garage, engine::Size mapSize,
                                engine::Size cellSize);
  Object_TileMap(const std::vector<Index_Car>& garage, engine::Size mapSize, engine::Size cellSize);

  // --- the grid ---
  /// The cell at column x, row y; null outside the board.
  Object_TileData* Get_TileData(int x, int y) const;
  /// The piece standing on (or sliding to) cell (x, y); null when none.
  Object_Car* Get_CarData(int x, int y) const;
  bool Check_EmptyCarSpace(int x, int y) const;
  /// The neighbour of (x, y) on that side; null at the edge.
  Object_TileData* Get_SideTileData(int x, int y, TileDataSide side) const;
  /// Deals a car on cell (x, y): a kind from the garage, now and then the item
  /// car (never two on the board, none in the tutorial or the finisher).
  void Add_Car(int x, int y);
  /// Slides the piece of (x, y) one cell right when that cell is free.
  void Move_Car(int x, int y);
  /// Builds a hint of `length` cars along a random chain of neighbouring cells
  /// that never touches the item car, records the chain as the hint path and
  /// returns its kinds (the tutorial's fixed hints on its first steps).
  std::vector<Index_Car> Get_CarHint(int length);
  /// Cancels the drag: no latch, no chain, no cursor, no highlight.
  void Set_UncheckAllSelected();

  // --- play ---
  /// The per-frame entry: the handler of the battle state, the change-car
  /// item, then every piece's update.
  void Update_Orvo() override;
  void OnTouchStartEvent(engine::Vec2 point) override;
  void OnTouchMoveEvent(engine::Vec2 point) override;
  void OnTouchEndEvent(engine::Vec2 point) override;
  /// A drag taken away before its release is no pick: the chain, the latch
  /// and the battle's picks are dropped, so the next touch starts afresh.
  void OnTouchCancelEvent() override;

  void Update_TileMap_GameReady();
  void Update_TileMap_GamePlay();
  void Update_TileMap_GameEnd();
  void Update_TileMap_GameRetry();
  void Update_TileMap_GameFail();
  void Update_TileMap_GameDamage();
  void Update_TileMap_FinishReady();
  void Update_TileMap_FinishGame();
  void Update_Car();

  // --- what the HUD, the autoplayer and tests read ---
  int Get_MapWidth() const { return m_nMapWidth; }
  int Get_MapHeight() const { return m_nMapHeight; }
  engine::Size Get_CellSize() const { return m_CellSize; }
  /// The cells of the current hint, in hint order.
  const std::vector<Object_TileData*>& Get_HintPath() const { return m_HintPath; }
  /// The cells picked in the current drag, in pick order.
  const std::vector<Object_TileData*>& Get_PickChain() const { return m_PickChain; }
  Object_TileData* Get_HeadTile() const { return m_pHeadTile; }
  /// Every piece on the board, those flying away included.
  const std::vector<Object_Car*>& Get_CarList() const { return m_CarList; }
  bool Get_TouchLatch() const { return m_bTouchLatch; }
  bool Get_FinishReady() const { return m_bFinishReady; }
  /// True when every cell holds a car at rest (the board can take a hint).
  bool Get_BoardAtRest() const;

 private:
  /// One refill pass: new cars at column 0, every car as far right as it can go.
  void Refill(bool* allKinds, bool* allIdle);
  /// Sends the piece of cell (x, y) flying on a finisher tap.
  void Tap_Car(int x, int y);
  void Pick(Object_TileData* tile);
  void Show_ClueCursors(bool show);
  /// Hands the trace the hint just drawn: its cells and car kinds, and the board's kinds.
  void Trace_Hint() const;
  Object_Car*& Slot(int x, int y) {
    return m_CarGrid[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
  }
  static bool Is_FinisherIntro(GameState state);
  /// Whether a touch move or end takes part in a drag: not while the finisher
  /// runs, and not once the monster has no hit points (which cancels the drag).
  bool Is_DragTouch();

  int m_nMapWidth = 0;
  int m_nMapHeight = 0;
  engine::Size m_CellSize;
  Object_TileData* m_pHeadTile = nullptr;
  std::vector<Object_TileData*> m_PickChain;
  std::vector<Index_Car> m_CarGarage;
  std::vector<std::vector<Object_TileData*>> m_TileGrid;  // children
  std::vector<std::vector<Object_Car*>> m_CarGrid;        // pieces also in the car list
  std::vector<Object_Car*> m_CarList;                     // children
  std::vector<Object_TileData*> m_HintPath;
  int m_nCarOutDelay = 0;
  int m_nDamageDelay = 0;
  bool m_bTouchLatch = false;
  bool m_bFinishReady = false;
};
