// Audio: no sound device falls back to the recorder with one message; with a
// device (the dummy driver) effects and tracks by id behave, and a cut or
// damaged sound is said once; the recorder keeps a log only when asked.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "engine/audio.h"
#include "engine/files.h"
#include "engine/sdl/audio.h"

namespace {
// Sets an environment variable for one scope.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old, had_ = true;
    setenv(name, value, 1);
  }
  ~ScopedEnv() {
    if (had_) {
      setenv(name_, old_.c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }

 private:
  const char* name_;
  std::string old_;
  bool had_ = false;
};

TEST(Audio, NoDeviceFallsBackToTheRecorderWithOneMessage) {
  ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
  std::ostringstream err;
  std::unique_ptr<engine::Audio> audio = engine::sdl::openAudio(err);
  ASSERT_NE(audio, nullptr);
  auto* recorder = dynamic_cast<engine::RecordingAudio*>(audio.get());
  ASSERT_NE(recorder, nullptr);
  const std::string message = err.str();
  EXPECT_NE(message.find("no sound device"), std::string::npos) << message;
  EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1);
  EXPECT_EQ(audio->playTrack("Sound/none.ogg", true, 0.5f), 1);  // the game carries on
}

// The first music file of the build, or empty.
std::string someTrack() {
  for (const char* name : {"Sound/music_title.ogg", "Sound/music_clear.ogg", "Sound/music_combine.ogg",
                           "Sound/music_bossbattle.ogg"}) {
    if (engine::Files::exists(name)) return name;
  }
  return {};
}

TEST(Audio, TracksHaveTheirOwnIdsVolumesAndPauses) {
  ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
  engine::Files::setAssetRoot(VOLTARIS_ASSET_DIR);
  const std::string track = someTrack();
  if (track.empty()) GTEST_SKIP() << "no music in the assets";
  std::string error;
  auto audio = engine::sdl::SdlAudio::open(&error);
  ASSERT_NE(audio, nullptr) << error;

  const int first = audio->playTrack(track, true, 0.8f);
  const int second = audio->playTrack(track, false, 0.3f);  // two at once, as in a cross-fade
  ASSERT_GT(first, 0);
  ASSERT_GT(second, 0);
  EXPECT_NE(first, second);
  EXPECT_FLOAT_EQ(audio->trackVolume(first), 0.8f);
  EXPECT_FLOAT_EQ(audio->trackVolume(second), 0.3f);
  EXPECT_TRUE(audio->isTrackPlaying(first));
  audio->pauseTrack(first);
  EXPECT_FALSE(audio->isTrackPlaying(first));
  EXPECT_TRUE(audio->isTrackPlaying(second));
  audio->resumeTrack(first);
  EXPECT_TRUE(audio->isTrackPlaying(first));
  audio->setTrackVolume(first, 2.0f);  // clamped
  EXPECT_FLOAT_EQ(audio->trackVolume(first), 1.0f);
  audio->stopAllEffects();  // effects only
  EXPECT_TRUE(audio->isTrackPlaying(second));
  audio->stopTrack(first);
  EXPECT_FALSE(audio->isTrackPlaying(first));
  EXPECT_FLOAT_EQ(audio->trackVolume(first), 1.0f);  // unknown now

  // More tracks than reserved channels: the oldest gives way, the rest keep theirs.
  int last = 0;
  for (int i = 0; i < engine::sdl::SdlAudio::kTrackChannels + 1; ++i)
    last = audio->playTrack(track, true, 0.5f);
  EXPECT_TRUE(audio->isTrackPlaying(last));
  EXPECT_FALSE(audio->isTrackPlaying(second));
}

TEST(Audio, EffectsThatCannotPlayGiveMinusOne) {
  ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
  engine::Files::setAssetRoot(VOLTARIS_ASSET_DIR);
  auto audio = engine::sdl::SdlAudio::open();
  ASSERT_NE(audio, nullptr);
  EXPECT_EQ(audio->playEffect("", false, 1, 0, 1), -1);
  testing::internal::CaptureStderr();
  EXPECT_EQ(audio->playEffect("Sound/no_such_effect.ogg", false, 1, 0, 1), -1);
  EXPECT_EQ(audio->playEffect("Sound/no_such_effect.ogg", false, 1, 0, 1), -1);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;  // said once, not at every play
  const std::string track = someTrack();
  if (!track.empty()) {
    EXPECT_GT(audio->playEffect(track, false, 1, -0.5f, 0.2f), 0);
  }
}

