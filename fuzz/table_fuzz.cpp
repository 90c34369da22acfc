// Fuzz target for reading table files: arbitrary bytes are descrambled, parsed
// and handed to every file-backed table. A broken file may only end in
// Table_Error; anything else (a crash, a sanitizer report) is a bug.
#include <cstddef>
#include <cstdint>
#include <string>

#include "table/Table_Error.h"
#include "table/Table_File.h"
#include "table/Table_Level.h"
#include "table/Table_Monster.h"
#include "table/Table_Robot.h"
#include "table/Table_Stage.h"
#include "table/Table_Text.h"

namespace {

template <typename Table, typename Use>
void Build(const Table_File& file, Use use) {
  try {
    const Table table(file.Get_Root());
    use(table);
  } catch (const Table_Error&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The corpus holds plain JSON, so scramble it first: descrambling then gives
  // the fuzzer's bytes back and mutations stay close to real documents.
  const std::string plain(reinterpret_cast<const char*>(data), size);
  const std::string scrambled = Table_Text::Get_DecryptData(plain.data(), plain.size());
  const std::string text = Table_Text::Get_DecryptData(scrambled.data(), scrambled.size());
  try {
    const Table_File file = Table_File::Parse("fuzz", text);
    Build<Table_Stage>(file, [](const Table_Stage& t) {
      for (int act = 0; act <= t.Get_MaxAct() + 1; ++act) {
        for (int stage = 0; stage <= t.Get_MaxStageOfAct(act) + 1; ++stage) {
          if (const Table_StageInfo* s = t.Get_TableStageInfo(act, stage)) {
            for (const Table_GiftPartsInfo* g : s->Get_GiftParstInfo()) (void)g->Get_PartsName();
          }
        }
      }
      (void)t.Get_SurvialTableStageInfo();
    });
    Build<Table_Monster>(file, [](const Table_Monster& t) {
      (void)t.Get_RandomMonster();
      (void)t.Get_MonsterInfo(39);
    });
    Build<Table_Level>(file, [](const Table_Level& t) {
      for (int level = -1; level <= t.Get_LevelCount() + 1; ++level) (void)t.Get_Levelinfo(level);
      (void)t.Get_MaxLevel();
    });
    Build<Table_Robot>(file, [](const Table_Robot& t) {
      for (int level = 0; level <= 9; ++level) {
        if (const Table_RobotAttackInfo* a = t.Get_RobotAttackInfo(level)) {
          for (int hit = -1; hit < 10; ++hit) (void)a->Get_AttackPercent(2147483647, hit);
        }
      }
      (void)t.Get_RobotPartsInfo("HEAD", "BASIC");
    });
  } catch (const Table_Error&) {
  }
  return 0;
}
