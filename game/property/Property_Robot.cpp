// A robot part record; see Property_Robot.h.
#include "property/Property_Robot.h"

#include <array>

#include "property/Property_SaveText.h"

Property_Robot::Property_Robot(RobotParts parts, Index_RobotParts index, int level)
    : m_eRobotParts(parts), m_nPartsIndex(index), m_nLevel(level) {}

Property_Robot::Property_Robot(const std::string& saveText) {
  std::array<int, 3> values{};
  if (!property_savetext::ReadRecord(saveText, values)) return;
  // Only a slot that exists becomes one; the loader refuses other values before this.
  if (values[0] >= 0 && values[0] < ROBOTPARTS_COUNT) m_eRobotParts = static_cast<RobotParts>(values[0]);
  m_nPartsIndex = values[1];
  m_nLevel = values[2];
}

void Property_Robot::Set_RobotPartsIndex(Index_RobotParts index, int level) {
  m_nPartsIndex = index;
  m_nLevel = level;
}

std::string Property_Robot::Get_SaveInfoText() const {
  return property_savetext::WriteRecord(static_cast<int>(m_eRobotParts), m_nPartsIndex, m_nLevel);
}
