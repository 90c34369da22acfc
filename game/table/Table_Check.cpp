// Content check of the game tables; see Table_Check.h.
#include "table/Table_Check.h"

#include <set>

#include "table/Table_Error.h"
#include "table/Table_Game.h"

namespace {

// The profile counts a full collection as exactly this many owned parts.
constexpr int kAllPartsCount = 106;
constexpr int kAttackRecordLevels = 8;
// The hint message in CheckStage spells this limit out as 5, so the two have to change together.
constexpr int kLongestHint = 5;

std::string StageName(int act, int stage) {
  return "Table/stagemonstertable: act " + std::to_string(act) + " stage " + std::to_string(stage);
}

// Returns the first fault of one stage, or the empty string. The stage record is used without a
// null test, so act and stage must name an existing one; Find_TableFault passes only stages from 1
// to the act's count.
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
  // The three tests together force 1 <= min <= max <= 5, so the maximum needs no lower test of its
  // own: 3 to 2 fails the second test, 2 to 6 the third.
  if (info->Get_HintMin() < 1 || info->Get_HintMin() > info->Get_HintMax() ||
      info->Get_HintMax() > kLongestHint) {
    return where + ": hint lengths " + std::to_string(info->Get_HintMin()) + " to " +
           std::to_string(info->Get_HintMax()) + " (1 <= min <= max <= 5 expected)";
  }
  const std::vector<Index_Car> garage = info->Get_CarGarage();
  if (garage.empty()) return where + ": has no cars";
  std::set<int> seen;
  for (const Index_Car car : garage) {
    if (car == INDEX_CAR_ITEM) return where + ": lists the item car (file value 13) in its garage";
    // insert() reports false for a car already in the set. Kinds run one above the numbers in the
    // file, so the message subtracts one and kind 5 is reported as car 4.
    if (!seen.insert(car).second) return where + ": lists car " + std::to_string(car - 1) + " twice";
  }
  for (const Table_GiftPartsInfo* gift : info->Get_GiftParstInfo()) {
    // The lookup takes type and name together, so a real part name listed under the wrong type
    // counts as a fault as well.
    if (tables.Get_RobotTable()->Get_RobotPartsInfo(gift->Get_PartsType(), gift->Get_PartsName()) ==
        nullptr) {
      return where + ": gift \"" + gift->Get_PartsType() + "\" \"" + gift->Get_PartsName() +
             "\" is not a robot part";
    }
  }
  return "";
}

}  // namespace

// Goes through stages, monsters, levels, robot parts and layout templates in turn and returns at
// the first fault, so a later check can rely on the earlier ones having passed.
std::string Find_TableFault(const Table_Game& tables) {
  const Table_Stage* stages = tables.Get_StageTable();
  // Tested before anything else, since the stage 11 check below asks about act 3 by number.
  if (stages->Get_MaxAct() != 4) {
    return "Table/stagemonstertable: " + std::to_string(stages->Get_MaxAct()) +
           " acts (three story acts and the survival act expected)";
  }
  for (int act = 1; act <= stages->Get_MaxAct(); ++act) {
    // Stage 1 is looked up first, so an act without it counts as 0 stages and is reported below
    // instead of being walked.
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

  const Table_Monster* monsters = tables.Get_MonsterTable();
  // Looked up by its own index, because the stage lists checked above need not name it.
  if (monsters->Get_MonsterInfo(Table_Monster::kFinalMonsterIndex) == nullptr) {
    return "Table/stagemonstertable: the final monster (index 39) is missing";
  }
  for (const Table_MonsterInfo* m : monsters->Get_MonsterList()) {
    const std::string where = "Table/stagemonstertable: monster " + std::to_string(m->Get_MonsterIndex());
    if (m->Get_MaxHpPoint() <= 0) return where + ": has no hit points";
    if (m->Get_MonsterType() != 0 && m->Get_MonsterType() != 1) return where + ": type is not 0 or 1";
  }

  const Table_Level* levels = tables.Get_LevelTable();
  if (levels->Get_LevelCount() == 0) return "Table/leveltable: has no levels";
  for (int k = 1; k <= levels->Get_LevelCount(); ++k) {
    const Table_LevelInfo* info = levels->Get_Levelinfo(k);
    const std::string where = "Table/leveltable: entry " + std::to_string(k);
    // Entry k must carry level k, which catches gaps, duplicates and swapped entries at the first
    // one out of step: levels 1, 2, 4 fail at entry 3.
    if (info->Get_Level() != k) return where + ": has level " + std::to_string(info->Get_Level());
    if (info->Get_ReqExp() <= 0) return where + ": needs no experience";
    if (info->Get_SkillLevel() < 1 || info->Get_SkillLevel() > 6) return where + ": skill level not 1 to 6";
    if (info->Get_Attack() <= 0) return where + ": has no attack";
    if (info->Get_FinishPoint() <= 0) return where + ": has no finish point";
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
  // The sum over the slots has to match exactly; 105 and 107 parts both fail, even when each slot
  // has its starting part.
  if (parts != kAllPartsCount) {
    return "Table/robotparts: " + std::to_string(parts) + " parts (the full collection is " +
           std::to_string(kAllPartsCount) + ")";
  }
  for (int level = 1; level <= kAttackRecordLevels; ++level) {
    const Table_RobotAttackInfo* record = robot->Get_RobotAttackInfo(level);
    // The null test has to stay ahead of the percent list, which is read through the same pointer.
    if (record == nullptr) return "Table/robotparts: no attack record for level " + std::to_string(level);
    if (record->Get_AttackPercentList().empty()) {
      return "Table/robotparts: attack record of level " + std::to_string(level) + " has no attack percent";
    }
  }
  // Last, so that a fault here means the data tables themselves are sound.
  return tables.Get_CsbDataTable()->Get_LoadError();
}

// A Table_Error thrown while loading and a fault text from Find_TableFault end the same way, as
// one line on err and false. Nothing goes to out until both stages have passed, so a failed check
// leaves no partial summary.
bool Check_Tables(std::ostream& out, std::ostream& err) {
  Table_Game* tables = nullptr;
  try {
    tables = Table_Game::Get();
  } catch (const Table_Error& error) {
    err << error.what() << "\n";
    return false;
  }
  const std::string fault = Find_TableFault(*tables);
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
  // The constant can stand in for a fresh sum here, because Find_TableFault has just accepted
  // exactly this total.
  out << "  robot parts: " << kAllPartsCount << " (";
  // Indexed by slot number, so the labels must follow the order of the RobotParts values and there
  // must be one for each slot.
  const char* const labels[] = {"head", "arm 1", "arm 2", "body", "legs"};
  for (int slot = 0; slot < ROBOTPARTS_COUNT; ++slot) {
    out << (slot ? ", " : "") << labels[slot] << " " << robot->Get_PartsCount(static_cast<RobotParts>(slot));
  }
  out << ")\n";
  out << "  attack records: " << robot->Get_AttackInfoList().size() << " (levels 1 to " << kAttackRecordLevels
      << ")\n";
  // Fixed text is enough: an empty load error, the last thing Find_TableFault returns, means that
  // all three templates were loaded.
  out << "  layout templates: 3 (act page, parts entry, ability entry)\n";
  return true;
}
