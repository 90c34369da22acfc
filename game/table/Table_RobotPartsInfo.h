// One robot part of the catalogue: its slot, its position in the slot, its name
// and its image files.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "table/Table_Types.h"

class Table_RobotPartsInfo {
 public:
  Table_RobotPartsInfo(RobotParts parts, Index_RobotParts index) : parts_(parts), index_(index) {}

  RobotParts Get_RobotParts() const { return parts_; }
  /// 0-based position of the part's entry in its slot's array.
  Index_RobotParts Get_IndexParts() const { return index_; }
  /// The image files of the part, in the order of the slot's image patterns.
  std::vector<std::string> Get_ImagepathVector() const { return imagePaths_; }
  /// Appends one image file.
  void Set_AddImagePath(const std::string& path) { imagePaths_.push_back(path); }
  /// The part's name; also the key of its Korean name and of stage gifts.
  std::string Get_Name() const { return name_; }
  void Set_Name(const std::string& name) { name_ = name; }

 private:
  RobotParts parts_;
  Index_RobotParts index_;
  std::vector<std::string> imagePaths_;
  std::string name_;
};
