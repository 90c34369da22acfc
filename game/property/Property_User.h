// The player's profile: level and experience, cleared stages, robot parts owned
// and worn, the sound options, the survival best score and a few one-time
// flags, saved as one scrambled text under "userinfo" in the shared key/value
// store. It also carries unsaved state passed between screens (which battle
// kind runs, the sign-in state, rewards still to announce).
//
// The stored text is outside input. A text that cannot be read back whole (too
// few or too many items, a record without exactly three numbers, a count beyond
// the text, a value the tables do not know, a slot with no part worn) is never
// half-loaded: it is kept byte for byte under "userinfo.unreadable" (or ".2",
// ".3" ... when an earlier, different one is kept there already), one message
// names the store and the fault, and the game goes on with a new profile.
// A value out of range that has one right reading is repaired instead, and the
// rest of the profile kept: experience or the survival score below 0 or
// beyond a billion is brought inside, a count of records below zero is no
// records, and a star count other than 0 to 3 (any but 0 reads as cleared) is
// the clear's 3. One message names the store and every repair; nothing is
// written until the next save.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "property/Property_Robot.h"
#include "property/Property_Stage.h"
#include "table/Table_GiftPartsInfo.h"
#include "table/Table_Types.h"

class Property_User {
 public:
  /// The key of the saved profile in the store.
  static constexpr const char* kStoreKey = "userinfo";
  /// The key under which an unreadable saved profile is kept aside.
  static constexpr const char* kUnreadableKey = "userinfo.unreadable";
  /// The key of the act whose last stage was won and whose end (movie and
  /// achievement) has not been played yet: "1" to "3", absent when none. Kept
  /// beside the profile, not in it, so the profile's text stays as older
  /// saves have it.
  static constexpr const char* kActEndKey = "userinfo.actend";
  /// Number of robot parts in the whole catalogue (owning them all is an achievement).
  static constexpr int kAllPartsCount = 106;

  /// The profile, fresh on the first call.
  static Property_User* Get();
  /// Destroys the profile; the next Get() makes a fresh one.
  static void Clear();

  // --- load and save ---
  /// Fills the saved fields from the shared store (a new profile when there is
  /// none, or when the stored text cannot be read back; see the file comment)
  /// and selects the next act to play; reads the waiting act end kept beside
  /// the profile (Set_PendingActEnd). Unsaved fields are left alone. May
  /// build the table registry, which throws Table_Error on a broken table file.
  void Load_Data();
  /// Writes the saved fields, scrambled, under "userinfo". False, with a
  /// message naming the store file, when the store cannot be written (the
  /// previous save is then untouched and the game plays on). The message is
  /// told once for a run of failing saves: a full disk does not repeat it at
  /// every save; the first failure after a save that worked tells it again.
  /// A store that will not save at all (`willNotSave`) was told of by whoever
  /// opened it, so its failures are not told again.
  bool Save_Data(std::string* error = nullptr);
  /// True once Load_Data has run.
  bool Get_LoadedInfomation() const { return m_bLoadedInformation; }
  /// The plain (unscrambled) save text of the saved fields.
  std::string Get_SaveText() const;
  /// Replaces the saved fields with those of a plain save text, all or nothing:
  /// false, with the fault in `error` and the profile untouched, when the text
  /// cannot be read back. Checks values against the table registry; values
  /// repaired on the way (see the file comment) are described in `repaired`
  /// ("; " between them, empty when none was).
  bool Set_SaveText(const std::string& plainText, std::string* error = nullptr,
                    std::string* repaired = nullptr);
  /// The saved fields of a first start: level 1, no experience, both sounds on,
  /// the five starting parts (index 0, level 1) owned and worn.
  void Set_NewProfile();
  /// Writes at once (not with the next save) that the last stage of `act`
  /// was won and its end is still to be played, or with 0 that none waits.
  /// A win's end then survives a quit before its result dialog is left. False
  /// when the store cannot be written.
  bool Set_PendingActEnd(int act);
  /// The act whose end waits: only a story act whose last stage this profile
  /// has cleared (a flag written before a save that never happened is not
  /// believed); 0 when none.
  int Get_PendingActEnd() const;
  /// The message of the last Load_Data that set aside an unreadable text; empty otherwise.
  const std::string& Get_LoadProblem() const { return m_LoadProblem; }
  /// The message of the last Load_Data that repaired values out of range; empty otherwise.
  const std::string& Get_LoadRepair() const { return m_LoadRepair; }
  /// Where load and save problems are told, one line each; standard error by
  /// default, after "voltaris: ". An empty function restores the default.
  static void Set_ProblemReporter(std::function<void(const std::string&)> reporter);

  // --- progress ---
  /// Appends a cleared-stage record.
  void Add_ClearStage(int act, int stage, int stars);
  /// The last record of (act, stage), or null.
  Property_Stage* Get_ClearStage(int act, int stage) const;
  /// The clear flag of the first record of (act, stage); false without one.
  bool Get_IsClearStage(int act, int stage) const;
  /// The highest stage number among the act's records; 0 without one.
  int Get_StageClearCount(int act) const;
  /// The highest act opened by the records, in record order: an act's last
  /// stage cleared opens the next one. 1 without records.
  int Get_NextPlayAct() const;
  /// One more than the highest stage recorded for the act; 1 without one.
  int Get_NextPlayStage(int act) const;
  const std::vector<std::unique_ptr<Property_Stage>>& Get_StageList() const { return m_StageList; }

