// Every monster by index, read from the "MonsterEdit" section of
// "Table/stagemonstertable" (a second read of the file the stage table reads).
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "table/Table_Json.h"
#include "table/Table_MonsterInfo.h"

class Table_Monster {
 public:
  /// The asset the shipped game reads.
  static constexpr const char* kPath = "Table/stagemonstertable";
  /// Index of the final form, which story stages bring and survival never draws.
  static constexpr int kFinalMonsterIndex = 39;

  /// Reads the table from the asset `path`; throws Table_Error on a broken file.
  explicit Table_Monster(const std::string& path = kPath);
  /// Builds the table from the root object of an already parsed file.
  explicit Table_Monster(const Table_Json& root);

  /// Stores a record under its index; a later record with the same index replaces the earlier one.
  void Add_MonsterInfo(int index, const std::string& name, int type, const std::string& imagePath,
                       const std::string& thumbPath, const std::string& clearThumbPath, float maxHp, int exp,
                       int x, int y);
  /// The record with that index, or null.
  const Table_MonsterInfo* Get_MonsterInfo(int index) const;
  /// A monster for survival mode, drawn with lrand48: uniform over every monster
  /// but the final form (which is drawn only when it is the sole monster). Null
  /// only when the table is empty.
  const Table_MonsterInfo* Get_RandomMonster() const;
  /// Number of monsters.
  int Get_MonsterCount() const { return static_cast<int>(monsters_.size()); }
  /// All records in index order, for content checks.
  std::vector<const Table_MonsterInfo*> Get_MonsterList() const;

 private:
  void Build(const Table_Json& root);

  std::map<int, std::unique_ptr<Table_MonsterInfo>> monsters_;
};
