// The list of every sound the game loads: the effects in the order of the game's effect index, and the music
// tracks in the order of its music index, each with the recipe that makes it.
#pragma once

#include <string>
#include <vector>

#include "dsp.h"
#include "sequencer.h"

namespace soundgen {

/// One sound effect, written to "Sound/sfx_<stem>.ogg".
struct EffectRecipe {
  const char* stem;
  Mono (*make)();
  /// Loudness relative to the common effect level, in dB (quiet UI ticks sit a little under big hits).
  double level_db;
  /// Played looped by the game: rendered as a seamless cycle and not faded at its ends.
  bool loop;
};

/// One music track, written to "Sound/music_<stem>.ogg".
struct MusicRecipe {
  const char* stem;
  Song (*make)();
};

/// The 53 effects in index order.
const std::vector<EffectRecipe>& Effects();
/// The 7 music tracks in index order (title first).
const std::vector<MusicRecipe>& MusicTracks();

}  // namespace soundgen
