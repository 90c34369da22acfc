// Plays an effect through the one sound player when there is one. Battle
// objects also run in tests and tools that make no player; they stay silent.
#pragma once

#include "sound/Effect_Sound.h"

inline void Play_SFX(INDEX_SFXSOUND sfx) {
  if (Effect_Sound* sound = Effect_Sound::Get()) sound->PlaySFX(sfx);
}
