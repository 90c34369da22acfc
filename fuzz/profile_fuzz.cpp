// Fuzzes the profile loader with plain save texts (the input is the text
// before scrambling, so mutations stay meaningful).
//
// Every input must either be refused whole or load to a profile whose every
// record names a stage, a level and a part the tables have, with a part worn
// in each slot, and whose save text loads back to itself. Through the store,
// a refused text must be kept aside unchanged and a new profile started.
//
// Needs the built assets for the tables: VOLTARIS_ASSETS=<build>/assets.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/files.h"
#include "engine/ref.h"
#include "engine/store.h"
#include "property/Property_Global.h"
#include "property/Property_User.h"
#include "table/Table_Error.h"
#include "table/Table_Game.h"

namespace {

void Fail(const char* what, const std::string& text) {
  std::fprintf(stderr, "profile_fuzz: %s for the text \"%s\"\n", what, text.c_str());
  std::abort();
}

// A loaded profile must be one the rest of the game can use without checking.
void CheckUsable(const Property_User* user, const std::string& text) {
  const Table_Game* tables = Table_Game::Get();
  if (!tables->Get_LevelTable()->Get_Levelinfo(user->Get_Level())) Fail("a level without an entry", text);
  for (const auto& stage : user->Get_StageList()) {
    if (!tables->Get_StageTable()->Get_TableStageInfo(stage->Get_ActNum(), stage->Get_StageNum())) {
      Fail("a stage record the stage table lacks", text);
    }
  }
  for (const auto* list : {&user->Get_InventoryList(), &user->Get_EquipList()}) {
    for (const auto& part : *list) {
      if (!tables->Get_RobotTable()->Get_RobotPartsInfo(part->Get_RobotParts(), part->Get_PartsIndex())) {
        Fail("a part the robot table lacks", text);
      }
    }
  }
  for (int slot = 0; slot < ROBOTPARTS_COUNT; ++slot) {
    if (!user->Get_EquipRobotParts(static_cast<RobotParts>(slot))) Fail("a slot with nothing worn", text);
  }
  const int act = user->Get_NextPlayAct();
  if (act < 1 || act > tables->Get_StageTable()->Get_MaxAct()) Fail("a next act out of range", text);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const char* assets = std::getenv("VOLTARIS_ASSETS");
  if (!assets || !*assets) {
    std::fprintf(stderr, "profile_fuzz: set VOLTARIS_ASSETS to the built assets folder (<build>/assets)\n");
    std::exit(1);
  }
  engine::Files::setAssetRoot(assets);
  try {
    Table_Game::Get();
    // Some tables keep layout nodes; without a frame loop their creators' references wait in the pool.
    engine::ReleasePool::drain();
  } catch (const Table_Error& error) {
    std::fprintf(stderr, "profile_fuzz: %s\n", error.what());
    std::exit(1);
  }
  Property_User::Set_ProblemReporter([](const std::string&) {});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);

  Property_User::Clear();
  Property_User* user = Property_User::Get();
  const std::string fresh = user->Get_SaveText();
  const bool accepted = user->Set_SaveText(text);
  if (!accepted && user->Get_SaveText() != fresh) Fail("a refused text changed the profile", text);
  std::string saved;
  if (accepted) {
    CheckUsable(user, text);
    saved = user->Get_SaveText();
    Property_User::Clear();
    user = Property_User::Get();
    if (!user->Set_SaveText(saved)) Fail("its own save text was refused", text);
    if (user->Get_SaveText() != saved) Fail("its save text did not load back to itself", text);
  }

  // The same text through the store, as the game loads it at start-up.
  engine::KeyValueStore& store = engine::KeyValueStore::shared();
  store.remove(Property_User::kUnreadableKey);
  const std::string scrambled = Table_Game::Get_EncDecryptText(text);
  store.set(Property_User::kStoreKey, scrambled);
  Property_User::Clear();
  user = Property_User::Get();
  user->Load_Data();
  if (!user->Get_LoadedInfomation()) Fail("Load_Data did not mark the profile loaded", text);
  CheckUsable(user, text);
  if (accepted) {
    if (user->Get_SaveText() != saved) Fail("Load_Data read the text differently", text);
  } else if (!text.empty()) {
    if (store.getString(Property_User::kUnreadableKey) != scrambled)
      Fail("a refused text was not kept", text);
    if (store.getString(Property_User::kStoreKey) != scrambled) Fail("the stored text was changed", text);
  }
  if (Property_Global::Get()->Get_SelectedAct() != user->Get_NextPlayAct())
    Fail("the act was not selected", text);
  return 0;
}
