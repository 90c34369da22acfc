// Everything fixed about the player's robot: the parts catalogue per slot (from
// "Table/robotparts"), the attack records (same file), the built-in frame ranges
// of the robot's timeline and two built-in step tables.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "table/Table_Json.h"
#include "table/Table_RobotAttackInfo.h"
#include "table/Table_RobotPartsInfo.h"
#include "table/Table_RobotTimeline.h"
#include "table/Table_Types.h"

class Table_Robot {
 public:
  /// The asset the shipped game reads.
  static constexpr const char* kPath = "Table/robotparts";

  /// Reads the table from the asset `path`; throws Table_Error on a broken file.
  explicit Table_Robot(const std::string& path = kPath);
  /// Builds the table from the root object of an already parsed file.
  explicit Table_Robot(const Table_Json& root);

  /// The text key of a slot ("HEAD", "B_ARM", "F_ARM", "BODY", "LEG"); empty for other values.
  static std::string Get_PartsTypeKey(RobotParts parts);

  /// The first part with that slot and index, or null.
  const Table_RobotPartsInfo* Get_RobotPartsInfo(RobotParts parts, Index_RobotParts index) const;
  /// The first part of the slot named by text key `partsType` whose name equals
  /// `name` exactly; null when nothing matches or the key is not one of the five.
  const Table_RobotPartsInfo* Get_RobotPartsInfo(const std::string& partsType, const std::string& name) const;
  /// Number of parts in a slot.
  int Get_PartsCount(RobotParts parts) const;
  /// The first frame range of an action, or null.
  const Table_RobotTimeline* Get_RobotTimeline(RobotAction action) const;
  /// The first attack record of that level, or null.
  const Table_RobotAttackInfo* Get_RobotAttackInfo(int level) const;
  /// Number of attack level thresholds (100, 150 ... 500) that are <= value: 0 to 9.
  int Get_AttackLevel(int value) const;
  /// Attack power of a level 1 to 8 (ten times the level); 0 outside.
  int Get_AttackPower(int level) const;
  /// Every attack record in file order, for content checks.
  std::vector<const Table_RobotAttackInfo*> Get_AttackInfoList() const;

 private:
  void Build(const Table_Json& root);

  std::vector<std::unique_ptr<Table_RobotPartsInfo>> parts_;
  std::vector<std::unique_ptr<Table_RobotTimeline>> timelines_;
  std::vector<std::unique_ptr<Table_RobotAttackInfo>> attacks_;
  std::vector<int> attackLevelThresholds_;
  std::vector<int> attackPowers_;
};
