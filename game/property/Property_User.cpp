// The player's profile; see Property_User.h.
#include "property/Property_User.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <optional>

#include "base/Game_Trace.h"
#include "engine/store.h"
#include "property/Property_Global.h"
#include "property/Property_SaveText.h"
#include "table/Table_Game.h"

namespace {

// The slots of the starting parts, in the order a new profile lists them.
constexpr std::array<RobotParts, ROBOTPARTS_COUNT> kStartingSlots = {
    ROBOTPARTS_HEAD, ROBOTPARTS_BODY, ROBOTPARTS_B_ARM, ROBOTPARTS_F_ARM, ROBOTPARTS_LEG};

// Every clear records three stars; more cannot come from the game.
constexpr int kMaxStars = 3;
// Experience and scores grow by additions during play; a stored value near the
// top of int would overflow on the next one, and no player gets anywhere near this.
constexpr int kMaxCounter = 1000000000;

// Everything one save text holds, read and checked before any of it reaches the profile.
struct SaveData {
  int level = 1;
  int exp = 0;
  int survivalScore = 0;
  bool playSfx = true;
  bool playMusic = true;
  bool playOpeningMovie = false;
  bool tutorialParts = false;
  bool rateCheck = false;
  std::vector<std::array<int, 3>> stages;
  std::vector<std::array<int, 3>> inventory;
  std::vector<std::array<int, 3>> equip;
};

// Walks the colon-separated items of a save text, naming each fault it finds.
class ItemReader {
 public:
  ItemReader(std::vector<std::string> items, std::vector<std::string>& repairs)
      : items_(std::move(items)), repairs_(repairs) {}

  // The position moves on only after a good read, so on a failure Where() still points at the item
  // that was refused.
  bool Int(const char* what, int& value, std::string& fault) {
    if (!Has(what, fault)) return false;
    const std::string& item = items_[next_];
    if (!property_savetext::ReadInt(item, value)) {
      fault = Where() + " (" + what + ") \"" + item + "\" is not a number";
      return false;
    }
    ++next_;
    return true;
  }

  // Any number but 0 counts as true; a stored 2 is accepted and is written back as 1 by the next
  // save.
  bool Bool(const char* what, bool& value, std::string& fault) {
    int number = 0;
    if (!Int(what, number, fault)) return false;
    value = number != 0;
    return true;
  }

  // A count followed by that many records.
  bool Records(const char* what, std::vector<std::array<int, 3>>& records, std::string& fault) {
    int count = 0;
    const std::string countName = std::string("number of ") + what;
    if (!Int(countName.c_str(), count, fault)) return false;
    // A count below zero can only mean no records; it stands if the rest of the text reads whole.
    if (count < 0) {
      repairs_.push_back("item " + std::to_string(next_) + " (" + countName + ") " + std::to_string(count) +
                         " is read as 0");
      count = 0;
    }
    const std::size_t left = items_.size() - next_;
    if (static_cast<std::size_t>(count) > left) {
      fault = "item " + std::to_string(next_) + " announces " + std::to_string(count) + " " + what +
              " but only " + std::to_string(left) + " items follow";
      return false;
    }
    records.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
      std::array<int, 3> record{};
      std::string why;
      if (!property_savetext::ReadRecord(items_[next_], record, &why)) {
        fault = Where() + " (" + what + "): " + why;
        return false;
      }
      records.push_back(record);
      ++next_;
    }
    return true;
  }

  // Items left over mean that a count and its list disagree, so the whole text is refused instead
  // of ignoring the rest.
  bool AtEnd(std::string& fault) const {
    if (next_ == items_.size()) return true;
    fault = std::to_string(items_.size() - next_) + " unexpected items after item " + std::to_string(next_);
    return false;
  }

 private:
  bool Has(const char* what, std::string& fault) const {
    if (next_ < items_.size()) return true;
    fault = "the text ends before item " + std::to_string(next_ + 1) + " (" + what + ")";
    return false;
  }
  // next_ counts from 0, while the fault messages count items from 1.
  std::string Where() const { return "item " + std::to_string(next_ + 1); }

  std::vector<std::string> items_;
  std::vector<std::string>& repairs_;
  std::size_t next_ = 0;
};

