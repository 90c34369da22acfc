// The save folder as the program finds it at start: in use by another
// VOLTARIS, not writable, or with something that is not a store in the
// store's place. Each is said once, in one line naming the file, and nothing
// saved is lost or overwritten.
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "program_run.h"

namespace {
namespace fs = std::filesystem;

// One more than enough for the autoplayer to win the tutorial battle, which
// saves the profile and the host's achievements.
const std::string kPastAWonBattle = "12000";

long Lines(const std::string& text) {
  return long(std::count(text.begin(), text.end(), '\n'));
}

class SaveFolder : public ProgramRun {
 protected:
  SaveFolder() : ProgramRun("save_folder") {}

  // The program in a child process, as a user who owns none of the test's
  // files when the test runs as the superuser (who writes anywhere), given up
  // on after a minute so that a start that waits forever fails the test. Its
  // standard error in `err`.
  int runInChild(const std::vector<std::string>& args) {
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) return -1;
    const pid_t child = ::fork();
    if (child < 0) return -1;
    if (child == 0) {
      ::close(pipeEnds[0]);
      ::dup2(pipeEnds[1], STDERR_FILENO);
      ::alarm(60);
      if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(3);
      const int status = run(args);
      std::fputs(err.c_str(), stderr);
      ::_exit(status);
    }
    ::close(pipeEnds[1]);
    err.clear();
    char buffer[4096];
    for (ssize_t n; (n = ::read(pipeEnds[0], buffer, sizeof buffer)) != 0;) {
      if (n > 0) err.append(buffer, std::size_t(n));
    }
    ::close(pipeEnds[0]);
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
  }

  // Lets the child, perhaps another user, into the test's folders.
  void openToOthers() {
    for (fs::path folder = dir; folder != fs::path(VOLTARIS_TEST_OUTPUT_DIR); folder = folder.parent_path()) {
      fs::permissions(folder, fs::perms::others_read | fs::perms::others_exec, fs::perm_options::add);
    }
  }
};

TEST_F(SaveFolder, ASecondProgramOnTheFolderSaysSoOnceAndSavesNothing) {
  // A profile with a won battle in it; then the first VOLTARIS holds both stores of the folder.
  ASSERT_EQ(run({"--autoplay", "--seed", "1", "--frames", kPastAWonBattle}), 0) << err;
  engine::KeyValueStore::openShared({});
  engine::KeyValueStore profile(saves() / "voltaris.store"), host(saves() / "host.store");
  ASSERT_TRUE(profile.load());
  ASSERT_TRUE(host.load());
  const std::string before = ReadFile(saves() / "voltaris.store");

  EXPECT_EQ(run({"--autoplay", "--seed", "1", "--frames", kPastAWonBattle}), 0);
  EXPECT_EQ(err, "voltaris: save folder " + saves().string() +
                     " is in use by another VOLTARIS; this session will not save\n");
  EXPECT_EQ(ReadFile(saves() / "voltaris.store"), before);
  EXPECT_NE(before.find("userinfo"), std::string::npos);
}

TEST_F(SaveFolder, AFolderThatCannotBeWrittenIsFoundAtStartAndSaidOnce) {
  ASSERT_EQ(run({"--autoplay", "--seed", "1", "--frames", kPastAWonBattle}), 0) << err;
  engine::KeyValueStore::openShared({});
  const std::string before = ReadFile(saves() / "voltaris.store");
  openToOthers();
  fs::permissions(saves(), fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read |
                               fs::perms::others_exec | fs::perms::group_read | fs::perms::group_exec);
  for (const char* file : {"voltaris.store", "host.store"}) {
    if (fs::exists(saves() / file))
      fs::permissions(saves() / file, fs::perms::others_read, fs::perm_options::add);
  }
  const int status = runInChild({"--autoplay", "--seed", "1", "--frames", kPastAWonBattle});
  fs::permissions(saves(), fs::perms::owner_all);
  EXPECT_EQ(status, 0) << err;
  EXPECT_EQ(err, "voltaris: save folder " + saves().string() + " cannot be written (" +
                     std::strerror(EACCES) + "); this session will not save\n");
  EXPECT_EQ(ReadFile(saves() / "voltaris.store"), before);
  EXPECT_NE(before.find("userinfo"), std::string::npos);
}

TEST_F(SaveFolder, SomethingElseThanAStoreInItsPlaceIsSaidOnceAndLeftAlone) {
  struct Case {
    const char* name;
    void (*make)(const fs::path& store);
    const char* says;
  };
  const Case cases[] = {
      {"a FIFO", [](const fs::path& store) { ASSERT_EQ(::mkfifo(store.c_str(), 0666), 0); },
       "not a regular file but a FIFO"},
      {"a folder", [](const fs::path& store) { fs::create_directories(store / "inside"); },
       "not a regular file but a folder"},
      // Not the player's to read: a profile all the same, not a corrupt one.
      {"a file of another user",
       [](const fs::path& store) {
         engine::KeyValueStore(store).set("userinfo", "someone's progress");
         fs::permissions(store, fs::perms::none);
       },
       "cannot open it"},
  };
  openToOthers();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(saves());
    fs::create_directories(saves());
    // The child may be another user: the folder is everyone's.
    fs::permissions(saves(), fs::perms::all);
    const fs::path store = saves() / "voltaris.store";
    c.make(store);
    const auto kind = fs::symlink_status(store).type();

    EXPECT_EQ(runInChild({"--autoplay", "--seed", "1", "--frames", kPastAWonBattle}), 0) << err;
    EXPECT_EQ(err.rfind("voltaris: " + store.string() + ": " + c.says, 0), 0u) << err;
    EXPECT_EQ(Lines(err), 1) << err;
    EXPECT_EQ(fs::symlink_status(store).type(), kind);
    if (kind == fs::file_type::regular) {
      fs::permissions(store, fs::perms::owner_read | fs::perms::owner_write);
      engine::KeyValueStore kept(store);
      EXPECT_TRUE(kept.load());
      EXPECT_EQ(kept.getString("userinfo"), "someone's progress");
    }
    EXPECT_FALSE(fs::exists(saves() / "voltaris.store.corrupt"));
  }
}

TEST_F(SaveFolder, AnUnreadableProfileIsOneLineOfTheProgramNamingTheStoreOnce) {
  {
    engine::KeyValueStore store(saves() / "voltaris.store");
    ASSERT_TRUE(store.set("userinfo", "not a profile"));
  }
  EXPECT_EQ(run({"--stage", "1-1", "--frames", "1"}), 0);
  const std::string file = (saves() / "voltaris.store").string();
  EXPECT_EQ(err.rfind("voltaris: " + file + ": the saved profile", 0), 0u) << err;
  EXPECT_EQ(err.find(file, 11), std::string::npos) << err;
  EXPECT_EQ(Lines(err), 1) << err;
}
}  // namespace
