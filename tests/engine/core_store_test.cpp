// The key/value store: round trips, atomic saves that fail honestly and close
// what they open, unreadable files kept aside, and one writer per file.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>

#include "engine/store.h"

using engine::KeyValueStore;
namespace fs = std::filesystem;

namespace {
// Flushing that fails on demand, for files and folders apart; an errno of 0
// flushes for real.
struct FailingSync {
  // Static because sync is passed to the store as a plain function, with no object to keep them
  // in. They therefore apply to each store built with it, and SetUp clears them between tests.
  static inline int fileErrno = 0;
  static inline int folderErrno = 0;
  // Keeps the contract of fsync: 0 on success, or -1 with the reason in errno. The descriptor
  // itself tells whether a file or a folder is being flushed, so a test can fail one step of a
  // save and let the other through.
  static int sync(int fd) {
    struct stat info {};
    if (::fstat(fd, &info) != 0) return -1;
    const int fault = S_ISDIR(info.st_mode) ? folderErrno : fileErrno;
    if (fault == 0) return ::fsync(fd);
    errno = fault;
    return -1;
  }
};

// Counts this process's open descriptors through Linux's /proc. The iterator's own descriptor is
// counted as well, but equally in each call, so two counts can be compared.
std::size_t openDescriptors() {
  std::size_t count = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator("/proc/self/fd")) ++count;
  return count;
}
}  // namespace

class StoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FailingSync::fileErrno = FailingSync::folderErrno = 0;
    // The process number and the test's name give each test its own folder, even when several runs
    // go on at once. Anything left under that name by an earlier run is removed first.
    dir = fs::temp_directory_path() / ("voltaris-store-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  // Reads the bytes untranslated. A file that cannot be opened gives an empty string, not an
  // error, so a comparison with known content also proves that the file is there.
  static std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  std::set<std::string> filesInDir() const {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) names.insert(entry.path().filename().string());
    return names;
  }
  fs::path dir;
};

TEST_F(StoreTest, ValuesOfAnyBytesSurviveASaveAndALoad) {
  // The length is given because the text holds a zero byte: the constructor without it would stop
  // after the first 10 of the 20 bytes.
  const std::string tricky("line\nbreak\0zero end\n", 20);
  {
    // The block ends this store before the next one opens the same file, which frees its lock.
    KeyValueStore store(dir / "settings");
    ASSERT_TRUE(store.load());
    EXPECT_TRUE(store.set("userinfo", tricky));
    EXPECT_TRUE(store.set("", "empty key"));
    EXPECT_TRUE(store.set("other", ""));
  }
  KeyValueStore again(dir / "settings");
  std::string error;
  ASSERT_TRUE(again.load(&error)) << error;
  EXPECT_EQ(again.get("userinfo"), tricky);
  EXPECT_EQ(again.getString(""), "empty key");
  EXPECT_EQ(again.get("other"), "");
  // A missing key gives nullopt, while the key just above, stored with an empty value, gives an
  // empty string; callers can tell the two apart.
  EXPECT_EQ(again.get("missing"), std::nullopt);
  EXPECT_EQ(again.getString("missing", "fallback"), "fallback");
  EXPECT_EQ(filesInDir(), (std::set<std::string>{"settings", "settings.lock"}));  // no temporary left
}

// The reader on bytes (the fuzz target's way in) reads a file as a load does.
TEST_F(StoreTest, TheBytesOfAFileReadAsItsLoadReadsThem) {
  {
    KeyValueStore store(dir / "settings");
    ASSERT_TRUE(store.set("userinfo", std::string("a\nb\0c", 5)));
    ASSERT_TRUE(store.set("", ""));
  }
  // The entry put in beforehand must vanish: the parser replaces the map's content and does not
  // merge into it. After a failure the map is empty too, never half filled.
  std::map<std::string, std::string, std::less<>> values{{"left over", "x"}};
  std::string fault;
  ASSERT_TRUE(KeyValueStore::parseBytes(slurp(dir / "settings"), values, &fault)) << fault;
  EXPECT_EQ(values, (std::map<std::string, std::string, std::less<>>{
                        {"", ""}, {"userinfo", std::string("a\nb\0c", 5)}}));

  for (const char* broken : {"garbage", "voltaris-store 1\n5 3\nab", "voltaris-store 1\n1 1\nkv\n"}) {
    SCOPED_TRACE(broken);
    EXPECT_FALSE(KeyValueStore::parseBytes(broken, values, &fault));
    EXPECT_TRUE(values.empty());
    // Written anew for each case, because the load below moves the broken file aside.
    std::ofstream(dir / "broken", std::ios::binary | std::ios::trunc) << broken;
    KeyValueStore store(dir / "broken");
    std::string error;
    EXPECT_FALSE(store.load(&error));
    // A search limited to position 0, so the message must begin with this text. The load passes on
    // the parser's own fault word for word, between the path and the name the file was kept under.
    EXPECT_EQ(error.rfind((dir / "broken").string() + ": " + fault + "; kept as", 0), 0u) << error << "\n"
                                                                                          << fault;
  }
}

