// soundgen: synthesises every sound effect and music track of the game and writes them as Ogg Vorbis files
// under "<asset dir>/Sound/". Usage: soundgen <asset dir> [name ...] where a name such as "sfx_siren" or
// "music_title" limits the run to those files. Exits 1 with one message naming the file it could not write.
//
// Each file is an independent job (its own noise seeds, its own encoder), so the jobs run on all cores and
// the output does not depend on how they are scheduled.
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "catalog.h"
#include "ogg_writer.h"

namespace {

using namespace soundgen;

// Vorbis quality: about 80 kbit/s mono, plenty for synthesised material and keeps the files small.
constexpr double kQuality = 0.4;
// Common effect level: weighted RMS of the loudest 50 ms, and the peak ceiling, in dBFS.
constexpr double kEffectRmsDb = -12.0;
constexpr double kPeakDb = -1.0;

// One file to make: returns an empty string on success, else the message naming the file.
struct Job {
  std::string name;
  std::function<std::string()> run;
};

std::string MakeEffect(const EffectRecipe& e, const std::string& path) {
  Mono m = e.make();
  // A looped effect is a seamless cycle already; a one-shot gets clean edges.
  if (!e.loop) FadeEdges(m, 0.001, 0.02);
  NormalizeEffect(m, kEffectRmsDb + e.level_db, kPeakDb + std::min(0.0, e.level_db));
  std::string error;
  WriteOgg(path, m, kQuality, error);
  return error;
}

std::string MakeMusic(const MusicRecipe& r, const std::string& path) {
  const Stereo song = RenderSong(r.make());
  std::string error;
  WriteOgg(path, song, kQuality, error);
  return error;
}

int Fail(const std::string& message) {
  std::fprintf(stderr, "soundgen: %s\n", message.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: soundgen <asset dir> [sfx_<stem>|music_<stem> ...]\n");
    return 2;
  }
  const std::filesystem::path dir = std::filesystem::path(argv[1]) / "Sound";
  std::set<std::string> only(argv + 2, argv + argc);
  const bool everything = only.empty();

  std::vector<Job> jobs;
  for (const EffectRecipe& e : Effects()) {
    const std::string name = std::string("sfx_") + e.stem;
    const std::string path = (dir / (name + ".ogg")).string();
    jobs.push_back({name, [&e, path] { return MakeEffect(e, path); }});
  }
  for (const MusicRecipe& r : MusicTracks()) {
    const std::string name = std::string("music_") + r.stem;
    const std::string path = (dir / (name + ".ogg")).string();
    jobs.push_back({name, [&r, path] { return MakeMusic(r, path); }});
  }
  if (!everything) {
    std::vector<Job> chosen;
    for (Job& j : jobs) {
      if (only.erase(j.name) > 0) chosen.push_back(std::move(j));
    }
    if (!only.empty()) return Fail("no sound named " + *only.begin());
    jobs = std::move(chosen);
  }

  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) return Fail("cannot create " + dir.string() + ": " + ec.message());

  // Music takes longest, so it is started first and the short effects fill in around it.
  std::stable_sort(jobs.begin(), jobs.end(), [](const Job& a, const Job& b) {
    return a.name.rfind("music_", 0) == 0 && b.name.rfind("music_", 0) != 0;
  });
  std::vector<std::string> errors(jobs.size());
  std::atomic<std::size_t> next{0};
  auto worker = [&] {
    for (std::size_t i = next++; i < jobs.size(); i = next++) {
      try {
        errors[i] = jobs[i].run();
      } catch (const std::exception& ex) {
        errors[i] = jobs[i].name + ": " + ex.what();
      }
    }
  };
  const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
  std::vector<std::thread> threads;
  for (unsigned t = 1; t < std::min<std::size_t>(cores, jobs.size()); ++t) threads.emplace_back(worker);
  worker();
  for (std::thread& t : threads) t.join();

  for (const std::string& e : errors) {
    if (!e.empty()) return Fail(e);
  }
  return 0;
}
