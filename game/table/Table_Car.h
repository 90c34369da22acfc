// The 18 car kinds with their pictures, the size of a car picture and the
// bounds of a flying car. Built in.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "table/Table_CarInfo.h"
#include "table/Table_Types.h"

class Table_Car {
 public:
  Table_Car();
  ~Table_Car();

  /// Picture of a kind 1 to 18 (the item car's first animation frame for 14); empty for other values.
  std::string Get_CarImagePath(Index_Car car) const;
  /// Shadow picture of a kind 1 to 18; empty for other values.
  std::string Get_ShadowImagePath(Index_Car car) const;
  /// Energy of a kind (1 for every kind); 0 for other values.
  int Get_CarEnergey(Index_Car car) const;
  /// Size of a car picture in points (equal to a board cell).
  int Get_Width() const { return width_; }
  int Get_Height() const { return height_; }
  /// Number of kinds with a record (18).
  int Get_CarCount() const { return carCount_; }
  /// Bounds of a flying car, points.
  int Get_PosXFlyLimit() const { return flyLimitX_; }
  int Get_PosYFlyLimit() const { return flyLimitY_; }

 private:
  const Table_CarInfo* Get_Info(Index_Car car) const;

  std::vector<std::unique_ptr<Table_CarInfo>> cars_;
  int width_ = 180;
  int height_ = 105;
  int carCount_ = 0;
  int flyLimitX_ = 100;
  int flyLimitY_ = 800;
};
