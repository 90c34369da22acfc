// Damage per hit; see Table_RobotAttackInfo.h.
#include "table/Table_RobotAttackInfo.h"

#include <cmath>
#include <limits>

// Scales attack power twice, first by the record's damage percent, then by the percent of the
// hit's slot, and fits the result into an int.
int Table_RobotAttackInfo::Get_AttackPercent(int power, int hitIndex) const {
  if (attackPercent_.empty()) return 0;
  const double base = static_cast<double>(power) * damagePercent_ / 100.0;
  std::size_t slot = 0;
  if (hitIndex >= 0 && static_cast<std::size_t>(hitIndex) < attackPercent_.size()) {
    slot = static_cast<std::size_t>(hitIndex);
  }
  // Power 50 at 120 percent gives base 60; a 33 percent hit makes 19.8, cut to 19.
  const double damage = std::trunc(attackPercent_[slot] / 100.0 * base);
  // Absurd table values must not turn into an undefined conversion.
  if (damage >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  if (damage <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
  return static_cast<int>(damage);
}
