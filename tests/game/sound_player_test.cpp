// The sound player on the recording audio backend: preloading, the effect
// option, music with the option off and on again, one track at a time, the
// fade of about 100 battle frames, stopping or starting a track during a fade,
// pause and resume.
#include <gtest/gtest.h>

#include <string>

#include "app/Game_Reset.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "engine/files.h"
#include "engine/ref.h"
#include "engine/store.h"
#include "property/Property_User.h"
#include "sound/Effect_Sound.h"

namespace {

class SoundPlayer : public ::testing::Test {
 protected:
  void SetUp() override {
    Game_Reset();
    Audio().setLogging(true);
    engine::Files::setAssetRoot(VOLTARIS_ASSET_DIR);
    engine::KeyValueStore::openShared({});
    sound = Effect_Sound::Create();
    engine::ReleasePool::drain();  // the player must outlive the frame it was made in
  }
  void TearDown() override { Game_Reset(); }

  static engine::RecordingAudio& Audio() {
    return dynamic_cast<engine::RecordingAudio&>(engine::Director::instance().audio());
  }
  // One battle frame: the frame runs, then the battle's sound step.
  void BattleFrames(int n) {
    for (int i = 0; i < n; ++i) {
      engine::Director::instance().step();
      sound->Update_Sound();
    }
  }

