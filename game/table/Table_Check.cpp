// Content check of the game tables; see Table_Check.h.
#include "table/Table_Check.h"

#include <iomanip>
#include <limits>
#include <set>
#include <sstream>
#include <utility>

#include "table/Table_Error.h"
#include "table/Table_Game.h"

namespace {

// The profile counts a full collection as exactly this many owned parts.
constexpr int kAllPartsCount = 106;
constexpr int kAttackRecordLevels = 8;
// The hint message in CheckStage spells this limit out as 5, so the two have to change together.
constexpr int kLongestHint = 5;

// The allowed values of one number of a table row.
struct Range {
  const char* field;
  int min;
  int max;
};

// Every number the game computes with has a range, wide around the shipped
// values and narrow enough that what the game makes of them stays far inside
// int: experience gained on a clear, the damage of a hit (attack x damage
// percent / 100 x attack percent / 100, half as much again with combo power),
// the hit points a blow takes away.
constexpr Range kStageExp{"point_exp", 0, 100000};
// -1 is what the battle takes for "no monster left", so no monster may have it.
constexpr Range kMonsterIndex{"index", 0, 999};
constexpr Range kMonsterHp{"hp", 1, 1000000};
// Points from the battle view's origin: a monster placed further off is never seen.
constexpr Range kMonsterX{"x", -2000, 2000};
constexpr Range kMonsterY{"y", -2000, 2000};
constexpr Range kReqExp{"reqexp", 1, 1000000};
constexpr Range kAttack{"attack", 1, 100000};
constexpr Range kSkillLevel{"skilllevel", 1, 6};
// Cars tapped in one finisher window; a demand beyond any finger's reach could never be met.
constexpr Range kFinishPoint{"finishpoint", 1, 1000};
constexpr Range kDamagePercent{"damagepercent", 1, 1000};
constexpr Range kAttackPercent{"attack_percent", 0, 1000};

static_assert(static_cast<long long>(kAttack.max) * kDamagePercent.max * kAttackPercent.max / 10000 * 3 / 2 <
                  std::numeric_limits<int>::max() / 2,
              "the strongest hit must stay far inside int");
static_assert(static_cast<long long>(kMonsterHp.max) < (1 << 24), "hit points are held exactly in a float");

// The fault of `value` when it lies outside `range`, naming the row and the field; empty otherwise.
std::string OutOfRange(const std::string& row, const Range& range, double value,
                       const std::string& field = {}) {
  if (value >= range.min && value <= range.max) return "";
  std::ostringstream fault;
  fault << row << ": " << (field.empty() ? range.field : field) << " " << std::setprecision(12) << value
        << " is out of range (" << range.min << " to " << range.max << ")";
  return fault.str();
}

std::string StageName(int act, int stage) {
  return "Table/stagemonstertable: act " + std::to_string(act) + " stage " + std::to_string(stage);
}

std::string CheckStage(const Table_Game& tables, int act, int stage) {
  const Table_StageInfo* info = tables.Get_StageTable()->Get_TableStageInfo(act, stage);
  const std::string where = StageName(act, stage);
  const std::vector<int> monsters = info->Get_MonsterIndexVector();
  if (monsters.empty() || monsters.size() > 5) {
    return where + ": lists " + std::to_string(monsters.size()) + " monsters (1 to 5 expected)";
  }
  for (const int index : monsters) {
    if (tables.Get_MonsterTable()->Get_MonsterInfo(index) == nullptr) {
      return where + ": monster " + std::to_string(index) + " does not exist";
    }
  }
  if (info->Get_HintMin() < 1 || info->Get_HintMin() > info->Get_HintMax() ||
      info->Get_HintMax() > kLongestHint) {
    return where + ": hint lengths " + std::to_string(info->Get_HintMin()) + " to " +
           std::to_string(info->Get_HintMax()) + " (1 <= min <= max <= 5 expected)";
  }
  if (std::string fault = OutOfRange(where, kStageExp, info->Get_StageExp()); !fault.empty()) return fault;
  const std::vector<Index_Car> garage = info->Get_CarGarage();
  if (garage.empty()) return where + ": has no cars";
  std::set<int> seen;
  for (const Index_Car car : garage) {
    if (car == INDEX_CAR_ITEM) return where + ": lists the item car (file value 13) in its garage";
    if (!seen.insert(car).second) return where + ": lists car " + std::to_string(car - 1) + " twice";
  }
  for (const Table_GiftPartsInfo* gift : info->Get_GiftParstInfo()) {
    if (tables.Get_RobotTable()->Get_RobotPartsInfo(gift->Get_PartsType(), gift->Get_PartsName()) ==
        nullptr) {
      return where + ": gift \"" + gift->Get_PartsType() + "\" \"" + gift->Get_PartsName() +
             "\" is not a robot part";
    }
  }
  return "";
}

std::string CheckMonster(const Table_MonsterInfo& monster) {
  const std::string where = "Table/stagemonstertable: monster " + std::to_string(monster.Get_MonsterIndex());
  if (monster.Get_MonsterType() != 0 && monster.Get_MonsterType() != 1) return where + ": type is not 0 or 1";
  for (const auto& [range, value] :
       {std::pair{kMonsterIndex, static_cast<double>(monster.Get_MonsterIndex())},
        std::pair{kMonsterHp, static_cast<double>(monster.Get_MaxHpPoint())},
        std::pair{kMonsterX, static_cast<double>(monster.Get_MonsterXpos())},
        std::pair{kMonsterY, static_cast<double>(monster.Get_MonsterYpos())}}) {
    if (std::string fault = OutOfRange(where, range, value); !fault.empty()) return fault;
  }
  return "";
}

std::string CheckLevel(const Table_LevelInfo& info, int entry) {
  const std::string where = "Table/leveltable: entry " + std::to_string(entry);
  if (info.Get_Level() != entry) return where + ": has level " + std::to_string(info.Get_Level());
  for (const auto& [range, value] :
       {std::pair{kReqExp, info.Get_ReqExp()}, std::pair{kAttack, info.Get_Attack()},
        std::pair{kSkillLevel, info.Get_SkillLevel()}, std::pair{kFinishPoint, info.Get_FinishPoint()}}) {
    if (std::string fault = OutOfRange(where, range, value); !fault.empty()) return fault;
  }
  return "";
}

std::string CheckAttackRecord(const Table_Robot& robot, int level) {
  const std::string where = "Table/robotparts: attack record of level " + std::to_string(level);
  const Table_RobotAttackInfo* record = robot.Get_RobotAttackInfo(level);
  if (record == nullptr) return "Table/robotparts: no attack record for level " + std::to_string(level);
  const std::vector<int>& percents = record->Get_AttackPercentList();
  if (percents.empty()) return where + ": has no attack percent";
  if (std::string fault = OutOfRange(where, kDamagePercent, record->Get_DamagePercent()); !fault.empty()) {
    return fault;
  }
  for (std::size_t hit = 0; hit < percents.size(); ++hit) {
    const std::string field = std::string(kAttackPercent.field) + "[" + std::to_string(hit) + "]";
    if (std::string fault = OutOfRange(where, kAttackPercent, percents[hit], field); !fault.empty()) {
      return fault;
    }
  }
  return "";
}

}  // namespace