bool ReadSaveText(const std::string& plain, SaveData& data, std::string& fault,
                  std::vector<std::string>& repairs) {
  if (plain.empty() || plain.back() != ':') {
    fault = "the text does not end with a colon (it was cut short or is not a profile)";
    return false;
  }
  ItemReader reader(Table_Game::StringSplit(plain, ":"), repairs);
  return reader.Int("level", data.level, fault) && reader.Int("experience", data.exp, fault) &&
         reader.Int("survival score", data.survivalScore, fault) &&
         reader.Bool("play sfx", data.playSfx, fault) && reader.Bool("play music", data.playMusic, fault) &&
         reader.Bool("opening movie played", data.playOpeningMovie, fault) &&
         reader.Bool("tutorial parts", data.tutorialParts, fault) &&
         reader.Bool("rate check", data.rateCheck, fault) &&
         reader.Records("stage records", data.stages, fault) &&
         reader.Records("owned parts", data.inventory, fault) &&
         reader.Records("equipped parts", data.equip, fault) && reader.AtEnd(fault);
}

// Checks one owned or worn record against the robot table. The slot comes first, because the
// number of valid indexes depends on it and the lookup needs a real slot; position is 0-based and
// is shown from 1.
bool CheckPart(const std::array<int, 3>& part, const char* list, std::size_t position,
               const Table_Robot* robot, std::string& fault) {
  const int slot = part[0];
  const int index = part[1];
  const std::string name = std::string(list) + " " + std::to_string(position + 1) + " (" +
                           property_savetext::WriteRecord(part[0], part[1], part[2]) + ")";
  if (slot < 0 || slot >= ROBOTPARTS_COUNT) {
    fault = name + ": slot " + std::to_string(slot) + " is not 0 to 4";
    return false;
  }
  const int count = robot->Get_PartsCount(static_cast<RobotParts>(slot));
  if (index < 0 || index >= count) {
    fault = name + ": slot " + std::to_string(slot) + " has parts 0 to " + std::to_string(count - 1);
    return false;
  }
  return true;
}

// A counter brought into [min, max] when it lies outside; the repair is described in `repairs`.
void Clamp(const char* what, int& value, int min, int max, std::vector<std::string>& repairs) {
  const int repaired = std::clamp(value, min, max);
  if (repaired == value) return;
  repairs.push_back(std::string(what) + " " + std::to_string(value) + " is now " + std::to_string(repaired));
  value = repaired;
}

// The values must be ones the tables know, so no screen looks up a stage, a
// level or a part that does not exist. A value that has one right reading
// (a counter outside its bounds, a star count other than the game's 0 or 3
// where any other number reads as cleared) is repaired in `data` and
// described in `repairs` instead: nothing else of the profile is lost for it.
bool CheckSaveData(SaveData& data, std::string& fault, std::vector<std::string>& repairs) {
  const Table_Game* tables = Table_Game::Get();
  const int maxLevel = tables->Get_LevelTable()->Get_MaxLevel();
  if (data.level < 1 || data.level > maxLevel) {
    fault = "level " + std::to_string(data.level) + " is not 1 to " + std::to_string(maxLevel);
    return false;
  }
  Clamp("experience", data.exp, 0, kMaxCounter, repairs);
  Clamp("survival score", data.survivalScore, 0, kMaxCounter, repairs);
  const Table_Stage* stages = tables->Get_StageTable();
  // Only the story acts are won and recorded; the last act is survival, which ends only by losing. A
  // record there would open an act after it that does not exist.
  const int storyActs = stages->Get_MaxAct() - 1;
  for (std::size_t i = 0; i < data.stages.size(); ++i) {
    auto& [act, stage, stars] = data.stages[i];
    const std::string name = "stage record " + std::to_string(i + 1) + " (" +
                             property_savetext::WriteRecord(act, stage, stars) + ")";
    if (act < 1 || act > storyActs) {
      fault = name + ": act " + std::to_string(act) + " is not a story act (1 to " +
              std::to_string(storyActs) + ")";
      return false;
    }
    if (stage < 1 || stage > stages->Get_MaxStageOfAct(act)) {
      fault = name + ": act " + std::to_string(act) + " has stages 1 to " +
              std::to_string(stages->Get_MaxStageOfAct(act));
      return false;
    }
    // Any star count but 0 reads as a clear, and every clear records three.
    if (stars < 0 || stars > kMaxStars) {
      repairs.push_back(name + ": star count " + std::to_string(stars) + " is now " +
                        std::to_string(kMaxStars));
      stars = kMaxStars;
    }
  }
  const Table_Robot* robot = tables->Get_RobotTable();
  for (std::size_t i = 0; i < data.inventory.size(); ++i) {
    if (!CheckPart(data.inventory[i], "owned part", i, robot, fault)) return false;
  }
  std::array<bool, ROBOTPARTS_COUNT> worn{};
  for (std::size_t i = 0; i < data.equip.size(); ++i) {
    if (!CheckPart(data.equip[i], "equipped part", i, robot, fault)) return false;
    worn[static_cast<std::size_t>(data.equip[i][0])] = true;
  }
  // The robot is dressed from the worn parts: a slot without one cannot be shown.
  for (int slot = 0; slot < ROBOTPARTS_COUNT; ++slot) {
    if (!worn[static_cast<std::size_t>(slot)]) {
      fault = "no part is worn in slot " + std::to_string(slot);
      return false;
    }
  }
  return true;
}