  Effect_Sound* sound = nullptr;
};

TEST_F(SoundPlayer, MadeOncePreloadingEveryEffectInOrder) {
  EXPECT_EQ(Effect_Sound::Get(), sound);
  EXPECT_EQ(Effect_Sound::Create(), sound);
  const auto preloads = Audio().callsOf("preload");
  ASSERT_EQ(preloads.size(), 53u);
  EXPECT_EQ(preloads[0].path, "Sound/sfx_combine0.ogg");
  EXPECT_EQ(preloads[17].path, "Sound/sfx_button_hit.ogg");
  EXPECT_EQ(preloads[52].path, "Sound/sfx_jacoappear.ogg");
  EXPECT_TRUE(Audio().callsOf("track").empty());
  EXPECT_FALSE(sound->Get_MusicActive());
}

TEST_F(SoundPlayer, EffectsObeyTheEffectOption) {
  sound->PlaySFX(SFX_BUTTON_HIT);
  sound->PlaySFX(SFX_FINISHCHARGE, true);
  sound->StopAllSFX();
  auto plays = Audio().callsOf("play");
  ASSERT_EQ(plays.size(), 2u);
  EXPECT_EQ(plays[0].path, "Sound/sfx_button_hit.ogg");
  EXPECT_FALSE(plays[0].loop);
  EXPECT_FLOAT_EQ(plays[0].value, 1.0f);
  EXPECT_TRUE(plays[1].loop);
  EXPECT_EQ(Audio().callsOf("stopall").size(), 1u);

  Audio().clear();
  Property_User::Get()->Set_PlaySfx(false);
  sound->PlaySFX(SFX_BUTTON_HIT);
  sound->PlaySFX(SFX_SIREN, true);
  sound->StopAllSFX();
  EXPECT_TRUE(Audio().calls().empty());
}

TEST_F(SoundPlayer, MusicOffOnlyRecordsTheChoiceAndTurningItOnStartsIt) {
  Property_User* user = Property_User::Get();
  user->Set_PlayMusic(false);
  sound->PlayMusic(MUSIC_TITLE, true);
  EXPECT_TRUE(Audio().callsOf("track").empty());
  EXPECT_EQ(Effect_Sound::INDEX_NOWPLAYMUSIC, 0);
  EXPECT_EQ(Effect_Sound::INDEX_NOWSELECTEDMUSIC, MUSIC_TITLE);
  EXPECT_FALSE(sound->Get_MusicActive());

  // What the pause scene's switch does when the music option goes on.
  user->Set_PlayMusic(true);
  if (Effect_Sound::INDEX_NOWPLAYMUSIC != 0) {
    sound->ResumeMusic();
  } else {
    sound->PlayMusic(static_cast<INDEX_MUSICSOUND>(Effect_Sound::INDEX_NOWSELECTEDMUSIC), true);
  }
  const auto tracks = Audio().callsOf("track");
  ASSERT_EQ(tracks.size(), 1u);
  EXPECT_EQ(tracks[0].path, "Sound/music_title.ogg");
  EXPECT_TRUE(tracks[0].loop);
  EXPECT_FLOAT_EQ(tracks[0].value, 1.0f);
  EXPECT_EQ(Effect_Sound::INDEX_NOWPLAYMUSIC, MUSIC_TITLE);
}

TEST_F(SoundPlayer, MusicOffWhilePlayingPausesAndNothingNewStarts) {
  Property_User* user = Property_User::Get();
  sound->PlayMusic(MUSIC_ROBOTBATTLE, true);
  user->Set_PlayMusic(false);
  sound->PauseMusic();
  EXPECT_TRUE(Audio().liveTracks().begin()->second.paused);
  // A later request stops the paused track (whatever the option) and starts nothing.
  sound->PlayMusic(MUSIC_BOSSBATTLE, true);
  EXPECT_TRUE(Audio().liveTracks().empty());
  EXPECT_EQ(Effect_Sound::INDEX_NOWPLAYMUSIC, 0);
  EXPECT_EQ(Effect_Sound::INDEX_NOWSELECTEDMUSIC, MUSIC_BOSSBATTLE);
}

TEST_F(SoundPlayer, NeverTwoTracksAtOnce) {
  const INDEX_MUSICSOUND order[] = {MUSIC_MONSTER_APPEAR, MUSIC_BOSSBATTLE, MUSIC_COMBINE, MUSIC_ROBOTBATTLE,
                                    MUSIC_CLEAR};
  for (INDEX_MUSICSOUND music : order) {
    sound->PlayMusic(music, music != MUSIC_CLEAR && music != MUSIC_COMBINE);
    ASSERT_EQ(Audio().liveTracks().size(), 1u) << music;
    EXPECT_EQ(Audio().liveTracks().begin()->first, sound->Get_MusicId());
    EXPECT_EQ(Effect_Sound::INDEX_NOWPLAYMUSIC, music);
  }
  // Each stop came before the next start.
  const auto& calls = Audio().calls();
  int live = 0;
  for (const auto& call : calls) {
    if (call.op == "track") ++live;
    if (call.op == "stop") --live;
    EXPECT_LE(live, 1);
  }
  EXPECT_EQ(Audio().callsOf("stop").size(), 4u);
}

TEST_F(SoundPlayer, FadeOutTakesAboutAHundredBattleFrames) {
  sound->PlayMusic(MUSIC_MONSTER_APPEAR, true);
  const int id = sound->Get_MusicId();
  sound->StopMusic(true);
  // Outside battle frames a fade does not move.
  for (int i = 0; i < 30; ++i) engine::Director::instance().step();
  EXPECT_FLOAT_EQ(sound->GetMusicVolume(), 1.0f);

  const uint64_t start = engine::Director::instance().frameCount();
  int frames = 0;
  while (sound->Get_FadingOut() && frames < 200) {
    EXPECT_EQ(Effect_Sound::INDEX_NOWPLAYMUSIC, MUSIC_MONSTER_APPEAR);
    BattleFrames(1);
    ++frames;
  }
  EXPECT_GE(frames, 99);
  EXPECT_LE(frames, 101);
  EXPECT_EQ(Effect_Sound::INDEX_NOWPLAYMUSIC, 0);
  EXPECT_TRUE(sound->Get_MusicActive());  // faded, not stopped
  const auto stops = Audio().callsOf("stop");
  ASSERT_EQ(stops.size(), 1u);
  EXPECT_EQ(stops[0].id, id);
  EXPECT_GE(stops[0].frame, start + 99);
  // The id's volume goes back to full after the stop.
  const auto volumes = Audio().callsOf("volume");
  ASSERT_FALSE(volumes.empty());
  EXPECT_FLOAT_EQ(volumes.back().value, 1.0f);
  EXPECT_EQ(volumes.back().frame, stops[0].frame);
  EXPECT_NEAR(volumes[volumes.size() / 2].value, 0.5f, 0.02f);

  // A new track after the fade plays alone, at full volume.
  sound->PlayMusic(MUSIC_BOSSBATTLE, true);
  EXPECT_EQ(Audio().liveTracks().size(), 1u);
  EXPECT_FLOAT_EQ(sound->GetMusicVolume(), 1.0f);
}

TEST_F(SoundPlayer, StopWithoutFadeDuringAFadeStopsAtOnce) {
  sound->PlayMusic(MUSIC_BOSSBATTLE, true);
  sound->StopMusic(true);
  BattleFrames(40);
  sound->StopMusic(false);
  EXPECT_TRUE(Audio().liveTracks().empty());
  EXPECT_EQ(Effect_Sound::INDEX_NOWPLAYMUSIC, 0);
  EXPECT_FALSE(sound->Get_MusicActive());
  EXPECT_FALSE(sound->Get_FadingOut()) << "the fade ends with its track";
  // Later requests to fade a silent player do nothing.
  sound->StopMusic(true);
  const std::size_t calls = Audio().calls().size();
  BattleFrames(150);
  EXPECT_EQ(Audio().calls().size(), calls);
}

// A fade belongs to the track it began on: a track started next, straight
// away or after a stop, plays at full volume however many battle frames follow.
TEST_F(SoundPlayer, ANewTrackAfterAnUnfinishedFadeIsNotFaded) {
  struct Case {
    const char* what;
    bool stopFirst;
  };
  for (const Case& c : {Case{"started over the fade", false}, Case{"started after a stop", true}}) {
    SCOPED_TRACE(c.what);
    sound->PlayMusic(MUSIC_ROBOTBATTLE, true);
    sound->StopMusic(true);
    BattleFrames(20);
    if (c.stopFirst) sound->StopMusic(false);
    sound->PlayMusic(MUSIC_MONSTER_APPEAR, true);
    const int id = sound->Get_MusicId();
    EXPECT_FALSE(sound->Get_FadingOut());
    BattleFrames(150);
    ASSERT_EQ(Audio().liveTracks().count(id), 1u);
    EXPECT_FLOAT_EQ(Audio().trackVolume(id), 1.0f);
    EXPECT_EQ(Effect_Sound::INDEX_NOWPLAYMUSIC, MUSIC_MONSTER_APPEAR);
    sound->StopMusic(false);
  }
}

TEST_F(SoundPlayer, PauseAndResume) {
  sound->PlayMusic(MUSIC_TITLE, true);
  sound->PauseMusic();
  EXPECT_TRUE(Audio().liveTracks().at(sound->Get_MusicId()).paused);
  // Resuming ignores the option, as the return from the background does.
  Property_User::Get()->Set_PlayMusic(false);
  sound->ResumeMusic();
  EXPECT_FALSE(Audio().liveTracks().at(sound->Get_MusicId()).paused);
  EXPECT_TRUE(sound->Get_MusicActive());
  sound->SetMusicVolume(0.25f);
  EXPECT_FLOAT_EQ(sound->GetMusicVolume(), 0.25f);
}

TEST_F(SoundPlayer, DestroyEmptiesTheInstance) {
  Effect_Sound::Destroy();
  EXPECT_EQ(Effect_Sound::Get(), nullptr);
  engine::ReleasePool::drain();
  sound = Effect_Sound::Create();
  EXPECT_NE(sound, nullptr);
}

}  // namespace
