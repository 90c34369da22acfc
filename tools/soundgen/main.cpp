// soundgen: synthesises every sound effect and music track of the game and writes them as Ogg Vorbis files
// under "<asset dir>/Sound/". Usage: soundgen <asset dir> [name ...] where a name such as "sfx_siren" or
// "music_title" limits the run to those files. Exits 1 with one message naming the file it could not write.
#include <algorithm>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <set>
#include <string>
#include <system_error>

#include "catalog.h"
#include "ogg_writer.h"

namespace {

// Vorbis quality: about 80 kbit/s mono, plenty for synthesised material and keeps the files small.
constexpr double kQuality = 0.4;
// Common effect level: RMS of the loudest 50 ms, and the peak ceiling, in dBFS.
constexpr double kEffectRmsDb = -14.0;
constexpr double kPeakDb = -1.0;

int Fail(const std::string& message) {
  std::fprintf(stderr, "soundgen: %s\n", message.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace soundgen;
  if (argc < 2) {
    std::fprintf(stderr, "usage: soundgen <asset dir> [sfx_<stem>|music_<stem> ...]\n");
    return 2;
  }
  const std::filesystem::path dir = std::filesystem::path(argv[1]) / "Sound";
  std::set<std::string> only(argv + 2, argv + argc);
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) return Fail("cannot create " + dir.string() + ": " + ec.message());

  const bool everything = only.empty();
  auto wanted = [&](const std::string& name) { return everything || only.erase(name) > 0; };
  std::string error;
  try {
    for (const EffectRecipe& e : Effects()) {
      const std::string name = std::string("sfx_") + e.stem;
      if (!wanted(name)) continue;
      Mono m = e.make();
      // A looped effect is a seamless cycle already; a one-shot gets clean edges.
      if (!e.loop) FadeEdges(m, 0.001, 0.02);
      NormalizeEffect(m, kEffectRmsDb + e.level_db, kPeakDb + std::min(0.0, e.level_db));
      if (!WriteOgg((dir / (name + ".ogg")).string(), m, kQuality, error)) return Fail(error);
    }
    for (const MusicRecipe& r : MusicTracks()) {
      const std::string name = std::string("music_") + r.stem;
      if (!wanted(name)) continue;
      const Stereo song = RenderSong(r.make());
      if (!WriteOgg((dir / (name + ".ogg")).string(), song, kQuality, error)) return Fail(error);
    }
  } catch (const std::exception& ex) {
    return Fail(ex.what());
  }
  if (!only.empty()) return Fail("no sound named " + *only.begin());
  return 0;
}