std::string Find_TableFault(const Table_Game& tables) {
  // The monsters first: a stage's fault may only be that it names one that does not exist.
  const Table_Monster* monsters = tables.Get_MonsterTable();
  if (monsters->Get_MonsterInfo(Table_Monster::kFinalMonsterIndex) == nullptr) {
    return "Table/stagemonstertable: the final monster (index 39) is missing";
  }
  for (const Table_MonsterInfo* m : monsters->Get_MonsterList()) {
    if (std::string fault = CheckMonster(*m); !fault.empty()) return fault;
  }

  const Table_Stage* stages = tables.Get_StageTable();
  if (stages->Get_MaxAct() != 4) {
    return "Table/stagemonstertable: " + std::to_string(stages->Get_MaxAct()) +
           " acts (three story acts and the survival act expected)";
  }
  for (int act = 1; act <= stages->Get_MaxAct(); ++act) {
    const int count = stages->Get_TableStageInfo(act, 1) ? stages->Get_MaxStageOfAct(act) : 0;
    if (count == 0) return "Table/stagemonstertable: act " + std::to_string(act) + " has no stages";
    for (int stage = 1; stage <= count; ++stage) {
      const std::string fault = CheckStage(tables, act, stage);
      if (!fault.empty()) return fault;
    }
  }
  if (stages->Get_MaxStageOfAct(3) < 11) {
    return "Table/stagemonstertable: act 3 has no stage 11, where the final monster comes";
  }

  const Table_Level* levels = tables.Get_LevelTable();
  if (levels->Get_LevelCount() == 0) return "Table/leveltable: has no levels";
  for (int k = 1; k <= levels->Get_LevelCount(); ++k) {
    if (std::string fault = CheckLevel(*levels->Get_Levelinfo(k), k); !fault.empty()) return fault;
  }

  const Table_Robot* robot = tables.Get_RobotTable();
  int parts = 0;
  for (int slot = 0; slot < ROBOTPARTS_COUNT; ++slot) {
    const int count = robot->Get_PartsCount(static_cast<RobotParts>(slot));
    if (count == 0) {
      return "Table/robotparts: slot " + Table_Robot::Get_PartsTypeKey(static_cast<RobotParts>(slot)) +
             " has no starting part";
    }
    parts += count;
  }
  if (parts != kAllPartsCount) {
    return "Table/robotparts: " + std::to_string(parts) + " parts (the full collection is " +
           std::to_string(kAllPartsCount) + ")";
  }
  for (int level = 1; level <= kAttackRecordLevels; ++level) {
    if (std::string fault = CheckAttackRecord(*robot, level); !fault.empty()) return fault;
  }
  return "";
}

