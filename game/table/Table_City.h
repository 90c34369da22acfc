// The scenery of the battle's city view: building, skyline and sky images per
// scenery, the speed ramp of the city scroll and the drawing order of every
// layer (higher draws in front). Built in.
#pragma once

#include <string>
#include <vector>

#include "table/Table_Types.h"

class Table_City {
 public:
  /// One of the scenery's five building images, drawn with lrand48; empty for a
  /// value other than 0, 1 and 2.
  std::string Get_BuildingImagePath(Index_City city) const;
  /// All five building images of a scenery, for asset checks; empty for other values.
  std::vector<std::string> Get_BuildingImagePathList(Index_City city) const;
  /// The scenery's skyline images (middle piece, last piece); other values give the city's.
  std::vector<std::string> Get_BackgroundBuildingImagePath(Index_City city) const;
  /// The scenery's two sky images; other values give the city's.
  std::vector<std::string> Get_SkyImagePath(Index_City city) const;
  /// Top city scroll speed, points per frame.
  float Get_VelocityLimit() const { return 3.5f; }
  /// Added to the city speed once per frame until the limit.
  float Get_VelocityIncrease() const { return 1.5f; }

  int Get_ZOrderUI() const { return 17; }
  int Get_ZOrderPhysicsEffect() const { return 16; }
  int Get_ZOrderAssistBot() const { return 15; }
  int Get_ZOrderCityObject() const { return 14; }
  int Get_ZOrderRobot() const { return 13; }
  int Get_ZOrderBuilding() const { return 12; }
  int Get_ZOrderMonster() const { return 11; }
  int Get_ZOrderBG_Black() const { return 10; }
  int Get_ZOrderBG0() const { return 9; }
  int Get_ZOrderBG1() const { return 8; }
  int Get_ZOrderSky() const { return 7; }
};