// An empty file path is taken to mean that the store lives in memory only, and the messages then
// say so instead of showing a blank name.
std::string StoreName() {
  const auto& file = engine::KeyValueStore::shared().file();
  return file.empty() ? std::string("the in-memory store") : file.string();
}

// The store's own message without the file name it starts with, for a message
// that names the file already.
std::string WithoutStoreName(const std::string& error) {
  const std::string name = StoreName() + ": ";
  return error.compare(0, name.size(), name) == 0 ? error.substr(name.size()) : error;
}

}  // namespace

// Static like the instance but separate from it, so a reporter that was set stays in place across
// Clear().
std::function<void(const std::string&)> Property_User::reporter;

void Property_User::Set_ProblemReporter(std::function<void(const std::string&)> newReporter) {
  reporter = std::move(newReporter);
}

void Property_User::Report(const std::string& message) {
  if (reporter) {
    reporter(message);
  } else {
    std::fprintf(stderr, "voltaris: %s\n", message.c_str());
  }
}

std::unique_ptr<Property_User>& Property_User::Instance() {
  static std::unique_ptr<Property_User> instance;
  return instance;
}

Property_User* Property_User::Get() {
  auto& instance = Instance();
  if (!instance) instance.reset(new Property_User());
  return instance.get();
}

void Property_User::Clear() {
  Instance().reset();
}

void Property_User::Load_Data() {
  m_bLoadedInformation = true;
  m_LoadProblem.clear();
  m_LoadRepair.clear();
  const std::string stored = engine::KeyValueStore::shared().getString(kStoreKey);
  if (stored.empty()) {
    Set_NewProfile();
  } else {
    std::string fault, repaired;
    if (!Set_SaveText(Table_Game::Get_EncDecryptText(stored), &fault, &repaired)) {
      Set_KeepUnreadable(stored, fault);
      Set_NewProfile();
    } else if (!repaired.empty()) {
      // Nothing is written now: the repaired values reach the store with the next save.
      m_LoadRepair = StoreName() + ": the saved profile under \"" + kStoreKey +
                     "\" had values out of range (" + repaired + "); the rest of it is kept";
      Report(m_LoadRepair);
    }
  }
  // Anything but one digit is no act end; which acts may end is checked when asked.
  const std::string actEnd = engine::KeyValueStore::shared().getString(kActEndKey);
  m_nPendingActEnd = actEnd.size() == 1 && actEnd[0] >= '1' && actEnd[0] <= '9' ? actEnd[0] - '0' : 0;
  Property_Global::Get()->Set_SelectedAct(Get_NextPlayAct());
}

bool Property_User::Set_PendingActEnd(int act) {
  m_nPendingActEnd = act;
  engine::KeyValueStore& store = engine::KeyValueStore::shared();
  if (act == 0) return !store.get(kActEndKey) || store.remove(kActEndKey);
  return store.set(kActEndKey, std::to_string(act));
}

int Property_User::Get_PendingActEnd() const {
  const Table_Stage* stages = Table_Game::Get()->Get_StageTable();
  const int act = m_nPendingActEnd;
  // Only the story acts end with a movie; the last act is survival.
  if (act < 1 || act >= stages->Get_MaxAct()) return 0;
  return Get_IsClearStage(act, stages->Get_MaxStageOfAct(act)) ? act : 0;
}

void Property_User::Set_KeepUnreadable(const std::string& stored, const std::string& fault) {
  engine::KeyValueStore& store = engine::KeyValueStore::shared();
  // Never overwrite an earlier unreadable text that differs: each one is kept under its own key.
  std::string key = kUnreadableKey;
  for (int n = 2;; ++n) {
    const std::optional<std::string> kept = store.get(key);
    if (!kept || *kept == stored) break;
    key = std::string(kUnreadableKey) + "." + std::to_string(n);
  }
  std::string writeError;
  bool written = true;
  if (store.get(key) != stored) written = store.set(key, stored, &writeError);
  m_LoadProblem = StoreName() + ": the saved profile under \"" + kStoreKey + "\" cannot be read (" + fault +
                  "); it is kept under \"" + key + "\" and a new profile starts";
  if (!written) m_LoadProblem += " (keeping it failed for now: " + WithoutStoreName(writeError) + ")";
  Report(m_LoadProblem);
}

