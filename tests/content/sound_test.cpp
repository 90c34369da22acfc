// Checks of the generated sounds: every file the sound table names decodes, has the expected shape and level,
// looping tracks join without a click, and the generator makes the same bytes on every run.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "table/Table_Sound.h"

namespace {

namespace fs = std::filesystem;

// The sound table is the one list of what the game plays.
std::vector<std::string> EffectPaths() {
  return Table_Sound().Get_SfxSoundPathList();
}
std::vector<std::string> MusicPaths() {
  return Table_Sound().Get_MusicSoundPathList();
}

// The clear and ending tracks play once; every other track loops.
bool Loops(const std::string& musicPath) {
  return musicPath != "Sound/music_clear.ogg" && musicPath != "Sound/music_ending.ogg";
}

std::string AssetPath(const std::string& relative) {
  return std::string(VOLTARIS_ASSET_DIR) + "/" + relative;
}

struct Decoded {
  bool ok = false;
  std::string error;
  long rate = 0;
  std::vector<std::vector<float>> channels;
  long Frames() const { return channels.empty() ? 0 : static_cast<long>(channels[0].size()); }
  double Seconds() const { return static_cast<double>(Frames()) / static_cast<double>(rate); }
  double Peak() const {
    double p = 0.0;
    for (const auto& c : channels)
      for (float v : c) p = std::max(p, static_cast<double>(std::fabs(v)));
    return p;
  }
};

Decoded Decode(const std::string& relative) {
  Decoded d;
  const std::string path = AssetPath(relative);
  OggVorbis_File vf;
  if (ov_fopen(path.c_str(), &vf) != 0) {
    d.error = "cannot open or not Ogg Vorbis: " + path;
    return d;
  }
  const vorbis_info* info = ov_info(&vf, -1);
  d.rate = info->rate;
  d.channels.resize(static_cast<std::size_t>(info->channels));
  const ogg_int64_t total = ov_pcm_total(&vf, -1);
  int section = 0;
  for (;;) {
    float** pcm = nullptr;
    const long n = ov_read_float(&vf, &pcm, 4096, &section);
    if (n == 0) break;
    if (n < 0) {
      d.error = "decode error in " + path;
      ov_clear(&vf);
      return d;
    }
    for (std::size_t c = 0; c < d.channels.size(); ++c)
      d.channels[c].insert(d.channels[c].end(), pcm[c], pcm[c] + n);
  }
  ov_clear(&vf);
  if (total != d.Frames()) {
    d.error = "header says " + std::to_string(total) + " frames, decoded " + std::to_string(d.Frames());
    return d;
  }
  d.ok = true;
  return d;
}

double Db(double gain) {
  return 20.0 * std::log10(std::max(gain, 1e-9));
}

// Largest jump between neighbouring samples inside the signal: what a click at the loop point is measured
// against.
double TypicalStep(const std::vector<float>& c) {
  double sum = 0.0;
  for (std::size_t i = 1; i < c.size(); ++i) sum += std::fabs(c[i] - c[i - 1]);
  return sum / static_cast<double>(c.size() - 1);
}

TEST(Sound, EveryEffectDecodesAsShortMonoAtFullRate) {
  for (const std::string& path : EffectPaths()) {
    SCOPED_TRACE(path);
    const Decoded d = Decode(path);
    ASSERT_TRUE(d.ok) << d.error;
    EXPECT_EQ(d.rate, 44100);
    EXPECT_EQ(d.channels.size(), 1u);
    EXPECT_GT(d.Seconds(), 0.03);
    EXPECT_LT(d.Seconds(), 6.0);
    // Balanced by loudness under a -1 dBFS ceiling: never clipping, never lost under the music.
    EXPECT_LT(Db(d.Peak()), -0.3);
    EXPECT_GT(Db(d.Peak()), -14.0);
  }
}

TEST(Sound, OneShotEffectsStartAndEndInSilence) {
  for (const std::string& path : EffectPaths()) {
    if (path == "Sound/sfx_finishcharge.ogg") continue;  // played looped; checked with the music loops
    SCOPED_TRACE(path);
    const Decoded d = Decode(path);
    ASSERT_TRUE(d.ok) << d.error;
    // The first sample carries a little coding noise from the attack that follows; a hard cut would be far
    // larger.
    EXPECT_LT(std::fabs(d.channels[0].front()), 0.06);
    EXPECT_LT(std::fabs(d.channels[0].back()), 0.02);
  }
}

TEST(Sound, MusicTracksAreNormalisedPiecesOfHalfAMinuteToAMinuteAndAHalf) {
  for (const std::string& path : MusicPaths()) {
    SCOPED_TRACE(path);
    const Decoded d = Decode(path);
    ASSERT_TRUE(d.ok) << d.error;
    EXPECT_EQ(d.rate, 44100);
    EXPECT_GE(d.channels.size(), 1u);
    EXPECT_GE(d.Seconds(), 30.0);
    EXPECT_LE(d.Seconds(), 90.0);
    EXPECT_GT(Db(d.Peak()), -2.5);
    EXPECT_LT(Db(d.Peak()), -0.3);
  }
}

TEST(Sound, LoopingSoundsJoinEndToStartWithoutAJump) {
  std::vector<std::string> loops = {"Sound/sfx_finishcharge.ogg"};
  for (const std::string& path : MusicPaths())
    if (Loops(path)) loops.push_back(path);
  for (const std::string& path : loops) {
    SCOPED_TRACE(path);
    const Decoded d = Decode(path);
    ASSERT_TRUE(d.ok) << d.error;
    for (const auto& c : d.channels) {
      const double join = std::fabs(c.back() - c.front());
      // The step across the loop point should look like any other step of the signal, not a click.
      EXPECT_LT(join, std::max(0.02, 6.0 * TypicalStep(c))) << "last " << c.back() << ", first " << c.front();
    }
  }
}

TEST(Sound, NonLoopingMusicFadesToSilence) {
  for (const std::string& path : MusicPaths()) {
    if (Loops(path)) continue;
    SCOPED_TRACE(path);
    const Decoded d = Decode(path);
    ASSERT_TRUE(d.ok) << d.error;
    for (const auto& c : d.channels) EXPECT_LT(std::fabs(c.back()), 0.01);
  }
}

// --- the generator itself ----------------------------------------------------------------------------------

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

int RunGenerator(const fs::path& out, const std::string& names, const fs::path& log) {
  const std::string command = "\"" + std::string(VOLTARIS_SOUNDGEN) + "\" \"" + out.string() + "\" " + names +
                              " 2> \"" + log.string() + "\"";
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class Generator : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() / ("voltaris_soundgen_" + std::to_string(::getpid()));
    fs::remove_all(root_);
    fs::create_directories(root_);
  }
  void TearDown() override { fs::remove_all(root_); }
  fs::path root_;
};

