// The asset path of every sound effect and music track. Built in.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "table/Table_Types.h"

class Table_Sound {
 public:
  Table_Sound();
  ~Table_Sound();

  /// All effect paths in ascending index order.
  std::vector<std::string> Get_SfxSoundPathList() const;
  /// All music paths in ascending index order (music 1 to 7).
  std::vector<std::string> Get_MusicSoundPathList() const;
  /// Path of one effect; empty for an index without an entry.
  std::string Get_SfxSoundPath(INDEX_SFXSOUND sfx) const;
  /// Path of one music track; empty for MUSIC_NONE and other indices without an entry.
  std::string Get_MusicSoundPath(INDEX_MUSICSOUND music) const;

 private:
  std::map<int, std::string> sfx_;
  std::map<int, std::string> music_;
};
