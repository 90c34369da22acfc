// One stage of the campaign: its board's cars, its monsters, the range of hint
// lengths, the experience a clear gives and the robot parts it awards.
#pragma once

#include <memory>
#include <vector>

#include "table/Table_GiftPartsInfo.h"
#include "table/Table_Types.h"

class Table_StageInfo {
 public:
  /// `actNum` and `stageNum` are 0-based positions in the file. The record owns its gifts.
  Table_StageInfo(int actNum, int stageNum, std::vector<Index_Car> carGarage, std::vector<int> monsters,
                  std::vector<std::unique_ptr<Table_GiftPartsInfo>> gifts, int hintMin, int hintMax,
                  int stageExp);

  /// 0-based position of the act in the file.
  int Get_ActNum() const { return actNum_; }
  /// 0-based position of the stage within its act.
  int Get_StageNum() const { return stageNum_; }
  /// The car kinds of the stage's board, in file order.
  std::vector<Index_Car> Get_CarGarage() const { return carGarage_; }
  /// Monster indices in the order the monsters come.
  std::vector<int> Get_MonsterIndexVector() const { return monsters_; }
  /// The parts this stage awards; the pointers stay owned by this record.
  std::vector<const Table_GiftPartsInfo*> Get_GiftParstInfo() const;
  /// Shortest hint length drawn for this stage.
  int Get_HintMin() const { return hintMin_; }
  /// Longest hint length drawn for this stage.
  int Get_HintMax() const { return hintMax_; }
  /// Experience granted for clearing the stage.
  int Get_StageExp() const { return stageExp_; }

 private:
  int actNum_;
  int stageNum_;
  std::vector<Index_Car> carGarage_;
  std::vector<int> monsters_;
  std::vector<std::unique_ptr<Table_GiftPartsInfo>> gifts_;
  int hintMin_;
  int hintMax_;
  int stageExp_;
};
