// A short soak: the program autoplays from the logo through the menus, the
// opening movie and the first battles in a child process while this one reads
// the child's resident memory from /proc. Memory a frame, a battle or a menu
// forgets to give back shows as growth after the warm-up. The full soak (a
// million frames) is scripts/soak.sh; this one is a check, not a measurement,
// so its bound is generous. Under the sanitizers memory is theirs to judge.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "desktop_app.h"
#include "program_run.h"

namespace {

// With seed 1 these frames cover the title, the opening movie, the tutorial
// and five more stages of the first act with the stage select between them.
constexpr int kFrames = 60000;
constexpr long kGrowthBoundKb = 3 * 1024;

// The resident memory of process `pid` in kB, or -1 once it is gone.
long ResidentKb(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
  }
  return -1;
}

TEST(Soak, AutoplayThroughMenusAndBattlesDoesNotGrowAfterWarmUp) {
  if (kUnderSanitizers) GTEST_SKIP() << "the sanitizers' own memory hides the game's";
  const auto dir = std::filesystem::temp_directory_path() / ("voltaris-soak-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);

  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    std::vector<std::string> args = {"voltaris",
                                     "--headless",
                                     "--autoplay",
                                     "--seed",
                                     "1",
                                     "--frames",
                                     std::to_string(kFrames),
                                     "--assets",
                                     VOLTARIS_ASSET_DIR,
                                     "--save-dir",
                                     (dir / "saves").string()};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    std::freopen("/dev/null", "w", stderr);
    ::_exit(voltaris::runProgram(int(argv.size()), argv.data()));
  }

  // Checkpoints every few milliseconds until the child has ended (an ended
  // child, not yet waited for, reports no memory).
  std::vector<long> samples;
  for (long kb = ResidentKb(child); kb > 0; kb = ResidentKb(child)) {
    samples.push_back(kb);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  std::filesystem::remove_all(dir);
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_EQ(WEXITSTATUS(status), 0);
  // The last few samples may be taken while the program shuts down.
  ASSERT_GE(samples.size(), 8u) << "the run ended before memory could be followed";

  // Warm-up: the first half, the logo to the first battles; a battle needs more
  // than a menu, so later samples are held to the warm-up's peak.
  const auto half = samples.begin() + std::ptrdiff_t(samples.size() / 2);
  const long warmPeak = *std::max_element(samples.begin(), half);
  const long laterPeak = *std::max_element(half, samples.end());
  EXPECT_LT(laterPeak - warmPeak, kGrowthBoundKb) << "warm-up peak " << warmPeak << " kB, later peak "
                                                  << laterPeak << " kB over " << samples.size() << " samples";
}

}  // namespace
