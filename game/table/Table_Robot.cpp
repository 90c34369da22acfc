// Reading of the robot table; see Table_Robot.h.
#include "table/Table_Robot.h"

#include <array>
#include <cmath>
#include <limits>

#include "table/Table_File.h"

namespace {

// Turns the robot file into part, attack and timeline records and answers lookups on them. Build
// walks SlotFormats to read the part arrays and complete their image paths, then reads the attack
// records; timelines, attack level thresholds and attack powers come from constants in the code.
// Lookups scan the lists from the front, so the first match wins and list order matters. The table
// owns the records, and the pointers it returns last as long as it does.
struct SlotFormat {
  const char* array;
  RobotParts parts;
  std::vector<const char*> images;  // Appended to the part's folder, in this order.
};

// Reading order of the slot arrays; the capitals of the file names are as the
// art ships them ("B_Thigh" but "F_thigh", "Body" but "head").
const std::array<SlotFormat, 5>& SlotFormats() {
  static const std::array<SlotFormat, 5> formats = {{
      {"head", ROBOTPARTS_HEAD, {"head.png"}},
      {"body", ROBOTPARTS_BODY, {"Body.png"}},
      {"frontarm", ROBOTPARTS_B_ARM, {"B_Shoulder.png", "B_altong.png", "B_arm.png"}},
      {"backarm", ROBOTPARTS_F_ARM, {"F_Shoulder.png", "F_altong.png", "F_arm.png"}},
      {"leg", ROBOTPARTS_LEG, {"B_Thigh.png", "B_feet.png", "F_thigh.png", "F_feet.png"}},
  }};
  return formats;
}

// Actions 6 and 7 follow action 2 in the list, as the first match wins in lookups.
constexpr std::array<std::array<int, 3>, 18> kTimelines = {{
    {ROBOTACTION_IDLE, 35, 68},
    {ROBOTACTION_APPEARS, 0, 35},
    {ROBOTACTION_DAMAGE, 1655, 1720},
    {ROBOTACTION_FAIL, 1655, 1815},
    {ROBOTACTION_CLEAR, 208, 255},
    {ROBOTACTION_FINISHREADY, 1820, 1834},
    {ROBOTACTION_FINISHREADY_LOOP, 1834, 1861},
    {ROBOTACTION_FINISHFAIL, 1861, 1870},
    {ROBOTACTION_ATTACK_1, 290, 396},
    {ROBOTACTION_ATTACK_2, 68, 180},
    {ROBOTACTION_ATTACK_3, 406, 504},
    {ROBOTACTION_ATTACK_4, 504, 673},
    {ROBOTACTION_ATTACK_5, 673, 815},
    {ROBOTACTION_ATTACK_6, 815, 990},
    {ROBOTACTION_ATTACK_7, 990, 1260},
    {ROBOTACTION_ATTACK_8, 1260, 1649},
    {ROBOTACTION_FINISHATTACK_1, 1861, 1970},
    {ROBOTACTION_FINISHATTACK_2, 1975, 2130},
}};

// Whole-number damage percent, truncated toward zero and kept inside int range.
float TruncatePercent(double value) {
  const double limit = static_cast<double>(std::numeric_limits<int>::max());
  // The negated test also catches NaN, for which every ordered comparison is false, so NaN gives
  // the upper limit. Ordinary values reach the truncation: 12.9 gives 12 and -3.7 gives -3.
  if (!(value < limit)) return static_cast<float>(limit);
  if (!(value > -limit)) return static_cast<float>(-limit);
  return static_cast<float>(std::trunc(value));
}

}  // namespace

Table_Robot::Table_Robot(const std::string& path) {
  Build(Table_File::Load(path).Get_Root());
}

Table_Robot::Table_Robot(const Table_Json& root) {
  Build(root);
}

