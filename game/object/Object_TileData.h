// One cell of the puzzle board: its grid place, the kind of car standing on
// it, whether it was picked in the current drag, its four neighbours, and the
// highlight (a radar sweep) the board switches on while the cell is picked.
// The car pictures are separate pieces the board places over the cells.
#pragma once

#include <array>

#include "base/Game_Orvo.h"
#include "engine/scene.h"
#include "table/Table_Types.h"

class Effect_ActionObject;

enum TileDataSide : int {
  TILEDATASIDE_LEFT = 0,   ///< column - 1
  TILEDATASIDE_RIGHT = 1,  ///< column + 1
  TILEDATASIDE_UP = 2,     ///< row + 1
  TILEDATASIDE_DOWN = 3,   ///< row - 1
};

/// The highlight of a cell. Picked cells and the head look alike here: the
/// car's own cursor tells the head apart.
enum TileBlockColor : int {
  TILEBLOCKCOLOR_NONE = 0,
  TILEBLOCKCOLOR_SELECTED = 1,
  TILEBLOCKCOLOR_HEAD = 2,
};

class Object_TileData : public Game_Orvo {
 public:
  /// Cell number `index` at grid point (column, row), placed at
  /// (column * cell width, row * cell height) in the board.
  static Object_TileData* create(int index, engine::Vec2 point, engine::Size cellSize);
  Object_TileData(int index, engine::Vec2 point, engine::Size cellSize);

  int Get_Index() const { return m_nIndex; }
  engine::Vec2 Get_Point() const { return m_Point; }
  Index_Car Get_CarIndex() const { return m_eCarIndex; }
  void Set_CarIndex(Index_Car car) { m_eCarIndex = car; }
  bool Get_TouchSwitch() const { return m_bTouchSwitch; }
  void Set_TouchSwitch(bool on) { m_bTouchSwitch = on; }
  /// The neighbour on that side, or null at the edge (and for other values).
  Object_TileData* Get_TileDataSide(TileDataSide side) const;
  void Set_TileDataSide(TileDataSide side, Object_TileData* neighbour);
  /// True when `other` is this cell's left, right, upper or lower neighbour.
  bool Is_Neighbour(const Object_TileData* other) const;
  void Set_ColorBlock(TileBlockColor color);
  TileBlockColor Get_ColorBlock() const { return m_eColorBlock; }
  /// True when the board point lies in the cell's box, edges included.
  bool Get_Contains(engine::Vec2 boardPoint) const;

  void Update_Orvo() override {}
  /// The first pick of a drag: when the cell holds a car and the point is on
  /// it, offers the car to the battle and marks the cell picked only if the
  /// battle took it. The touch state becomes touching either way.
  void OnTouchStartEvent(engine::Vec2 point) override;
  /// A later pick: offers the car while a drag is on and the cell is not picked yet.
  void OnTouchMoveEvent(engine::Vec2 point) override;
  void OnTouchEndEvent(engine::Vec2) override {}

 private:
  int m_nIndex = 0;
  engine::Vec2 m_Point;
  Index_Car m_eCarIndex = INDEX_CAR_NONE;
  bool m_bTouchSwitch = false;
  TileBlockColor m_eColorBlock = TILEBLOCKCOLOR_NONE;
  engine::ColorLayer* m_pHighlight = nullptr;         // child
  Effect_ActionObject* m_pHighlightEffect = nullptr;  // child of the highlight
  std::array<Object_TileData*, 4> m_Sides{};          // not owned
};