TEST_F(StoreTest, AFileThatCannotBeFlushedKeepsThePreviousOneAndSaysWhere) {
  // The second argument replaces the store's flushing. While both faults are 0 it flushes for
  // real, so the first save below leaves a good file to protect.
  KeyValueStore store(dir / "settings", FailingSync::sync);
  ASSERT_TRUE(store.set("userinfo", "good"));
  const std::string before = slurp(dir / "settings");
  FailingSync::fileErrno = EIO;
  std::string error;
  // The value in memory changes even though the save fails. On disk the old file stays byte for
  // byte and the temporary is removed.
  EXPECT_FALSE(store.set("userinfo", "newer", &error));
  EXPECT_NE(error.find((dir / "settings").string()), std::string::npos) << error;
  EXPECT_NE(error.find("flush"), std::string::npos) << error;
  EXPECT_EQ(slurp(dir / "settings"), before);
  EXPECT_EQ(filesInDir(), (std::set<std::string>{"settings", "settings.lock"}));
  EXPECT_EQ(store.getString("userinfo"), "newer");  // kept in memory for the next save
  FailingSync::fileErrno = 0;
  // A save writes the whole store, so setting another key also brings the value that failed
  // earlier to the disk.
  ASSERT_TRUE(store.set("other", "x"));
  store = KeyValueStore({});  // lets the next store take the lock
  KeyValueStore again(dir / "settings");
  ASSERT_TRUE(again.load());
  EXPECT_EQ(again.getString("userinfo"), "newer");
}

TEST_F(StoreTest, FailedFlushesCloseEveryFileTheyOpen) {
  KeyValueStore store(dir / "settings", FailingSync::sync);
  ASSERT_TRUE(store.load());
  FailingSync::fileErrno = EIO;
  // Taken after the load, so that what the store keeps open for itself is already in the count.
  const std::size_t before = openDescriptors();
  // With 500 failures a descriptor lost in each save cannot go unnoticed. This loop fails at the
  // file's flush; the next one lets the file through and fails at the folder's, which is a
  // different way out of the save.
  for (int i = 0; i < 500; ++i) ASSERT_FALSE(store.set("k", std::to_string(i)));
  FailingSync::fileErrno = 0;
  FailingSync::folderErrno = EIO;
  for (int i = 0; i < 500; ++i) ASSERT_FALSE(store.set("k", std::to_string(i)));
  EXPECT_EQ(openDescriptors(), before);
}

TEST_F(StoreTest, AFolderThatCannotBeFlushedIsAFailedSave) {
  struct Case {
    int folderErrno;
    bool saved;
  };
  // EINVAL: the file system cannot flush folders at all, so there is nothing to wait for.
  const Case cases[] = {{EIO, false}, {ENOSPC, false}, {EINVAL, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.folderErrno);
    KeyValueStore store(dir / "settings", FailingSync::sync);
    // The fault is read at each flush, so setting it after the store was built still works.
    FailingSync::folderErrno = c.folderErrno;
    std::string error;
    EXPECT_EQ(store.set("k", "v", &error), c.saved) << error;
    if (!c.saved) {
      EXPECT_NE(error.find("folder"), std::string::npos) << error;
    }
  }
}

