// One stage record; see Table_StageInfo.h.
#include "table/Table_StageInfo.h"

#include <utility>

// Stores one stage's data as given, without checking it, and takes over the vectors by move, so
// the caller's gift pointers now belong to the record. Gifts are lent out as plain pointers.
Table_StageInfo::Table_StageInfo(int actNum, int stageNum, std::vector<Index_Car> carGarage,
                                 std::vector<int> monsters,
                                 std::vector<std::unique_ptr<Table_GiftPartsInfo>> gifts, int hintMin,
                                 int hintMax, int stageExp)
    : actNum_(actNum),
      stageNum_(stageNum),
      carGarage_(std::move(carGarage)),
      monsters_(std::move(monsters)),
      gifts_(std::move(gifts)),
      hintMin_(hintMin),
      hintMax_(hintMax),
      stageExp_(stageExp) {}

std::vector<const Table_GiftPartsInfo*> Table_StageInfo::Get_GiftParstInfo() const {
  std::vector<const Table_GiftPartsInfo*> gifts;
  gifts.reserve(gifts_.size());
  // Copies addresses only; they dangle once the record is destroyed.
  for (const auto& gift : gifts_) gifts.push_back(gift.get());
  return gifts;
}
