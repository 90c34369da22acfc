// Sound paths; see Table_Sound.h.
#include "table/Table_Sound.h"

#include <array>

namespace {

// Builds asset paths from two tables of name stems and hands them out by number. The constructor
// fills one map per table, and the lookups and lists then only read those maps. A stem's position
// is its key, so the effect stems must stay in the order of INDEX_SFXSOUND. A stem too few would
// still compile but leave a null pointer at the end, which the constructor would then join into a
// string.
constexpr std::array<const char*, SFX_COUNT> kSfxStems = {
    "combine0",
    "combine_complete",
    "combine_jointscene",
    "expl_building0",
    "expl_building1",
    "carselect0",
    "carselect1",
    "carselect2",
    "carselect3",
    "carselect4",
    "carselect_miss",
    "car_fly",
    "car_split0",
    "car_split1",
    "car_split2",
    "car_split3",
    "car_split4",
    "button_hit",
    "sign_readystart",
    "sign_combine",
    "sign_attackstart",
    "sign_finish",
    "sign_tutorial",
    "siren",
    "siren_short",
    "gamefail",
    "damage",
    "finishcharge",
    "item_assistbeam",
    "item_assistcall",
    "item_change",
    "item_recovery",
    "item_slow",
    "robot_landing",
    "robot_punch0",
    "robot_punch1",
    "robot_rocketpunch",
    "robot_finishbeam",
    "robot_explosion0",
    "robot_explosion1",
    "robot_explosion2",
    "robot_explosion3",
    "robot_swordhit0",
    "robot_swordhit1",
    "robot_swordswing",
    "robot_dash",
    "robot_combinesub0",
    "robot_combinesub1",
    "robot_rocketlaunch0",
    "robot_rocketlaunch1",
    "robot_superrocket",
    "bossappear",
    "jacoappear",
};

// Same order as INDEX_MUSICSOUND from MUSIC_TITLE on; MUSIC_NONE has no stem here.
constexpr std::array<const char*, 7> kMusicStems = {
    "title", "monster_appear", "combine", "robotbattle", "bossbattle", "clear", "ending",
};

}  // namespace

Table_Sound::Table_Sound() {
  for (std::size_t i = 0; i < kSfxStems.size(); ++i) {
    sfx_[static_cast<int>(i)] = std::string("Sound/sfx_") + kSfxStems[i] + ".ogg";
  }
  for (std::size_t i = 0; i < kMusicStems.size(); ++i) {
    // The shift by one keeps key 0 free for MUSIC_NONE: stem 0 becomes key 1 with
    // "Sound/music_title.ogg".
    music_[static_cast<int>(i) + 1] = std::string("Sound/music_") + kMusicStems[i] + ".ogg";
  }
}

Table_Sound::~Table_Sound() {
  sfx_.clear();
  music_.clear();
}

std::vector<std::string> Table_Sound::Get_SfxSoundPathList() const {
  std::vector<std::string> list;
  // The map iterates by ascending key, so the list needs no sorting.
  for (const auto& [index, path] : sfx_) list.push_back(path);
  return list;
}

std::vector<std::string> Table_Sound::Get_MusicSoundPathList() const {
  std::vector<std::string> list;
  for (const auto& [index, path] : music_) list.push_back(path);
  return list;
}

std::string Table_Sound::Get_SfxSoundPath(INDEX_SFXSOUND sfx) const {
  const auto it = sfx_.find(sfx);
  // An unknown index ends in an empty string and adds no entry to the map.
  return it == sfx_.end() ? std::string() : it->second;
}

std::string Table_Sound::Get_MusicSoundPath(INDEX_MUSICSOUND music) const {
  const auto it = music_.find(music);
  return it == music_.end() ? std::string() : it->second;
}
