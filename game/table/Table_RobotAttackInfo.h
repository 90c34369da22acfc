// One attack record: how an attack of one level turns attack power into damage per hit.
#pragma once

#include <utility>
#include <vector>

class Table_RobotAttackInfo {
 public:
  Table_RobotAttackInfo(int level, int attackCount, int requireEnergy, float damagePercent,
                        std::vector<int> attackPercent)
      : level_(level),
        attackCount_(attackCount),
        requireEnergy_(requireEnergy),
        damagePercent_(damagePercent),
        attackPercent_(std::move(attackPercent)) {}

  /// The record's key; the robot looks up levels 1 to 8.
  int Get_Level() const { return level_; }
  int Get_AttackCount() const { return attackCount_; }
  int Get_RequireEnergy() const { return requireEnergy_; }
  /// Percent of the attack power one attack is worth (a whole number).
  float Get_DamagePercent() const { return damagePercent_; }
  /// Percent of that worth dealt by each hit, in hit order.
  const std::vector<int>& Get_AttackPercentList() const { return attackPercent_; }

  /// Damage of hit `hitIndex` at attack power `power`: power x damage percent / 100
  /// x the hit's percent / 100, truncated. A hit index past the list (or negative)
  /// uses the first entry; an empty list deals 0.
  int Get_AttackPercent(int power, int hitIndex) const;

 private:
  int level_;
  int attackCount_;
  int requireEnergy_;
  float damagePercent_;
  std::vector<int> attackPercent_;
};