void Table_Robot::Build(const Table_Json& root) {
  const Table_Json catalogue = root.Get_Section("parts");
  for (const SlotFormat& format : SlotFormats()) {
    const std::size_t count = catalogue.Get_ArraySize(format.array);
    for (std::size_t i = 0; i < count; ++i) {
      const Table_Json entry = catalogue.Get_Object(format.array, i);
      const std::string name = entry.Get_String("name");
      const std::string folder = entry.Get_String("path");
      // A part's index is its position within its own slot array, counted from 0. Reordering or
      // inserting entries in the file therefore changes which part an Index_RobotParts value
      // finds.
      auto part = std::make_unique<Table_RobotPartsInfo>(format.parts, static_cast<Index_RobotParts>(i));
      part->Set_Name(name);
      // The folder from the file is joined with a slash, so it should come without a trailing one.
      // Images are added in the order of the slot's format, for example shoulder, then "altong",
      // then arm.
      for (const char* image : format.images) part->Set_AddImagePath(folder + "/" + image);
      parts_.push_back(std::move(part));
    }
  }

  const std::size_t attackCount = root.Get_ArraySize("attackinfo");
  for (std::size_t i = 0; i < attackCount; ++i) {
    const Table_Json record = root.Get_Object("attackinfo", i);
    std::vector<int> percents;
    for (std::size_t k = 0; k < record.Get_ArraySize("attack_percent"); ++k) {
      // A bad element becomes 0 instead of being skipped, so the percents after it keep their
      // positions.
      percents.push_back(record.Get_IntElementOrZero("attack_percent", k));
    }
    attacks_.push_back(std::make_unique<Table_RobotAttackInfo>(
        record.Get_Int("level"), record.Get_Int("attack_count"), record.Get_Int("req_energy"),
        TruncatePercent(record.Get_Number("damagepercent")), std::move(percents)));
  }

  for (const auto& range : kTimelines) {
    timelines_.push_back(
        std::make_unique<Table_RobotTimeline>(static_cast<RobotAction>(range[0]), range[1], range[2]));
  }
  // Get_AttackLevel stops at the first threshold above its value, so this list must stay in
  // ascending order.
  attackLevelThresholds_ = {100, 150, 200, 250, 300, 350, 400, 450, 500};
  // Entry k belongs to level k + 1, so adding or removing one changes the range Get_AttackPower
  // accepts.
  attackPowers_ = {10, 20, 30, 40, 50, 60, 70, 80};
}

std::string Table_Robot::Get_PartsTypeKey(RobotParts parts) {
  switch (parts) {
    case ROBOTPARTS_HEAD:
      return "HEAD";
    case ROBOTPARTS_B_ARM:
      return "B_ARM";
    case ROBOTPARTS_F_ARM:
      return "F_ARM";
    case ROBOTPARTS_BODY:
      return "BODY";
    case ROBOTPARTS_LEG:
      return "LEG";
  }
  // Reached only for a value that matches none of the cases, such as an integer cast to
  // RobotParts.
  return "";
}

const Table_RobotPartsInfo* Table_Robot::Get_RobotPartsInfo(RobotParts parts, Index_RobotParts index) const {
  for (const auto& part : parts_) {
    if (part->Get_RobotParts() == parts && part->Get_IndexParts() == index) return part.get();
  }
  return nullptr;
}

const Table_RobotPartsInfo* Table_Robot::Get_RobotPartsInfo(const std::string& partsType,
                                                            const std::string& name) const {
  for (int slot = 0; slot < ROBOTPARTS_COUNT; ++slot) {
    // Translates the text key back to a slot by comparing it with each slot's own key, so
    // Get_PartsTypeKey remains the one place that defines the keys.
    if (Get_PartsTypeKey(static_cast<RobotParts>(slot)) != partsType) continue;
    for (const auto& part : parts_) {
      if (part->Get_RobotParts() == slot && part->Get_Name() == name) return part.get();
    }
    // Each slot has a different key, so once the matching slot holds no part of that name, no
    // later slot can help.
    return nullptr;
  }
  return nullptr;
}

int Table_Robot::Get_PartsCount(RobotParts parts) const {
  int count = 0;
  for (const auto& part : parts_) count += part->Get_RobotParts() == parts ? 1 : 0;
  return count;
}

const Table_RobotTimeline* Table_Robot::Get_RobotTimeline(RobotAction action) const {
  for (const auto& range : timelines_) {
    if (range->Get_RobotAction() == action) return range.get();
  }
  return nullptr;
}

const Table_RobotAttackInfo* Table_Robot::Get_RobotAttackInfo(int level) const {
  for (const auto& record : attacks_) {
    // Matches the record's own "level" member, not its position, so gaps in the file give null and
    // of two records with the same level the earlier one is returned.
    if (record->Get_Level() == level) return record.get();
  }
  return nullptr;
}

int Table_Robot::Get_AttackLevel(int value) const {
  int level = 0;
  for (const int threshold : attackLevelThresholds_) {
    // A value equal to a threshold counts as reaching it. For 260 the thresholds 100, 150, 200 and
    // 250 are passed and 300 stops the loop, giving level 4; values below 100 give 0, and 500 or
    // more gives 9.
    if (threshold > value) break;
    ++level;
  }
  return level;
}

int Table_Robot::Get_AttackPower(int level) const {
  // Levels count from 1, so level 3 reads index 2 and gives 30. Anything outside 1 to 8 gives 0
  // rather than the nearest entry.
  if (level < 1 || level > static_cast<int>(attackPowers_.size())) return 0;
  return attackPowers_[static_cast<std::size_t>(level - 1)];
}

std::vector<const Table_RobotAttackInfo*> Table_Robot::Get_AttackInfoList() const {
  std::vector<const Table_RobotAttackInfo*> list;
  // The list keeps file order and borrows the records, so it must not be used after the table is
  // destroyed.
  for (const auto& record : attacks_) list.push_back(record.get());
  return list;
}
