// The acts of the campaign and their stages, read from the "StageEdit" section
// of "Table/stagemonstertable".
//
// Acts 1 to 3 are the story acts; act 4 holds the survival stage. Act and stage
// numbers taken by the lookups are 1-based; the records keep 0-based positions.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "table/Table_Json.h"
#include "table/Table_StageInfo.h"

class Table_Stage {
 public:
  /// The asset the shipped game reads.
  static constexpr const char* kPath = "Table/stagemonstertable";

  /// Reads the table from the asset `path`; throws Table_Error on a broken file.
  explicit Table_Stage(const std::string& path = kPath);
  /// Builds the table from the root object of an already parsed file.
  explicit Table_Stage(const Table_Json& root);

  /// Number of acts in the file (the survival act included).
  int Get_MaxAct() const { return static_cast<int>(acts_.size()); }
  /// Stage count of act `act` (1-based); 0 without acts; an act outside 1 to
  /// Get_MaxAct() gives the count of act 1.
  int Get_MaxStageOfAct(int act) const;
  /// The stage record of (act, stage), both 1-based, or null when there is none.
  const Table_StageInfo* Get_TableStageInfo(int act, int stage) const;
  /// The first stage of the fourth act, or null when the file has none.
  const Table_StageInfo* Get_SurvialTableStageInfo() const { return Get_TableStageInfo(4, 1); }

 private:
  void Build(const Table_Json& root);

  std::vector<std::vector<std::unique_ptr<Table_StageInfo>>> acts_;
};