TEST_F(Generator, MakesTheSameBytesOnEveryRunAsInTheBuild) {
  // A noise-heavy effect, the looped effect and a whole music track cover every random and encoder path.
  const std::vector<std::string> names = {"sfx_expl_building1", "sfx_finishcharge", "music_clear"};
  std::string list;
  for (const std::string& n : names) list += n + " ";
  ASSERT_EQ(RunGenerator(root_ / "a", list, root_ / "a.log"), 0) << ReadFile(root_ / "a.log");
  ASSERT_EQ(RunGenerator(root_ / "b", list, root_ / "b.log"), 0) << ReadFile(root_ / "b.log");
  for (const std::string& n : names) {
    SCOPED_TRACE(n);
    const std::string a = ReadFile(root_ / "a" / "Sound" / (n + ".ogg"));
    ASSERT_FALSE(a.empty());
    EXPECT_TRUE(a == ReadFile(root_ / "b" / "Sound" / (n + ".ogg")));
    EXPECT_TRUE(a == ReadFile(AssetPath("Sound/" + n + ".ogg")));
  }
}

TEST_F(Generator, StopsWithOneMessageNamingAFileItCannotWrite) {
  // A directory where the temporary file would go makes the write fail even for root.
  fs::create_directories(root_ / "out" / "Sound" / "sfx_button_hit.ogg.part");
  EXPECT_EQ(RunGenerator(root_ / "out", "sfx_button_hit", root_ / "err.log"), 1);
  const std::string message = ReadFile(root_ / "err.log");
  EXPECT_NE(message.find("sfx_button_hit.ogg"), std::string::npos) << message;
  EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << message;
}

TEST_F(Generator, RejectsAnUnknownSoundName) {
  EXPECT_EQ(RunGenerator(root_ / "out", "sfx_no_such_sound", root_ / "err.log"), 1);
  EXPECT_NE(ReadFile(root_ / "err.log").find("sfx_no_such_sound"), std::string::npos);
}

}  // namespace