TEST_F(StoreTest, AStoreInAFolderThatCannotBeMadeReportsIt) {
  // A plain file stands where the path needs a folder, so no folder can be created below it,
  // whatever the user's rights.
  std::ofstream(dir / "blocker") << "a file where a folder should be";
  KeyValueStore store(dir / "blocker" / "sub" / "settings");
  std::string error;
  // Loading treats a path that does not exist as an empty store and creates nothing, so the
  // trouble shows only at the first save.
  EXPECT_TRUE(store.load(&error)) << error;  // nothing there yet
  EXPECT_FALSE(store.set("k", "v", &error));
  EXPECT_NE(error.find("blocker"), std::string::npos) << error;
}

TEST_F(StoreTest, EachCorruptFileIsReportedAndKeptAsideUnderItsOwnName) {
  struct Case {
    const char* content;
    const char* keptAs;
  };
  // The expected names depend on the order of the cases: each new corrupt file finds the earlier
  // ones kept and takes the next number, beginning with no number and then 2.
  const Case cases[] = {{"garbage", "settings.corrupt"},
                        {"voltaris-store 1\n5 3\nab", "settings.corrupt.2"},
                        {"voltaris-store 1\nx y\n", "settings.corrupt.3"},
                        {"voltaris-store 1\n1 1\nkv\n", "settings.corrupt.4"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.content);
    std::ofstream(dir / "settings", std::ios::binary) << c.content;
    // Ends with each turn and frees the lock. That matters here, because a store without the lock
    // would leave the corrupt file in place.
    KeyValueStore store(dir / "settings");
    std::string error;
    EXPECT_FALSE(store.load(&error));
    EXPECT_NE(error.find((dir / "settings").string()), std::string::npos) << error;
    EXPECT_NE(error.find(c.keptAs), std::string::npos) << error;
    EXPECT_EQ(store.size(), 0u);
    EXPECT_FALSE(fs::exists(dir / "settings"));
  }
  // Checked after all the turns, so that a later file moved over an earlier one would be noticed.
  for (const Case& c : cases) EXPECT_EQ(slurp(dir / c.keptAs), c.content) << c.keptAs;
}

TEST_F(StoreTest, AMissingFileIsAnEmptyStore) {
  KeyValueStore store(dir / "never-written");
  EXPECT_TRUE(store.load());
  EXPECT_EQ(store.size(), 0u);
}

TEST_F(StoreTest, OnlyTheFirstStoreOfAFileEverWritesIt) {
  // On the heap so that the test can end it while the second store lives on.
  auto first = std::make_unique<KeyValueStore>(dir / "settings");
  ASSERT_TRUE(first->load());
  ASSERT_TRUE(first->set("userinfo", "first"));
  EXPECT_FALSE(first->lockedElsewhere());

  KeyValueStore second(dir / "settings");
  ASSERT_TRUE(second.load());
  EXPECT_TRUE(second.lockedElsewhere());
  EXPECT_EQ(second.getString("userinfo"), "first");  // it still reads
  std::string error;
  // Refused on disk but still applied in memory, as with a failed flush, so the running program
  // sees its own change.
  EXPECT_FALSE(second.set("userinfo", "second", &error));
  EXPECT_NE(error.find((dir / "settings").string()), std::string::npos) << error;
  EXPECT_NE(error.find("in use"), std::string::npos) << error;
  EXPECT_EQ(second.getString("userinfo"), "second");  // kept in memory only
  EXPECT_FALSE(second.remove("userinfo"));
  // The file now holds a value the second store has never read.
  ASSERT_TRUE(first->set("userinfo", "first again"));

  // Its values may be older than the file's: it stays a reader after the first is gone.
  first.reset();
  // The lock is free by now, yet a save would put the second store's old values over "first
  // again". Being refused once therefore lasts for the life of the store.
  EXPECT_FALSE(second.set("userinfo", "second"));
  KeyValueStore again(dir / "settings");
  ASSERT_TRUE(again.load());
  EXPECT_EQ(again.getString("userinfo"), "first again");
}

