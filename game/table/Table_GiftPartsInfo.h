// One robot part that a stage awards, named by its slot's text key and its name.
#pragma once

#include <string>
#include <utility>

class Table_GiftPartsInfo {
 public:
  /// `partsType` is a slot text key ("HEAD", "BODY", "B_ARM", "F_ARM", "LEG").
  Table_GiftPartsInfo(std::string partsType, std::string partsName)
      : partsType_(std::move(partsType)), partsName_(std::move(partsName)) {}

  /// The slot's text key.
  std::string Get_PartsType() const { return partsType_; }
  /// The part's name in the robot parts table.
  std::string Get_PartsName() const { return partsName_; }

 private:
  std::string partsType_;
  std::string partsName_;
};
