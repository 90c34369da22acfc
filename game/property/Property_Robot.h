// One robot part held by the player (owned or worn): its slot, its position in
// the slot's list of the robot parts table, and its level. Saved as
// "slot/index/level".
#pragma once

#include <string>

#include "table/Table_Types.h"

class Property_Robot {
 public:
  /// A record from its values.
  Property_Robot(RobotParts parts, Index_RobotParts index, int level);
  /// A record from its save text "slot/index/level"; a text that is not three
  /// numbers gives head 0 at level 0 (the profile loader checks the text first).
  explicit Property_Robot(const std::string& saveText);

  RobotParts Get_RobotParts() const { return m_eRobotParts; }
  Index_RobotParts Get_PartsIndex() const { return m_nPartsIndex; }
  int Get_Level() const { return m_nLevel; }
  void Set_Level(int level) { m_nLevel = level; }
  /// Puts another part of the same slot in this record.
  void Set_RobotPartsIndex(Index_RobotParts index, int level);
  /// "slot/index/level".
  std::string Get_SaveInfoText() const;

 private:
  RobotParts m_eRobotParts = ROBOTPARTS_HEAD;
  Index_RobotParts m_nPartsIndex = 0;
  int m_nLevel = 0;
};