TEST_F(StoreTest, AStoreHeldByAnotherProcessIsLockedElsewhere) {
  KeyValueStore store(dir / "settings");
  // Setting a value takes the lock even without a load before it, so the parent holds it when the
  // child starts.
  ASSERT_TRUE(store.set("userinfo", "parent"));
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    KeyValueStore other(dir / "settings");
    // Ordered by what a reader may do: loading works, the lock is seen as taken, and saving fails.
    // The child leaves by _exit with the answer as its exit code, so it never runs the test's
    // TearDown, which would delete the folder under the parent.
    const bool refused = other.load() && other.lockedElsewhere() && !other.set("userinfo", "child");
    ::_exit(refused ? 0 : 1);
  }
  int status = 0;
  // The parent keeps its store until the child has ended, so the lock is held for the whole of the
  // child's check.
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  store = KeyValueStore({});
  KeyValueStore again(dir / "settings");
  ASSERT_TRUE(again.load());
  EXPECT_EQ(again.getString("userinfo"), "parent");
}

TEST_F(StoreTest, AReaderLeavesACorruptFileWhereItIs) {
  KeyValueStore writer(dir / "settings");
  ASSERT_TRUE(writer.load());
  // Written past the store, straight into the file, while the writer keeps the lock.
  std::ofstream(dir / "settings", std::ios::binary) << "garbage";
  KeyValueStore reader(dir / "settings");
  std::string error;
  // Only the holder of the lock may move a file aside; a reader that did so would take the file
  // away from under the writer.
  EXPECT_FALSE(reader.load(&error));
  EXPECT_NE(error.find("left in place"), std::string::npos) << error;
  EXPECT_EQ(slurp(dir / "settings"), "garbage");
  EXPECT_FALSE(fs::exists(dir / "settings.corrupt"));
}

TEST_F(StoreTest, TheLockMovesWithTheStoreAndIsFreedWithIt) {
  // The store leaves the lambda by value. The lock has to belong to the result and must not be
  // freed with the local one.
  KeyValueStore moved = [&] {
    KeyValueStore store(dir / "settings");
    EXPECT_TRUE(store.load());
    return store;
  }();
  EXPECT_TRUE(moved.set("k", "v"));
  KeyValueStore::openShared(dir / "settings");
  // Proves that the moved store really holds the lock: another store on the same file, in the same
  // process, is kept out.
  EXPECT_TRUE(KeyValueStore::shared().lockedElsewhere());
  moved = KeyValueStore({});
  // Opening the shared store again lets go of its old lock before taking the new one.
  for (int i = 0; i < 2; ++i) {
    std::string error;
    ASSERT_TRUE(KeyValueStore::openShared(dir / "settings", &error)) << error;
    EXPECT_FALSE(KeyValueStore::shared().lockedElsewhere());
    EXPECT_TRUE(KeyValueStore::shared().set("k", "shared"));
  }
  // The shared store lives as long as the process, so it is detached from this test's folder
  // before TearDown deletes it.
  KeyValueStore::openShared({});
}

TEST_F(StoreTest, TheLockHolderClearsTemporariesOfCrashedSaves) {
  // The first two are this store's temporaries, its name and ".tmp." followed by two numbers. The
  // others only look alike: one lacks the dot after "tmp" and one belongs to another store, so
  // both must stay.
  for (const char* name : {"settings.tmp.4242.0", "settings.tmp.1.17", "settings.tmpx", "other.tmp.1.0"}) {
    std::ofstream(dir / name) << "half a save";
  }
  KeyValueStore store(dir / "settings");
  ASSERT_TRUE(store.load());
  EXPECT_EQ(filesInDir(), (std::set<std::string>{"settings.lock", "settings.tmpx", "other.tmp.1.0"}));
}

