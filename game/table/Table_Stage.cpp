// Reading of the stage table; see Table_Stage.h.
#include "table/Table_Stage.h"

#include <utility>

#include "table/Table_File.h"

// Turns the "StageEdit" section into owned stage records, grouped by act, and finds them again by
// 1-based numbers. Both constructors end in Build, which walks acts, then stages, then each
// stage's monsters, cars and gifts. File order is what numbers the acts and stages, so moving an
// entry in the file renumbers it. The table owns the records, and the lookups return plain
// pointers that last no longer than the table.
Table_Stage::Table_Stage(const std::string& path) {
  // The loaded file is a temporary that lives until Build returns, so Build must not keep
  // references into it.
  Build(Table_File::Load(path).Get_Root());
}

Table_Stage::Table_Stage(const Table_Json& root) {
  Build(root);
}

void Table_Stage::Build(const Table_Json& root) {
  const Table_Json section = root.Get_Section("StageEdit");
  const std::size_t actCount = section.Get_ArraySize("act");
  for (std::size_t i = 0; i < actCount; ++i) {
    const Table_Json act = section.Get_Object("act", i);
    act.Get_String("name");  // Required, though the game shows its own act names.
    std::vector<std::unique_ptr<Table_StageInfo>> stages;
    const std::size_t stageCount = act.Get_ArraySize("stage");
    for (std::size_t j = 0; j < stageCount; ++j) {
      const Table_Json stage = act.Get_Object("stage", j);
      std::vector<int> monsters;
      for (std::size_t k = 0; k < stage.Get_ArraySize("monster"); ++k) {
        monsters.push_back(stage.Get_IntElement("monster", k));
      }
      std::vector<Index_Car> garage;
      for (std::size_t k = 0; k < stage.Get_ArraySize("car"); ++k) {
        // The file counts car kinds from 0. A value outside the 18 kinds would
        // name a car without a record, so it is refused here rather than later.
        const int value = stage.Get_IntElement("car", k);
        if (value < 0 || value > INDEX_CAR_18 - 1) {
          stage.Fail("car", static_cast<long>(k), "car " + std::to_string(value) + " is not one of 0 to 17");
        }
        // File value 0 becomes INDEX_CAR_1 and 17 becomes INDEX_CAR_18, so INDEX_CAR_NONE can't
        // enter a garage.
        garage.push_back(static_cast<Index_Car>(value + 1));
      }
      std::vector<std::unique_ptr<Table_GiftPartsInfo>> gifts;
      for (std::size_t k = 0; k < stage.Get_ArraySize("giftparts"); ++k) {
        const Table_Json gift = stage.Get_Object("giftparts", k);
        gifts.push_back(std::make_unique<Table_GiftPartsInfo>(gift.Get_String("partstype"),
                                                              gift.Get_String("partsname")));
      }
      stages.push_back(std::make_unique<Table_StageInfo>(
          static_cast<int>(i), static_cast<int>(j), std::move(garage), std::move(monsters), std::move(gifts),
          stage.Get_Int("hint_min"), stage.Get_Int("hint_max"), stage.Get_Int("point_exp")));
    }
    // An act without stages is stored too, which keeps the later acts at their numbers.
    acts_.push_back(std::move(stages));
  }
}

int Table_Stage::Get_MaxStageOfAct(int act) const {
  // Has to come before the fallback to act 1, which would otherwise index an empty vector.
  if (acts_.empty()) return 0;
  if (act < 1 || act > Get_MaxAct()) act = 1;
  return static_cast<int>(acts_[static_cast<std::size_t>(act - 1)].size());
}

const Table_StageInfo* Table_Stage::Get_TableStageInfo(int act, int stage) const {
  // Unlike the stage count, a wrong act gets no fallback here. Act 4, stage 1 reads acts_[3][0].
  if (act < 1 || act > Get_MaxAct()) return nullptr;
  const auto& stages = acts_[static_cast<std::size_t>(act - 1)];
  if (stage < 1 || stage > static_cast<int>(stages.size())) return nullptr;
  return stages[static_cast<std::size_t>(stage - 1)].get();
}
