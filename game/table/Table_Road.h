// The road images of each scenery and the speed ramp of the road scroll. Built in.
#pragma once

#include <string>

#include "table/Table_Types.h"

class Table_Road {
 public:
  /// Road image of a scenery; empty for a value other than 0, 1 and 2.
  std::string Get_ImagePath(Index_City city) const;
  /// Road sub-image of a scenery; empty for a value other than 0, 1 and 2.
  std::string Get_SubImagePath(Index_City city) const;
  /// Top road scroll speed, points per frame.
  float Get_VelocityLimit() const { return 14.0f; }
  /// Added to the road speed once per frame until the limit.
  float Get_VelocityIncrease() const { return 0.6f; }
};
