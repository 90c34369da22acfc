// One car kind: its energy and its picture and shadow.
#pragma once

#include <string>

#include "table/Table_Types.h"

class Table_CarInfo {
 public:
  /// `imageFile` and `shadowFile` are file names under "Image/Car/".
  Table_CarInfo(Index_Car index, int energy, const std::string& imageFile, const std::string& shadowFile)
      : index_(index),
        energy_(energy),
        imagePath_("Image/Car/" + imageFile),
        shadowPath_("Image/Car/" + shadowFile) {}

  Index_Car Get_CarIndex() const { return index_; }
  int Get_CarEnergy() const { return energy_; }
  std::string Get_ImagePath() const { return imagePath_; }
  std::string Get_ShadowPath() const { return shadowPath_; }

 private:
  Index_Car index_;
  int energy_;
  std::string imagePath_;
  std::string shadowPath_;
};