  // --- parts ---
  /// Appends an owned part; the caller checks Get_HasRobotParts first.
  void Set_AddRobotPartsInventory(RobotParts parts, Index_RobotParts index, int level);
  bool Get_HasRobotParts(RobotParts parts, Index_RobotParts index) const;
  /// The first owned record of (slot, index), or null.
  Property_Robot* Get_InventoryRobotParts(RobotParts parts, Index_RobotParts index) const;
  /// The first worn record of the slot, or null.
  Property_Robot* Get_EquipRobotParts(RobotParts parts) const;
  /// Every worn record of the slot takes the index and the level.
  void Set_RobotPartsEquip(RobotParts parts, Index_RobotParts index, int level);
  /// True when the player owns exactly as many parts as the catalogue has.
  bool Get_AllParts() const { return static_cast<int>(m_InventoryList.size()) == kAllPartsCount; }
  const std::vector<std::unique_ptr<Property_Robot>>& Get_InventoryList() const { return m_InventoryList; }
  const std::vector<std::unique_ptr<Property_Robot>>& Get_EquipList() const { return m_EquipList; }

  // --- announcements (not saved) ---
  /// Queues a won part to announce; the stage table owns it.
  void Set_AddGetPartsInfo(const Table_GiftPartsInfo* gift) { m_GiftList.push_back(gift); }
  /// Takes the oldest queued part, or null when none is queued.
  const Table_GiftPartsInfo* Get_GetPartsInfo();
  void Set_GetSkill(bool on) { m_bNewSkill = on; }
  bool Get_GetNewSkill() const { return m_bNewSkill; }

  // --- plain fields ---
  void Set_Level(int level) { m_nLevel = level; }
  int Get_Level() const { return m_nLevel; }
  void Set_Exp(int exp) { m_nExp = exp; }
  int Get_Exp() const { return m_nExp; }
  void Set_SurvivalScore(int score) { m_nSurvivalScore = score; }
  int Get_SurvivalScore() const { return m_nSurvivalScore; }
  void Set_PlaySfx(bool on) { m_bPlaySfx = on; }
  bool Get_IsPlaySfx() const { return m_bPlaySfx; }
  void Set_PlayMusic(bool on) { m_bPlayMusic = on; }
  bool Get_IsPlayMusic() const { return m_bPlayMusic; }
  /// Records that the opening movie has started once.
  void Set_PlayOpeningMovie() { m_bPlayOpeningMovie = true; }
  bool Get_IsPlayOpeningMovie() const { return m_bPlayOpeningMovie; }
  void Set_TutorialStage(bool on) { m_bTutorialStage = on; }
  bool Get_IsTutorialStage() const { return m_bTutorialStage; }
  void Set_TutorialParts(bool on) { m_bTutorialParts = on; }
  bool Get_IsTutorialParts() const { return m_bTutorialParts; }
  void Set_SurvaivalMode(bool on) { m_bSurvivalMode = on; }
  bool Get_SurvivalMode() const { return m_bSurvivalMode; }
  void Set_SignIn_Google(bool on) { m_bSignIn = on; }
  bool Get_SignInGoogle() const { return m_bSignIn; }
  void Set_RateCheck(bool on) { m_bRateCheck = on; }
  bool Get_RateCheck() const { return m_bRateCheck; }

  Property_User(const Property_User&) = delete;
  Property_User& operator=(const Property_User&) = delete;

 private:
  Property_User() = default;

  void Set_KeepUnreadable(const std::string& stored, const std::string& fault);
  static void Report(const std::string& message);

  // Held like every other registry of the game (see Table_Game).
  static std::unique_ptr<Property_User>& Instance();
  static std::function<void(const std::string&)> reporter;

  int m_nLevel = 1;
  int m_nExp = 0;
  int m_nSurvivalScore = 0;
  bool m_bLoadedInformation = false;
  bool m_bPlaySfx = true;
  bool m_bPlayMusic = true;
  bool m_bPlayOpeningMovie = false;
  bool m_bTutorialStage = false;
  bool m_bTutorialParts = false;
  bool m_bSurvivalMode = false;
  bool m_bSignIn = false;
  bool m_bRateCheck = false;
  bool m_bNewSkill = false;
  int m_nPendingActEnd = 0;  // mirrored under kActEndKey
  std::vector<const Table_GiftPartsInfo*> m_GiftList;
  std::vector<std::unique_ptr<Property_Stage>> m_StageList;
  std::vector<std::unique_ptr<Property_Robot>> m_InventoryList;
  std::vector<std::unique_ptr<Property_Robot>> m_EquipList;
  std::string m_LoadProblem;
  std::string m_LoadRepair;
  bool m_bSaveFailing = false;  // the last save failed and said so
};
