// The player's level curve, read from "Table/leveltable"; entry k is level k.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "table/Table_Json.h"
#include "table/Table_LevelInfo.h"

class Table_Level {
 public:
  /// The asset the shipped game reads.
  static constexpr const char* kPath = "Table/leveltable";

  /// Reads the table from the asset `path`; throws Table_Error on a broken file.
  explicit Table_Level(const std::string& path = kPath);
  /// Builds the table from the root object of an already parsed file.
  explicit Table_Level(const Table_Json& root);

  /// The entry at position min(level, count) (1-based): a level above the last gives
  /// the last entry, a level below 1 the first. Null only when the table is empty.
  const Table_LevelInfo* Get_Levelinfo(int level) const;
  /// The "level" member of the last entry; 0 when the table is empty.
  int Get_MaxLevel() const;
  /// Number of entries.
  int Get_LevelCount() const { return static_cast<int>(levels_.size()); }

 private:
  void Build(const Table_Json& root);

  std::vector<std::unique_ptr<Table_LevelInfo>> levels_;
};