// A cut or damaged Ogg file still decodes as far as it goes, so the mixer
// would play it without a word: music and effects alike are named once, with
// the fault, and play what there is; a whole file says nothing.
TEST(Audio, CutOrDamagedSoundsAreSaidOnceAndPlayWhatDecodes) {
  ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
  const std::filesystem::path root = std::filesystem::path(VOLTARIS_TEST_OUTPUT_DIR) / "audio_test";
  std::filesystem::remove_all(root);
  std::filesystem::create_directories(root / "Sound");
  const auto built = [](const std::string& name) {
    std::ifstream in(std::string(VOLTARIS_ASSET_DIR) + "/Sound/" + name, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  };
  const std::string music = built("music_clear.ogg"), effect = built("sfx_siren.ogg");
  if (music.size() < 10000 || effect.size() < 10000) GTEST_SKIP() << "no sounds in the assets";
  const auto damaged = [](std::string bytes) {
    bytes[bytes.size() * 4 / 5] ^= 0x5A;  // one byte, well past the headers
    return bytes;
  };
  struct Case {
    const char* name;
    std::string bytes;
    bool track;
    const char* fault;  // empty for a whole file
  };
  const Case cases[] = {
      {"music_cut.ogg", music.substr(0, music.size() * 4 / 5), true, ": cut short"},
      {"music_damaged.ogg", damaged(music), true, ": damaged Ogg page at byte"},
      {"sfx_cut.ogg", effect.substr(0, effect.size() * 4 / 5), false, ": cut short"},
      {"sfx_damaged.ogg", damaged(effect), false, ": damaged Ogg page at byte"},
      {"music_whole.ogg", music, true, ""},
      {"sfx_whole.ogg", effect, false, ""},
  };
  for (const Case& c : cases) std::ofstream(root / "Sound" / c.name, std::ios::binary) << c.bytes;
  engine::Files::setAssetRoot(root.string());
  auto audio = engine::sdl::SdlAudio::open();
  ASSERT_NE(audio, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = std::string("Sound/") + c.name;
    testing::internal::CaptureStderr();
    if (!c.track) audio->preloadEffect(path);  // as the game preloads its effects
    for (int i = 0; i < 3; ++i) {
      EXPECT_GT(c.track ? audio->playTrack(path, true, 1) : audio->playEffect(path, false, 1, 0, 1), 0);
    }
    const std::string err = testing::internal::GetCapturedStderr();
    if (*c.fault) {
      EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
      EXPECT_EQ(err.rfind("voltaris: sound " + path + c.fault, 0), 0u) << err;
    } else {
      EXPECT_EQ(err, "");
    }
  }
  engine::Files::setAssetRoot(VOLTARIS_ASSET_DIR);
}
}  // namespace

// Every run without a sound card uses the recorder; unasked it must not keep
// its calls, or memory grows with every frame of a long run.
TEST(RecordingAudio, KeepsNoLogUnlessAskedAndDropsItWhenTurnedOff) {
  engine::RecordingAudio audio;
  const int track = audio.playTrack("Sound/music_title.ogg", true, 1);
  for (int i = 0; i < 100000; ++i) {
    audio.playEffect("Sound/sfx_button_hit.ogg", false, 1, 0, 1);
    audio.setTrackVolume(track, 0.5f);
  }
  EXPECT_TRUE(audio.calls().empty());
  EXPECT_EQ(audio.calls().capacity(), 0u);
  // What is playing is still known: the game asks for it.
  ASSERT_EQ(audio.liveTracks().size(), 1u);
  EXPECT_FLOAT_EQ(audio.trackVolume(track), 0.5f);

  audio.setLogging(true);
  audio.pauseTrack(track);
  ASSERT_EQ(audio.calls().size(), 1u);
  EXPECT_EQ(audio.calls()[0].path, "Sound/music_title.ogg");
  audio.setLogging(false);
  EXPECT_EQ(audio.calls().capacity(), 0u);
}