bool Property_User::Save_Data(std::string* error) {
  std::string writeError;
  if (engine::KeyValueStore::shared().set(kStoreKey, Table_Game::Get_EncDecryptText(Get_SaveText()),
                                          &writeError)) {
    Game_Trace::Trace_Save(true);
    m_bSaveFailing = false;
    return true;
  }
  Game_Trace::Trace_Save(false);
  const std::string message = StoreName() +
                              ": the profile could not be saved: " + WithoutStoreName(writeError) +
                              "; the last saved profile is kept and the game plays on";
  // A store that said at its opening that it will not save has nothing new to tell.
  if (!m_bSaveFailing && !engine::KeyValueStore::shared().willNotSave()) Report(message);
  m_bSaveFailing = true;
  if (error) *error = message;
  return false;
}

// Writes eight plain numbers, then three lists, each led by its count so that the reader knows
// where it ends. A new profile begins "1:0:0:1:1:0:0:0:0:5:", which is level 1, both sounds on, no
// stage records and five owned parts to follow. Adding or moving an item needs the same change in
// ReadSaveText, and texts saved earlier would no longer match.
std::string Property_User::Get_SaveText() const {
  std::string text;
  auto item = [&text](const std::string& value) {
    text += value;
    text += ':';
  };
  auto number = [&item](int value) { item(std::to_string(value)); };
  number(m_nLevel);
  number(m_nExp);
  number(m_nSurvivalScore);
  number(m_bPlaySfx ? 1 : 0);
  number(m_bPlayMusic ? 1 : 0);
  number(m_bPlayOpeningMovie ? 1 : 0);
  number(m_bTutorialParts ? 1 : 0);
  number(m_bRateCheck ? 1 : 0);
  number(static_cast<int>(m_StageList.size()));
  for (const auto& stage : m_StageList) item(stage->Get_SaveInfoText());
  number(static_cast<int>(m_InventoryList.size()));
  for (const auto& part : m_InventoryList) item(part->Get_SaveInfoText());
  number(static_cast<int>(m_EquipList.size()));
  for (const auto& part : m_EquipList) item(part->Get_SaveInfoText());
  return text;
}

bool Property_User::Set_SaveText(const std::string& plainText, std::string* error, std::string* repaired) {
  SaveData data;
  std::string fault;
  std::vector<std::string> repairs;
  if (!ReadSaveText(plainText, data, fault, repairs) || !CheckSaveData(data, fault, repairs)) {
    if (error) *error = fault;
    return false;
  }
  if (repaired) {
    repaired->clear();
    for (const std::string& repair : repairs) *repaired += (repaired->empty() ? "" : "; ") + repair;
  }
  m_nLevel = data.level;
  m_nExp = data.exp;
  m_nSurvivalScore = data.survivalScore;
  m_bPlaySfx = data.playSfx;
  m_bPlayMusic = data.playMusic;
  m_bPlayOpeningMovie = data.playOpeningMovie;
  m_bTutorialParts = data.tutorialParts;
  m_bRateCheck = data.rateCheck;
  m_StageList.clear();
  for (const auto& [act, stage, stars] : data.stages) {
    m_StageList.push_back(std::make_unique<Property_Stage>(act, stage, stars, stars != 0));
  }
  auto parts = [](const std::vector<std::array<int, 3>>& records,
                  std::vector<std::unique_ptr<Property_Robot>>& list) {
    list.clear();
    for (const auto& [slot, index, level] : records) {
      list.push_back(std::make_unique<Property_Robot>(static_cast<RobotParts>(slot), index, level));
    }
  };
  parts(data.inventory, m_InventoryList);
  parts(data.equip, m_EquipList);
  return true;
}

// Resets the saved fields only. Queued gifts, the sign-in state, the survival and tutorial stage
// switches and the new skill flag keep their values.
void Property_User::Set_NewProfile() {
  m_nLevel = 1;
  m_nExp = 0;
  m_nSurvivalScore = 0;
  m_bPlaySfx = true;
  m_bPlayMusic = true;
  m_bPlayOpeningMovie = false;
  m_bTutorialParts = false;
  m_bRateCheck = false;
  m_StageList.clear();
  m_InventoryList.clear();
  m_EquipList.clear();
  for (RobotParts slot : kStartingSlots)
    m_InventoryList.push_back(std::make_unique<Property_Robot>(slot, 0, 1));
  // Worn parts are records of their own, not links to the owned ones. Changing the level of an
  // owned part leaves the worn one as it was until Set_RobotPartsEquip is called.
  for (RobotParts slot : kStartingSlots) m_EquipList.push_back(std::make_unique<Property_Robot>(slot, 0, 1));
}