Table_Game* Get_CheckedTables() {
  Table_Game* tables = Table_Game::Get();
  const std::string fault = Find_TableFault(*tables);
  if (fault.empty()) return tables;
  // No game may start on these tables, and a later Get() must not hand them out unchecked.
  Table_Game::Clear();
  throw Table_Error(fault);
}

bool Check_Tables(std::ostream& out, std::ostream& err) {
  Table_Game* tables = nullptr;
  try {
    tables = Table_Game::Get();
  } catch (const Table_Error& error) {
    err << error.what() << "\n";
    return false;
  }
  // The layout templates last, so that a fault there means the data tables themselves are sound.
  std::string fault = Find_TableFault(*tables);
  if (fault.empty()) fault = tables->Get_CsbDataTable()->Get_LoadError();
  if (!fault.empty()) {
    err << fault << "\n";
    return false;
  }
  const Table_Stage* stages = tables->Get_StageTable();
  out << "Tables: OK\n";
  out << "  acts: " << stages->Get_MaxAct() << " (stages per act:";
  for (int act = 1; act <= stages->Get_MaxAct(); ++act) {
    out << (act == 1 ? " " : ", ") << stages->Get_MaxStageOfAct(act);
  }
  out << ")\n";
  out << "  monsters: " << tables->Get_MonsterTable()->Get_MonsterCount() << " (final form "
      << Table_Monster::kFinalMonsterIndex << ")\n";
  out << "  levels: " << tables->Get_LevelTable()->Get_LevelCount() << " (top level "
      << tables->Get_LevelTable()->Get_MaxLevel() << ")\n";
  const Table_Robot* robot = tables->Get_RobotTable();
  out << "  robot parts: " << kAllPartsCount << " (";
  const char* const labels[] = {"head", "arm 1", "arm 2", "body", "legs"};
  for (int slot = 0; slot < ROBOTPARTS_COUNT; ++slot) {
    out << (slot ? ", " : "") << labels[slot] << " " << robot->Get_PartsCount(static_cast<RobotParts>(slot));
  }
  out << ")\n";
  out << "  attack records: " << robot->Get_AttackInfoList().size() << " (levels 1 to " << kAttackRecordLevels
      << ")\n";
  out << "  layout templates: 3 (act page, parts entry, ability entry)\n";
  return true;
}
