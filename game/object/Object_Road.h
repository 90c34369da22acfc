// The road under the puzzle board: two tiles of the scenery's road picture
// laid side by side and scrolled left at the battle's road speed, each
// leapfrogging behind the other once it has left the screen, so the road
// never ends. During the opening of a stage a few cars of the city's traffic
// drive across the lanes from left to right, at most three at once and never
// two in one lane; once the opening is over only the road moves.
//
// A missing road picture is reported once; the tile then keeps the board's
// size so the kerb and the scrolling stay where they belong.
#pragma once

#include <array>
#include <vector>

#include "base/Game_Orvo.h"
#include "engine/sprite.h"
#include "table/Table_Types.h"

class Object_Road : public Game_Orvo {
 public:
  /// One car of the background traffic: its shadow and picture, driving right
  /// by its speed power (points per frame) every frame.
  class EnvironmentCar : public engine::Node {
   public:
    /// A car of kind `car` (autoreleased), one to three car lengths left of the road's origin.
    static EnvironmentCar* create(Index_Car car);
    explicit EnvironmentCar(Index_Car car);

    /// Drives right by the speed power.
    void Update_EnvCar();
    void Set_SpeedPower(float pointsPerFrame) { m_fSpeedPower = pointsPerFrame; }
    float Get_SpeedPower() const { return m_fSpeedPower; }
    /// The board row whose lane the car drives in (-1 until the road gives it one).
    int Get_Lane() const { return m_nLane; }
    void Set_Lane(int row) { m_nLane = row; }

   private:
    float m_fSpeedPower = 10;
    int m_nLane = -1;
  };

  /// The road of scenery `city` (autoreleased), its first tile at the origin.
  static Object_Road* create(Index_City city);
  explicit Object_Road(Index_City city);

  /// The traffic while the stage opens, then the scroll of the two tiles.
  void Update_Orvo() override;
  void OnTouchStartEvent(engine::Vec2) override {}
  void OnTouchMoveEvent(engine::Vec2) override {}
  void OnTouchEndEvent(engine::Vec2) override {}

  Index_City Get_IndexCity() const { return m_eIndexCity; }
  /// Tile 0 or 1 (children of the road).
  engine::Sprite* Get_RoadTile(int which) const { return m_RoadTiles[static_cast<std::size_t>(which)]; }
  /// The cars driving now, in the order they started.
  const std::vector<EnvironmentCar*>& Get_EnvCars() const { return m_EnvCars; }

  /// A car starts only while the opening's frame count is at most this.
  static constexpr int kLastCarStartFrame = 149;
  /// At most this many cars drive at once.
  static constexpr std::size_t kMaxEnvCars = 3;
  /// A car whose left edge is past this x has left the road.
  static constexpr float kRoadEndX = 720;
  /// A car's bottom edge sits this far above the bottom of its board row.
  static constexpr float kLaneOffsetY = 25;

 private:
  void Update_Traffic();
  /// Starts one car in a lane no other car uses; none when every lane is taken.
  void Add_EnvironmentCar();
  void Update_Scroll();

  Index_City m_eIndexCity;
  std::array<engine::Sprite*, 2> m_RoadTiles{};  // children
  std::vector<EnvironmentCar*> m_EnvCars;        // children
};
