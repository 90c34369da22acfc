// Scenery images; see Table_City.h.
#include "table/Table_City.h"

#include <cstdlib>

namespace {

// Letter of the scenery in building file names.
const char kLetters[] = {'b', 'd', 's'};

// Turns any value into a valid index for kLetters, so the skyline and sky getters need no range
// test of their own.
int Clamp(Index_City city) {
  return city == INDEXCITY_DESERT || city == INDEXCITY_SPACE ? city : 0;
}

}  // namespace

std::string Table_City::Get_BuildingImagePath(Index_City city) const {
  const std::vector<std::string> paths = Get_BuildingImagePathList(city);
  // The list is either empty or five long, so the draw of 0 to 4 matches it; a change in the
  // number of images must be made here too.
  return paths.empty() ? std::string() : paths[static_cast<std::size_t>(lrand48() % 5)];
}

std::vector<std::string> Table_City::Get_BuildingImagePathList(Index_City city) const {
  // Has to precede kLetters[city], which is indexed here without Clamp.
  if (city < INDEXCITY_CITY || city > INDEXCITY_SPACE) return {};
  std::vector<std::string> paths;
  for (int i = 0; i < 5; ++i) {
    paths.push_back(std::string("Image/Building/object_") + kLetters[city] + "_" + std::to_string(i) +
                    ".png");
  }
  return paths;
}

std::vector<std::string> Table_City::Get_BackgroundBuildingImagePath(Index_City city) const {
  const std::string prefix = std::string("Image/Building/object_") + kLetters[Clamp(city)];
  return {prefix + "_middle_0.png", prefix + "_last_0.png"};
}

std::vector<std::string> Table_City::Get_SkyImagePath(Index_City city) const {
  // Sky files are numbered in pairs, two for each scenery: scenery 2 gives files 4 and 5.
  const int first = Clamp(city) * 2;
  return {"Image/Sky/background_sky" + std::to_string(first) + ".png",
          "Image/Sky/background_sky" + std::to_string(first + 1) + ".png"};
}
