// One car piece on the board: its picture and shadow, the cursors that mark it
// as picked (white), as the head of the pick (green) or as part of the
// solution (blue clue), its slide into place, its idle jiggle, its flight off
// the board when it is spent and its drive-out when the finisher clears the
// board. The item car is a piece like any other that carries one item.
//
// The piece's own node stays at the board's origin; all its parts are
// children placed in board coordinates, and a flying piece is raised above
// the others. The board calls Update_Orvo once per frame and removes the piece
// once it reports itself dead.
#pragma once

#include <string>
#include <vector>

#include "base/Game_Orvo.h"
#include "engine/sprite.h"
#include "property/Property_Game.h"
#include "table/Table_Types.h"

class Effect_ActionObject;
class Effect_CarDiss;

enum CarState : int {
  CARSTATE_MOVE = 0,  ///< slides right to its tile point
  CARSTATE_IDLE = 1,  ///< rests and jiggles
  CARSTATE_FLY = 2,   ///< flies up off the board and turns into an effect
  CARSTATE_OUT = 3,   ///< drives off to the right
};

enum CarSelectedState : int {
  CARSELECTEDSTATE_NONE = 0,
  CARSELECTEDSTATE_SELECTED = 1,  ///< in the pick chain: white cursor
  CARSELECTEDSTATE_HEAD = 2,      ///< last of the pick chain: green cursor
};

class Object_Car : public Game_Orvo {
 public:
  /// A new piece of kind `car` for the cell whose bottom-left corner is
  /// `cellPosition`; it starts 100 points left of the cell, sliding in.
  static Object_Car* create(Index_Car car, engine::Vec2 cellPosition);
  /// The layout files it loads (for the asset check).
  static std::vector<std::string> Get_LayoutPaths();
  Object_Car(Index_Car car, engine::Vec2 cellPosition);

  /// The effects, then the handler of the car state.
  void Update_Orvo() override;
  void OnTouchStartEvent(engine::Vec2) override {}
  void OnTouchMoveEvent(engine::Vec2) override {}
  void OnTouchEndEvent(engine::Vec2) override {}

  /// Stops the picture's actions and takes the state. Flying hands the item
  /// (0 for an ordinary car) to the battle and leaves the cell.
  void Set_State(CarState state);
  /// The same, with the piece's place among the cars leaving together.
  void Set_State(CarState state, int flyOrder);
  CarState Get_CarState() const { return m_eCarState; }
  /// The target becomes the centre of the cell at `cellPosition`.
  void Set_TilePoint(engine::Vec2 cellPosition);
  engine::Vec2 Get_TilePoint() const { return m_TilePoint; }
  void Set_SelectedState(CarSelectedState state) { m_eSelectedState = state; }
  CarSelectedState Get_CarSelectedState() const { return m_eSelectedState; }
  Index_Car Get_CarIndex() const { return m_eCarIndex; }
  void Set_TileIndex(int index) { m_nTileIndex = index; }
  int Get_TileIndex() const { return m_nTileIndex; }
  /// The item an item car carries (an ItemMode value); 0 for other cars.
  int Get_ItemKind() const { return m_nItemKind; }
  int Get_FlyOrder() const { return m_nFlyOrder; }
  /// Turns an ordinary car into another kind; the item car never changes.
  void Set_ChangeCar(Index_Car car);
  /// Shows (shrinking in from 1.5 times its size) or hides the clue cursor.
  void Set_ShowClueCursor(bool show);
  bool Get_ShowClueCursor() const { return m_pBlueCursor->isVisible(); }

  engine::Sprite* Get_Picture() const { return m_pPicture; }
  engine::Sprite* Get_Shadow() const { return m_pShadow; }
  engine::Sprite* Get_WhiteCursor() const { return m_pWhiteCursor; }
  engine::Sprite* Get_GreenCursor() const { return m_pGreenCursor; }
  engine::Sprite* Get_BlueCursor() const { return m_pBlueCursor; }

 private:
  void Update_Effect();
  void Update_Move();
  void Update_Idle();
  void Update_Fly();
  void Update_Out();
  void Start_React();
  void Add_Dissolve();
  void Add_FrontEffect(const std::string& path, int startFrame);
  static engine::Sprite* Make_Sprite(const std::string& path);

  int m_nTileIndex = -1;
  Index_Car m_eCarIndex = INDEX_CAR_NONE;
  CarState m_eCarState = CARSTATE_MOVE;
  CarSelectedState m_eSelectedState = CARSELECTEDSTATE_NONE;
  engine::Vec2 m_TilePoint;
  int m_nItemKind = ITEMMODE_NONE;
  int m_nFlyFrame = 0;
  int m_nFlyOrder = 0;
  // All children of this node (kept alive by it).
  engine::Node* m_pBackLayer = nullptr;
  engine::Sprite* m_pShadow = nullptr;
  engine::Sprite* m_pPicture = nullptr;
  engine::Node* m_pFrontLayer = nullptr;
  engine::Sprite* m_pWhiteCursor = nullptr;
  engine::Sprite* m_pGreenCursor = nullptr;
  engine::Sprite* m_pBlueCursor = nullptr;
  Effect_ActionObject* m_pItemBox = nullptr;
  Effect_CarDiss* m_pDissolve = nullptr;
  Effect_ActionObject* m_pJumpEffect = nullptr;
  Effect_ActionObject* m_pReactEffect = nullptr;
};