namespace {
// Runs `check` in a child process, as a user who owns none of the test's files
// when the test runs as the superuser (who may read and write anything), and
// gives up on it after ten seconds: a store that waits forever fails here
// rather than holding up the suite.
bool InChild(const std::function<bool()>& check) {
  const pid_t child = ::fork();
  if (child < 0) return false;
  if (child == 0) {
    ::alarm(10);
    // The group goes first, since a process that has given up the superuser's identity may no
    // longer change its group. If either change fails the child exits with 3, which counts as a
    // failed check.
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(3);
    ::_exit(check() ? 0 : 1);
  }
  int status = 0;
  if (::waitpid(child, &status, 0) != child) return false;
  // A child ended by the alarm was killed by a signal and did not exit, so it counts as failed as
  // well.
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
}  // namespace

TEST_F(StoreTest, SomethingElseThanAFileInItsPlaceIsRefusedAtOnceAndLeftAlone) {
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> make;
    const char* says;
  };
  const Case cases[] = {
      {"a FIFO", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0666), 0); }, "a FIFO"},
      {"a folder", [](const fs::path& p) { fs::create_directories(p / "inside"); }, "a folder"},
      {"a device", [](const fs::path& p) { fs::create_symlink("/dev/null", p); }, "a character device"},
  };
  fs::permissions(dir, fs::perms::all);  // the child may be another user
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path file = dir / c.name / "settings";
    fs::create_directories(file.parent_path());
    // With the folder open to everyone, a refusal can come only from what stands in the file's
    // place and not from missing rights.
    fs::permissions(file.parent_path(), fs::perms::all);
    c.make(file);
    // Looks at the link itself and not at its target, so in the device case it would notice the
    // link being replaced by a file.
    const auto before = fs::symlink_status(file).type();
    // Opening a FIFO for reading normally waits for a writer, and none ever comes here; the
    // child's time limit turns such a wait into a failure.
    EXPECT_TRUE(InChild([&] {
      KeyValueStore store(file);
      std::string error;
      // Three separate promises: the load fails, the store says beforehand that it will not save,
      // and a save is indeed refused.
      const bool refused = !store.load(&error) && store.willNotSave() && !store.set("k", "v");
      return refused && error.find(file.string() + ": not a regular file but " + c.says) == 0 &&
             error.find("corrupt") == std::string::npos;
    }));
    EXPECT_EQ(fs::symlink_status(file).type(), before);
    EXPECT_FALSE(fs::exists(file.string() + ".corrupt"));
  }
}

TEST_F(StoreTest, AStoreThisUserMayNotReadIsNeitherCorruptNorMovedNorOverwritten) {
  {
    KeyValueStore store(dir / "settings");
    ASSERT_TRUE(store.set("userinfo", "the player's progress"));
  }
  const std::string saved = slurp(dir / "settings");
  fs::permissions(dir, fs::perms::all);
  // Only the data file is closed off. The folder stays writable and the lock can be opened, so the
  // child would have the rights to rename or replace the file; that it stays put is the store's
  // own doing.
  fs::permissions(dir / "settings", fs::perms::none);
  fs::permissions(dir / "settings.lock", fs::perms::all);
  EXPECT_TRUE(InChild([&] {
    KeyValueStore store(dir / "settings");
    std::string error, writeError;
    const bool refused = !store.load(&error) && store.size() == 0 && store.willNotSave() &&
                         !store.set("userinfo", "a new profile", &writeError);
    return refused && error.find("Permission denied") != std::string::npos &&
           error.find("corrupt") == std::string::npos && writeError.find("not save") != std::string::npos;
  }));
  // The owner needs read access again, or the comparison below could not read the file when the
  // test does not run as the superuser.
  fs::permissions(dir / "settings", fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(slurp(dir / "settings"), saved);
  EXPECT_EQ(filesInDir(), (std::set<std::string>{"settings", "settings.lock"}));
}

TEST_F(StoreTest, ATrialWriteFindsAFolderThatCannotBeWrittenAndLeavesNothing) {
  KeyValueStore writable(dir / "settings");
  std::string error;
  // The trial leaves neither the data file nor a lock file behind.
  EXPECT_TRUE(writable.tryWrite(&error)) << error;
  EXPECT_TRUE(filesInDir().empty());
  EXPECT_FALSE(writable.willNotSave());
  // The given reason comes back in the error of each later save. The folder stays empty
  // afterwards, so the refusal comes before anything is created.
  writable.refuseSaves("told so");
  EXPECT_TRUE(writable.willNotSave());
  EXPECT_FALSE(writable.set("k", "v", &error));
  EXPECT_NE(error.find("told so"), std::string::npos) << error;
  EXPECT_TRUE(filesInDir().empty());

  // Everyone may list and enter the folder but nobody may write to it. The superuser ignores such
  // rights, which is why the check runs in a child that gives them up.
  fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                           fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
  EXPECT_TRUE(InChild([&] {
    KeyValueStore store(dir / "settings");
    std::string why;
    // The reason is compared whole: it is the system's bare text, without the path that the load
    // and save errors carry.
    return !store.tryWrite(&why) && why == std::strerror(EACCES);
  }));
  fs::permissions(dir, fs::perms::owner_all);
}
