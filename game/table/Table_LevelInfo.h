// One player level: experience to the next level, attack, skill level and the
// finisher's demand.
#pragma once

class Table_LevelInfo {
 public:
  Table_LevelInfo(int level, int reqExp, int attack, int skillLevel, int finishPoint)
      : level_(level), reqExp_(reqExp), attack_(attack), skillLevel_(skillLevel), finishPoint_(finishPoint) {}

  int Get_Level() const { return level_; }
  /// Experience needed to pass from this level to the next.
  int Get_ReqExp() const { return reqExp_; }
  /// The robot's attack power at this level.
  int Get_Attack() const { return attack_; }
  /// Special attack unlocked at this level (1 to 6); the battle's attack level limit.
  int Get_SkillLevel() const { return skillLevel_; }
  /// Finisher points (car taps) the battle needs at this level.
  int Get_FinishPoint() const { return finishPoint_; }

 private:
  int level_;
  int reqExp_;
  int attack_;
  int skillLevel_;
  int finishPoint_;
};