// Existing records are not searched, so adding a stage twice leaves two records; the lookups below
// differ in which of them they use.
void Property_User::Add_ClearStage(int act, int stage, int stars) {
  m_StageList.push_back(std::make_unique<Property_Stage>(act, stage, stars, true));
}

Property_Stage* Property_User::Get_ClearStage(int act, int stage) const {
  // Walks from the back so that the newest of several records for a stage is found.
  for (auto it = m_StageList.rbegin(); it != m_StageList.rend(); ++it) {
    if ((*it)->Get_ActNum() == act && (*it)->Get_StageNum() == stage) return it->get();
  }
  return nullptr;
}

bool Property_User::Get_IsClearStage(int act, int stage) const {
  for (const auto& record : m_StageList) {
    // The first match decides, even when its flag is false and a later record of the same stage is
    // clear.
    if (record->Get_ActNum() == act && record->Get_StageNum() == stage) return record->Get_Clear();
  }
  return false;
}

// Gives the highest cleared stage number, not a tally: clear records for stages 1 and 5 give 5.
// Records without the clear flag are passed over.
int Property_User::Get_StageClearCount(int act) const {
  int highest = 0;
  for (const auto& record : m_StageList) {
    if (record->Get_ActNum() == act && record->Get_Clear())
      highest = std::max(highest, record->Get_StageNum());
  }
  return highest;
}

int Property_User::Get_NextPlayAct() const {
  const Table_Stage* stages = Table_Game::Get()->Get_StageTable();
  int candidate = 1;
  for (const auto& record : m_StageList) {
    // A record below the current candidate cannot lower it. After the last stage of act 1 has
    // raised the candidate to 2, further act 1 records are skipped.
    if (record->Get_ActNum() < candidate) continue;
    candidate = record->Get_ActNum();
    // Finishing an act opens the next: the last stage of act 3 gives 4. The clear flag is not
    // looked at here, only the act and stage numbers.
    if (record->Get_StageNum() == stages->Get_MaxStageOfAct(record->Get_ActNum())) ++candidate;
  }
  return candidate;
}

int Property_User::Get_NextPlayStage(int act) const {
  int highest = 0;
  for (const auto& record : m_StageList) {
    if (record->Get_ActNum() == act) highest = std::max(highest, record->Get_StageNum());
  }
  // The result is not capped at the act's number of stages: when the highest record is stage 10,
  // this gives 11, even if the act ends at 10.
  return highest + 1;
}

// A duplicate would be stored as a second entry, and Get_AllParts compares the number of entries
// with the catalogue size.
void Property_User::Set_AddRobotPartsInventory(RobotParts parts, Index_RobotParts index, int level) {
  m_InventoryList.push_back(std::make_unique<Property_Robot>(parts, index, level));
}

bool Property_User::Get_HasRobotParts(RobotParts parts, Index_RobotParts index) const {
  return Get_InventoryRobotParts(parts, index) != nullptr;
}

// The list keeps ownership of the returned record; it can be changed through the pointer, for
// example by Set_Level, and the next save writes the change.
Property_Robot* Property_User::Get_InventoryRobotParts(RobotParts parts, Index_RobotParts index) const {
  for (const auto& part : m_InventoryList) {
    if (part->Get_RobotParts() == parts && part->Get_PartsIndex() == index) return part.get();
  }
  return nullptr;
}

Property_Robot* Property_User::Get_EquipRobotParts(RobotParts parts) const {
  for (const auto& part : m_EquipList) {
    if (part->Get_RobotParts() == parts) return part.get();
  }
  return nullptr;
}

// The records are changed in place, so pointers from Get_EquipRobotParts stay valid and show the
// new part. If the slot has no worn record, nothing happens and none is added.
void Property_User::Set_RobotPartsEquip(RobotParts parts, Index_RobotParts index, int level) {
  for (const auto& part : m_EquipList) {
    if (part->Get_RobotParts() == parts) part->Set_RobotPartsIndex(index, level);
  }
}

const Table_GiftPartsInfo* Property_User::Get_GetPartsInfo() {
  // front() on an empty vector is undefined, so the empty queue is answered first.
  if (m_GiftList.empty()) return nullptr;
  const Table_GiftPartsInfo* oldest = m_GiftList.front();
  // Erasing the front keeps the remaining gifts in the order they were won. Only the pointer is
  // removed; the gift itself belongs to the stage table.
  m_GiftList.erase(m_GiftList.begin());
  return oldest;
}
