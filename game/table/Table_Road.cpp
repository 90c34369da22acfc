// Road images; see Table_Road.h.
#include "table/Table_Road.h"

namespace {

// Builds road image paths, using the scenery value as the position in this array. The names must
// stay in Index_City order, and Valid must run before the array is read.
const char* const kRoadNames[] = {"city", "desert", "space"};

bool Valid(Index_City city) {
  return city >= INDEXCITY_CITY && city <= INDEXCITY_SPACE;
}

}  // namespace

std::string Table_Road::Get_ImagePath(Index_City city) const {
  if (!Valid(city)) return "";
  return std::string("Image/Road/object_road_") + kRoadNames[city] + ".png";
}

std::string Table_Road::Get_SubImagePath(Index_City city) const {
  if (!Valid(city)) return "";
  return std::string("Image/Road/object_road_") + kRoadNames[city] + "_sub.png";
}
